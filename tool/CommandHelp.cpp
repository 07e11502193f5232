#include "CommandHelp.h"

#include "ProgramInfo.h"

#include <algorithm>

namespace {

constexpr std::size_t kTextWidth = 79;

// text broken at spaces into lines of at most kTextWidth, each indented.
std::string Wrapped(const std::string& text, std::size_t indent) {
    std::string out, line(indent, ' ');
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (line.size() > indent && line.size() + 1 + word.size() > kTextWidth) {
            out += line + "\n";
            line = std::string(indent, ' ');
        }
        line += (line.size() > indent ? " " : "") + word;
    }
    return out + line + "\n";
}

// "  NAME    text", the text wrapped beside the names' column.
std::string OptionLines(const std::vector<OptionHelp>& options, std::size_t indent) {
    std::size_t column = 0;
    for (const OptionHelp& option : options)
        column = std::max(column, std::string(option.name).size());
    column += indent + 2;
    std::string out;
    for (const OptionHelp& option : options) {
        std::string lines = Wrapped(option.text, column);
        std::string head = std::string(indent, ' ') + option.name;
        out += head + lines.substr(head.size());
    }
    return out;
}

} // namespace

const std::vector<const char*>& ProgramIntro() {
    static const std::vector<const char*> intro = {
        "Work on the shows of RV860ZE DMX512 playback controllers from the command line: "
        "summarise, convert, record, draw and play them, and move them to and from a "
        "controller on USB.",
        "A SHOW is a settings file (.rvz) or its JSON form (.json); which of the two a file "
        "holds is told from its content, not its name. A file that is neither is refused.",
    };
    return intro;
}

const std::vector<OptionHelp>& ProgramOptions() {
    static const std::vector<OptionHelp> options = {
        {"-h, --help", "print this help and exit; COMMAND --help prints one command's"},
        {"--version", "print the version and exit"},
    };
    return options;
}

const std::vector<ExitStatusHelp>& ExitStatuses() {
    static const std::vector<ExitStatusHelp> statuses = {
        {0, "success"},
        {1, "the work failed: one line on standard error says why, nothing is written"},
        {2, "the command line is wrong"},
    };
    return statuses;
}

const std::vector<CommandHelp>& CommandHelps() {
    static const std::vector<CommandHelp> commands = {
        {"info",
         "info SHOW",
         "Print a short summary of the show: the steps of each cuelist that holds any (a cuelist "
         "that holds only the placeholder step an empty cuelist is written with is \"empty\"), "
         "the special sets it holds and its modes. A show with labels (a JSON show's, or the "
         "labels file NAME.labels.json beside a settings file) adds a line counting them, a "
         "line for each fixture of its patch and one for each named cuelist.",
         {},
         {"rv860ze-tool info show.rvz"}},
        {"dump",
         "dump SHOW",
         "Print the show as JSON on standard output, in the form build reads. A settings file is "
         "printed as it is, each empty cuelist with its placeholder step; a JSON show as the "
         "settings file that build makes of it. The show's labels, when it has any, come last "
         "under the key labels.",
         {},
         {"rv860ze-tool dump show.rvz > show.json"}},
        {"build",
         "build SHOW.json -o OUT.rvz",
         "Make a settings file from a show in JSON. Steps after a cuelist's first free step are "
         "not written, with a warning for each cuelist; a show with more steps than a settings "
         "file holds is refused. The show's labels go into OUT.labels.json beside it, which is "
         "removed when the show has none.",
         {{"-o OUT.rvz", "the settings file to write (required); it is replaced whole or not at "
                         "all"}},
         {"rv860ze-tool build show.json -o show.rvz"}},
        {"scenebank",
         "scenebank SHOW --cuelist N -o OUT",
         "Record cuelist N as a SceneBank file: the frames the controller plays, one every 30 "
         "ms.",
         {{"--cuelist N", "the cuelist to record, 1 to 30 (required)"},
          {"-o OUT", "the SceneBank file to write (required)"}},
         {"rv860ze-tool scenebank show.rvz --cuelist 3 -o SHOW_03_.S03"}},
        {"plot",
         "plot SHOW --cuelist N [--channels LIST] [--size WxH] -o OUT",
         "Draw cuelist N's timeline: a band for each step, its crossfade as a ramp, and the "
         "level curves of the channels asked for.",
         {{"--cuelist N", "the cuelist to draw, 1 to 30 (required)"},
          {"--channels LIST", "channels whose level curves are drawn, up to 8, like 1-4,12 "
                              "(default: none)"},
          {"--size WxH", "the picture's size in pixels, 100 to 8192 each (default: 1200x500)"},
          {"-o OUT", "the picture to write, SVG or PNG by its extension .svg or .png "
                     "(required)"}},
         {"rv860ze-tool plot show.rvz --cuelist 2 --channels 1-4 -o cuelist2.svg"}},
        {"play",
         "play SHOW --cuelist N [--from STEP] [--universe U] [--loop]",
         "Play cuelist N in real time to an OLA universe, through a running olad, until it "
         "ends or is stopped with Ctrl+C. On a terminal the step and time played are shown on "
         "one line, updated in place; otherwise nothing is printed.",
         {{"--cuelist N", "the cuelist to play, 1 to 30 (required)"},
          {"--from STEP", "the step to start at, 1 to 100 (default: 1)"},
          {"--universe U", "the OLA universe to send to, 0 to 4294967295 (default: 1)"},
          {"--loop", "start again after the last step, until stopped (default: play once)"}},
         {"rv860ze-tool play show.rvz --cuelist 1 --universe 2 --loop"}},
        {"device",
         "device info | device import -o OUT.rvz | device export SHOW",
         "Work with a controller on USB: info prints its image base and version, import reads "
         "its show into a settings file, export writes a show to it (refused, before anything "
         "is sent, when the show does not fit).",
         {{"-o OUT.rvz", "import: the settings file to write (required)"}},
         {"rv860ze-tool device import -o backup.rvz", "rv860ze-tool device export show.json"}},
        {"recover",
         "recover JOURNAL -o OUT",
         "Rebuild the unsaved show an editor's journal holds (the show as opened or saved, then "
         "every edit, undo and redo), for when the editor cannot. Prints the show's file name, "
         "the edits and the time of the last, and warns when a torn or damaged end of the "
         "journal was left out.",
         {{"-o OUT", "the show to write (required): its JSON form when the name ends in .json, "
                     "else a settings file, refused when the show has more steps than one "
                     "holds"}},
         {"rv860ze-tool recover show.journal -o recovered.json"}},
        {"capture",
         "capture SHOW --universe N --cuelist C --step S [OPTION]...",
         "Store the next DMX frame of an OLA universe as a step of the show: a look set on a "
         "desk, into the show file (its JSON form or a settings file; a missing file is made as "
         "New makes a show). Every other step stays as it was; the file is written whole or not "
         "at all. Exits 1 when no frame comes within the wait.",
         {{"--universe N", "the OLA universe to take the frame from (required)"},
          {"--cuelist C", "the cuelist, 1 to 30 (required)"},
          {"--step S", "the step, 1 to 100 (required)"},
          {"--fade T", "the crossfade in ms, STOP or OFF (default: the step's own, 2000 for a "
                       "new step)"},
          {"--duration T", "the duration in ms, STOP or OFF (default: the step's own, 2000 for "
                           "a new step)"},
          {"--wait SECONDS", "how long to wait for a frame (default: 5)"}},
         {"rv860ze-tool capture show.json --universe 2 --cuelist 1 --step 3 --fade 1500"}},
        {"fixture",
         "fixture FILE.json [--mode NAME]",
         "List the modes of an Open Fixture Library fixture definition (schema version 12) with "
         "their channel counts, or print one mode's slots as JSON: each slot's key and name, a "
         "coarse channel's resolution in bits, a fine channel's coarse slot and byte, the "
         "trigger slot of a switching channel. A definition with an unknown channel key, a fine "
         "channel without its coarse one or a switching channel without its trigger is refused "
         "with the key named.",
         {{"--mode NAME", "the mode to print, by its name or short name (default: list them)"}},
         {"rv860ze-tool fixture spot.json --mode Extended"}},
        {"sheet",
         "sheet SHOW -o OUT.pdf [--paper a4|letter]",
         "Print the cue sheet as a PDF file: a section for each cuelist with steps, its number "
         "and name, then each step's number, crossfade, duration, the time into the run it "
         "starts at and its note, and the fixtures of the patch it lights with their levels in "
         "percent.",
         {{"-o OUT.pdf", "the PDF file to write (required); it is replaced whole or not at all"},
          {"--paper a4|letter", "the paper size (default: a4)"}},
         {"rv860ze-tool sheet show.rvz -o sheet.pdf --paper letter"}},
    };
    return commands;
}

const CommandHelp* FindCommandHelp(const std::string& name) {
    for (const CommandHelp& command : CommandHelps())
        if (name == command.name)
            return &command;
    return nullptr;
}

std::string ProgramHelpText() {
    std::string text = "usage: rv860ze-tool COMMAND [OPTION]... [FILE]...\n";
    for (const char* paragraph : ProgramIntro())
        text += Wrapped(paragraph, 0) + "\n";
    text += "Commands:\n";
    for (const CommandHelp& command : CommandHelps()) {
        text += std::string("  ") + command.synopsis + "\n";
        text += Wrapped(command.summary, 8);
        text += OptionLines(command.options, 8);
    }
    text += "\nOptions:\n" + OptionLines(ProgramOptions(), 2);
    text += "\nExit status:\n";
    for (const ExitStatusHelp& status : ExitStatuses())
        text += "  " + std::to_string(status.status) + "  " + status.meaning + "\n";
    text += "\nExamples:\n";
    for (const CommandHelp& command : CommandHelps())
        for (const char* example : command.examples)
            text += std::string("  ") + example + "\n";
    return text;
}

std::string CommandHelpText(const CommandHelp& command) {
    std::string text = std::string("usage: rv860ze-tool ") + command.synopsis + "\n";
    text += Wrapped(command.summary, 0);
    std::vector<OptionHelp> options = command.options;
    options.push_back({"-h, --help", "print this help and exit"});
    text += "\nOptions:\n" + OptionLines(options, 2);
    text += command.examples.size() > 1 ? "\nExamples:\n" : "\nExample:\n";
    for (const char* example : command.examples)
        text += std::string("  ") + example + "\n";
    return text;
}

std::string VersionText() {
    return std::string("rv860ze-tool ") + kProgramVersion + "\nCopyright " + kVendorName +
           ".\nLicensed under the Apache License, Version 2.0.\n";
}
