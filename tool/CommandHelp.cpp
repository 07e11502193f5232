/*
 * Holds the tool's help as tables and lays it out as text for a terminal. The tables are built on
 * first use and keep their texts in English; the printing functions pass each text through _() and
 * then to Wrapped, which breaks it into lines. OptionLines builds on Wrapped to set names and
 * texts in two columns, and ProgramHelpText does the same by hand for the exit statuses.
 * ProgramHelpText walks through all the tables, while CommandHelpText prints the single entry it
 * is given, which FindCommandHelp can look up by name. Command names, synopses, option names and
 * examples are printed untranslated, since they are what the user types.
 */
#include "CommandHelp.h"

#include "ProgramInfo.h"
#include "ToolLanguage.h"

#include <algorithm>

namespace {

// The limit counts the indent as well as the words.
constexpr std::size_t kTextWidth = 79;

// The columns UTF-8 text takes on a terminal: one for each character, not
// for each byte, so that a translation's lines are as wide as the English.
std::size_t Columns(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // In UTF-8 the second and later bytes of a character have the top bits 10, so counting the
        // other bytes counts characters: "é" is the bytes C3 A9, of which only C3 counts.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// text broken at spaces into lines of at most kTextWidth, each indented.
std::string Wrapped(const std::string& text, std::size_t indent) {
    // A line starts as bare indent, so a size above indent means that it already holds a word.
    // Both the wrap test and the joining space below rely on this.
    std::string out, line(indent, ' ');
    std::size_t at = 0;
    while (at < text.size()) {
        // Only spaces separate words; a line break inside text would be kept and counted as part
        // of a word.
        std::size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // The 1 is the joining space: after 70 columns a word of 8 still fits, as 70 + 1 + 8 is
        // 79, and one of 9 starts a new line. The first word on a line is not tested, so a word
        // wider than the limit gets a line of its own and runs over, without an empty line before
        // it.
        if (line.size() > indent && Columns(line) + 1 + Columns(word) > kTextWidth) {
            out += line + "\n";
            line = std::string(indent, ' ');
        }
        line += (line.size() > indent ? " " : "") + word;
    }
    // The last line is still pending when the loop ends. The result therefore ends in a line break
    // even for empty text, and callers add one more only where they want a blank line.
    return out + line + "\n";
}

// "  NAME    text", the text wrapped beside the names' column.
std::string OptionLines(const std::vector<OptionHelp>& options, std::size_t indent) {
    // Names are measured in bytes, which equals columns as long as they are plain ASCII, as those
    // in the tables are.
    std::size_t column = 0;
    for (const OptionHelp& option : options)
        column = std::max(column, std::string(option.name).size());
    // The texts start two columns after the widest name. For the program's own options, "-h,
    // --help" takes 10, so with an indent of 2 the column is 14.
    column += indent + 2;
    std::string out;
    for (const OptionHelp& option : options) {
        std::string lines = Wrapped(_(option.text), column);
        std::string head = std::string(indent, ' ') + option.name;
        // Wrapped has filled the first line with blanks up to column, and the name takes the place
        // of as many of them as it is long. head is at least two shorter than column, so a gap
        // remains: "--version" at indent 2 takes 11 of 14 and leaves three blanks.
        out += head + lines.substr(head.size());
    }
    return out;
}

// "usage: rv860ze-tool " and the arguments, which stay as they are typed.
std::string UsageLine(const std::string& arguments) {
    // The program name and arguments go in through the hole, so a translation can change only the
    // words around them.
    return Substituted(_("usage: %s"), {"rv860ze-tool " + arguments}) + "\n";
}

} // namespace

// N_ only marks a text for the translators and leaves it in English; the lookup happens through
// _() at printing time. A paragraph printed without _() would stay English whatever the user's
// language.
const std::vector<const char*>& ProgramIntro() {
    static const std::vector<const char*> intro = {
        N_("Work on the shows of RV860ZE DMX512 playback controllers from the command line: "
           "summarise, convert, record, draw and play them, and move them to and from a "
           "controller on USB."),
        // TRANSLATORS: SHOW stands for a file name on the command line, as in the
        // commands' usage lines, which stay English.
        N_("A SHOW is a settings file (.rvz) or its JSON form (.json); which of the two a file "
           "holds is told from its content, not its name. A file that is neither is refused."),
    };
    return intro;
}

// The entries are printed in this order. Only the text is marked with N_, as the name is typed
// literally.
const std::vector<OptionHelp>& ProgramOptions() {
    static const std::vector<OptionHelp> options = {
        {"-h, --help", N_("print this help and exit; COMMAND --help prints one command's")},
        {"--version", N_("print the version and exit")},
    };
    return options;
}

// The meanings are printed beside their numbers by ProgramHelpText, which sets the indent from
// each number's own length; the texts line up because the numbers are all one digit long.
const std::vector<ExitStatusHelp>& ExitStatuses() {
    static const std::vector<ExitStatusHelp> statuses = {
        {0, N_("success")},
        {1, N_("the work failed: one line on standard error says why, nothing is written")},
        {2, N_("the command line is wrong")},
    };
    return statuses;
}

// Entries are filled by position, so their parts must stay in the order of CommandHelp's members,
// with {} for a command that has no options. name is the key FindCommandHelp compares, and
// synopsis repeats it because usage lines are made from synopsis alone. The order here is the
// order of both the command list and the examples in the program's help. Defaults and ranges are
// plain words in these texts, so a change to what a command accepts has to be made here too.
const std::vector<CommandHelp>& CommandHelps() {
    static const std::vector<CommandHelp> commands = {
        {"info",
         "info SHOW",
         // TRANSLATORS: "empty" is the word info prints, which stays English.
         N_("Print a short summary of the show: the steps of each cuelist that holds any (a "
            "cuelist "
            "that holds only the placeholder step an empty cuelist is written with is \"empty\"), "
            "the special sets it holds and its modes. A show with labels (a JSON show's, or the "
            "labels file NAME.labels.json beside a settings file) adds a line counting them, a "
            "line for each fixture of its patch and one for each named cuelist."),
         {},
         {"rv860ze-tool info show.rvz"}},
        {"dump",
         "dump SHOW",
         N_("Print the show as JSON on standard output, in the form build reads. A settings file "
            "is "
            "printed as it is, each empty cuelist with its placeholder step; a JSON show as the "
            "settings file that build makes of it. The show's labels, when it has any, come last "
            "under the key labels."),
         {},
         {"rv860ze-tool dump show.rvz > show.json"}},
        {"build",
         "build SHOW.json -o OUT.rvz",
         N_("Make a settings file from a show in JSON. Steps after a cuelist's first free step are "
            "not written, with a warning for each cuelist; a show with more steps than a settings "
            "file holds is refused. The show's labels go into OUT.labels.json beside it, which is "
            "removed when the show has none."),
         {{"-o OUT.rvz", N_("the settings file to write (required); it is replaced whole or not at "
                            "all")}},
         {"rv860ze-tool build show.json -o show.rvz"}},
        {"scenebank",
         "scenebank SHOW --cuelist N -o OUT",
         N_("Record cuelist N as a SceneBank file: the frames the controller plays, one every 30 "
            "ms."),
         {{"--cuelist N", N_("the cuelist to record, 1 to 30 (required)")},
          {"-o OUT", N_("the SceneBank file to write (required)")}},
         {"rv860ze-tool scenebank show.rvz --cuelist 3 -o SHOW_03_.S03"}},
        {"plot",
         "plot SHOW --cuelist N [--channels LIST] [--size WxH] -o OUT",
         N_("Draw cuelist N's timeline: a band for each step, its crossfade as a ramp, and the "
            "level curves of the channels asked for."),
         {{"--cuelist N", N_("the cuelist to draw, 1 to 30 (required)")},
          {"--channels LIST", N_("channels whose level curves are drawn, up to 8, like 1-4,12 "
                                 "(default: none)")},
          {"--size WxH", N_("the picture's size in pixels, 100 to 8192 each (default: 1200x500)")},
          {"-o OUT", N_("the picture to write, SVG or PNG by its extension .svg or .png "
                        "(required)")}},
         {"rv860ze-tool plot show.rvz --cuelist 2 --channels 1-4 -o cuelist2.svg"}},
        {"play",
         "play SHOW --cuelist N [--from STEP] [--universe U] [--loop]",
         N_("Play cuelist N in real time to an OLA universe, through a running olad, until it "
            "ends or is stopped with Ctrl+C. On a terminal the step and time played are shown on "
            "one line, updated in place; otherwise nothing is printed."),
         {{"--cuelist N", N_("the cuelist to play, 1 to 30 (required)")},
          {"--from STEP", N_("the step to start at, 1 to 100 (default: 1)")},
          {"--universe U", N_("the OLA universe to send to, 0 to 4294967295 (default: 1)")},
          {"--loop", N_("start again after the last step, until stopped (default: play once)")}},
         {"rv860ze-tool play show.rvz --cuelist 1 --universe 2 --loop"}},
        {"device",
         "device info | device import -o OUT.rvz | device export SHOW",
         N_("Work with a controller on USB: info prints its image base and version, import reads "
            "its show into a settings file, export writes a show to it (refused, before anything "
            "is sent, when the show does not fit)."),
         {{"-o OUT.rvz", N_("import: the settings file to write (required)")}},
         {"rv860ze-tool device import -o backup.rvz", "rv860ze-tool device export show.json"}},
        {"recover",
         "recover JOURNAL -o OUT",
         N_("Rebuild the unsaved show an editor's journal holds (the show as opened or saved, then "
            "every edit, undo and redo), for when the editor cannot. Prints the show's file name, "
            "the edits and the time of the last, and warns when a torn or damaged end of the "
            "journal was left out."),
         {{"-o OUT", N_("the show to write (required): its JSON form when the name ends in .json, "
                        "else a settings file, refused when the show has more steps than one "
                        "holds")}},
         {"rv860ze-tool recover show.journal -o recovered.json"}},
        {"capture",
         "capture SHOW --universe N --cuelist C --step S [OPTION]...",
         N_("Store the next DMX frame of an OLA universe as a step of the show: a look set on a "
            "desk, into the show file (its JSON form or a settings file; a missing file is made as "
            "New makes a show). Every other step stays as it was; the file is written whole or not "
            "at all. Exits 1 when no frame comes within the wait."),
         {{"--universe N", N_("the OLA universe to take the frame from (required)")},
          {"--cuelist C", N_("the cuelist, 1 to 30 (required)")},
          {"--step S", N_("the step, 1 to 100 (required)")},
          {"--fade T", N_("the crossfade in ms, STOP or OFF (default: the step's own, 2000 for a "
                          "new step)")},
          {"--duration T", N_("the duration in ms, STOP or OFF (default: the step's own, 2000 for "
                              "a new step)")},
          {"--wait SECONDS", N_("how long to wait for a frame (default: 5)")}},
         {"rv860ze-tool capture show.json --universe 2 --cuelist 1 --step 3 --fade 1500"}},
        {"fixture",
         "fixture FILE.json [--mode NAME]",
         N_("List the modes of an Open Fixture Library fixture definition (schema version 12) with "
            "their channel counts, or print one mode's slots as JSON: each slot's key and name, a "
            "coarse channel's resolution in bits, a fine channel's coarse slot and byte, the "
            "trigger slot of a switching channel. A definition with an unknown channel key, a fine "
            "channel without its coarse one or a switching channel without its trigger is refused "
            "with the key named."),
         {{"--mode NAME", N_("the mode to print, by its name or short name (default: list them)")}},
         {"rv860ze-tool fixture spot.json --mode Extended"}},
        {"sheet",
         "sheet SHOW -o OUT.pdf [--paper a4|letter]",
         N_("Print the cue sheet as a PDF file: a section for each cuelist with steps, its number "
            "and name, then each step's number, crossfade, duration, the time into the run it "
            "starts at and its note, and the fixtures of the patch it lights with their levels in "
            "percent."),
         {{"-o OUT.pdf",
           N_("the PDF file to write (required); it is replaced whole or not at all")},
          {"--paper a4|letter", N_("the paper size (default: a4)")}},
         {"rv860ze-tool sheet show.rvz -o sheet.pdf --paper letter"}},
    };
    return commands;
}

// Names must match exactly, including case. The pointer leads into the static table, so it stays
// valid while the program runs and is not the caller's to delete.
const CommandHelp* FindCommandHelp(const std::string& name) {
    for (const CommandHelp& command : CommandHelps())
        if (name == command.name)
            return &command;
    return nullptr;
}

// The help in the user's language: the tables' texts are translated here,
// where they are printed; the manual page prints them as they are.
std::string ProgramHelpText() {
    std::string text = UsageLine("COMMAND [OPTION]... [FILE]...");
    // Wrapped already ends the paragraph's last line; the extra line break sets a blank line after
    // it.
    for (const char* paragraph : ProgramIntro())
        text += Wrapped(_(paragraph), 0) + "\n";
    text += std::string(_("Commands:")) + "\n";
    for (const CommandHelp& command : CommandHelps()) {
        // The synopsis is printed whole on one line, however long, while the summary and options
        // are wrapped beneath it at the same indent of 8. A command without options adds nothing
        // after its summary.
        text += std::string("  ") + command.synopsis + "\n";
        text += Wrapped(_(command.summary), 8);
        text += OptionLines(command.options, 8);
    }
    text += "\n" + std::string(_("Options:")) + "\n" + OptionLines(ProgramOptions(), 2);
    text += "\n" + std::string(_("Exit status:")) + "\n";
    for (const ExitStatusHelp& status : ExitStatuses()) {
        std::string head = "  " + std::to_string(status.status) + "  ";
        // The same overlay as in OptionLines: "  0  " is 5 long, so the meaning is wrapped at an
        // indent of 5 and the blanks of its first line give way to the number.
        text += head + Wrapped(_(status.meaning), head.size()).substr(head.size());
    }
    text += "\n" + std::string(_("Examples:")) + "\n";
    // The examples are gathered here from all the commands instead of standing under each one,
    // unlike in CommandHelpText.
    for (const CommandHelp& command : CommandHelps())
        for (const char* example : command.examples)
            text += std::string("  ") + example + "\n";
    return text;
}

std::string CommandHelpText(const CommandHelp& command) {
    std::string text = UsageLine(command.synopsis);
    text += Wrapped(_(command.summary), 0);
    // A copy, because the table is shared and constant. The help option is added to the copy
    // before OptionLines measures the names, so it counts towards the column and the list is never
    // empty, even for info or dump.
    std::vector<OptionHelp> options = command.options;
    options.push_back({"-h, --help", N_("print this help and exit")});
    text += "\n" + std::string(_("Options:")) + "\n" + OptionLines(options, 2);
    // The heading follows the number of examples: device has two and gets the plural, info has one
    // and gets the singular.
    text += "\n" + std::string(command.examples.size() > 1 ? _("Examples:") : _("Example:")) + "\n";
    for (const char* example : command.examples)
        text += std::string("  ") + example + "\n";
    return text;
}

std::string VersionText() {
    // Only the licence sentence goes through translation. Starting from a std::string makes each +
    // join text, which plain character pointers cannot do.
    return std::string("rv860ze-tool ") + kProgramVersion + "\nCopyright " + kVendorName + ".\n" +
           _("Licensed under the Apache License, Version 2.0.") + "\n";
}
