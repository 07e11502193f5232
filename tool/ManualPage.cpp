// Writes rv860ze-tool(1) from the tables the program's --help prints, at
// build time: the page and the help cannot say different things.
//   rv860ze-tool-manpage DATE > rv860ze-tool.1

#include "CommandHelp.h"
#include "ProgramInfo.h"

#include <cstdio>
#include <string>

namespace {

// Text as roff reads it literally: its hyphens are minus signs (so that an
// option can be searched for and pasted), backslashes are escaped, and a
// line never opens with a control character.
std::string Roff(const std::string& text) {
    // For example, "-o" comes out as "\-o". Text that already holds roff markup must not pass
    // through here, as its backslashes would be doubled.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // \& prints nothing but keeps the dot or quote from opening a request. It is added after the
    // loop, which would have escaped its backslash. Only the start of the text is checked, not
    // lines after a break inside it.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out = "\\&" + out;
    return out;
}

// .TP takes the next line as the tag and what follows as its indented body, so name and text need
// a line each.
std::string Options(const std::vector<OptionHelp>& options) {
    std::string page;
    for (const OptionHelp& option : options)
        page += ".TP\n.B " + Roff(option.name) + "\n" + Roff(option.text) + "\n";
    return page;
}

// The date goes into a quoted .TH argument without escaping, so it must not contain a double
// quote.
std::string Page(const std::string& date) {
    std::string page = ".TH RV860ZE\\-TOOL 1 \"" + date + "\" \"rv860ze\\-tool " + kProgramVersion +
                       "\" \"User Commands\"\n";
    page += ".SH NAME\nrv860ze\\-tool \\- work on the shows of RV860ZE DMX512 playback "
            "controllers\n";
    page += ".SH SYNOPSIS\n";
    // Roff fills lines, so .br is needed to start each synopsis on a new one. The last form below
    // needs none, as a section heading follows.
    for (const CommandHelp& command : CommandHelps())
        page += ".B rv860ze\\-tool\n" + Roff(command.synopsis) + "\n.br\n";
    page += ".B rv860ze\\-tool\n\\-\\-help | \\-\\-version\n";
    page += ".SH DESCRIPTION\n";
    for (const char* paragraph : ProgramIntro())
        page += Roff(paragraph) + "\n.PP\n";
    page += ".SH COMMANDS\n";
    for (const CommandHelp& command : CommandHelps()) {
        page += ".TP\n.B " + Roff(command.synopsis) + "\n" + Roff(command.summary) + "\n";
        // .RS and .RE indent the options beneath their command and must stay paired, or the
        // commands after it would be indented too.
        if (!command.options.empty())
            page += ".RS\n" + Options(command.options) + ".RE\n";
    }
    page += ".SH OPTIONS\n" + Options(ProgramOptions());
    // This and the FILES text are roff source already, with \fB and \fR switching to bold and
    // back, so they skip Roff and their hyphens are escaped by hand.
    page += "Each command also takes \\fB\\-h\\fR and \\fB\\-\\-help\\fR.\n";
    page += ".SH \"EXIT STATUS\"\n";
    for (const ExitStatusHelp& status : ExitStatuses())
        page += ".TP\n.B " + std::to_string(status.status) + "\n" + Roff(status.meaning) + "\n";
    page += ".SH FILES\n"
            ".TP\n.I SHOW.rvz\nA settings file: the controller's 65,536\\-byte show memory, "
            "byte for byte.\n"
            ".TP\n.I SHOW.json\nThe same show as a JSON document, as \\fBdump\\fR prints it and "
            "\\fBbuild\\fR reads it; it keeps every step, however many there are.\n"
            ".TP\n.I SHOW_NN_.SNN\nA SceneBank recording of one cuelist, as \\fBscenebank\\fR "
            "writes it.\n"
            ".TP\n.I /usr/lib/<triplet>/rv860ze\\-editor/rv860ze\\-plot.so\n"
            "The module that draws the pictures of \\fBplot\\fR, loaded only by that command.\n"
            ".TP\n.I /usr/lib/<triplet>/rv860ze\\-editor/rv860ze\\-ola.so\n"
            "The module that sends DMX to OLA for \\fBplay\\fR.\n";
    page += ".SH EXAMPLES\n";
    // .EX turns filling off until .EE, so a command line is shown unwrapped, as it would be typed.
    for (const CommandHelp& command : CommandHelps())
        for (const char* example : command.examples)
            page += ".PP\n.RS\n.EX\n" + Roff(example) + "\n.EE\n.RE\n";
    page += ".SH COPYRIGHT\nCopyright " + Roff(kVendorName) +
            ". Licensed under the Apache License, Version 2.0.\n";
    page += ".SH \"SEE ALSO\"\n.BR rv860ze\\-editor (1),\n.BR olad (1)\n";
    return page;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: rv860ze-tool-manpage DATE\n", stderr);
        return 2;
    }
    std::string page = Page(argv[1]);
    // A short write gives status 1, apart from the 2 for a wrong argument count.
    return std::fwrite(page.data(), 1, page.size(), stdout) == page.size() ? 0 : 1;
}
