// What rv860ze-tool says about itself: one set of tables that `--help`,
// `COMMAND --help` and the manual page (written from them at build time)
// all print, so that none of them can drift from the others.
#pragma once

#include <string>
#include <vector>

struct OptionHelp {
    const char* name; // "--cuelist N"
    const char* text; // what it does, its default
};

struct CommandHelp {
    const char* name;
    const char* synopsis;
    const char* summary; // one or more sentences, wrapped by the printer
    std::vector<OptionHelp> options;
    std::vector<const char*> examples;
};

struct ExitStatusHelp {
    int status;
    const char* meaning;
};

// What the program does, a paragraph each.
const std::vector<const char*>& ProgramIntro();
// The options taken before any command.
const std::vector<OptionHelp>& ProgramOptions();
const std::vector<ExitStatusHelp>& ExitStatuses();
const std::vector<CommandHelp>& CommandHelps();
// Null for a name that is no command.
const CommandHelp* FindCommandHelp(const std::string& name);

std::string ProgramHelpText();
std::string CommandHelpText(const CommandHelp& command);
std::string VersionText();
