// rv860ze-tool: the editor's show core on the command line, for scripted
// work on shows and SceneBank recordings.
//
// Exit status: 0 success, 1 the work failed (one line on stderr, nothing
// written), 2 usage error.

#include "CaptureCommand.h"
#include "CommandHelp.h"
#include "DeviceCommands.h"
#include "FixtureCommand.h"
#include "LabelsSidecar.h"
#include "LabelsSummary.h"
#include "PlayCommand.h"
#include "PlotCommand.h"
#include "RecoverCommand.h"
#include "SceneBankExport.h"
#include "SettingsFile.h"
#include "SheetCommand.h"
#include "Show.h"
#include "ShowFile.h"
#include "ShowImage.h"
#include "ShowJson.h"
#include "ShowSummary.h"
#include "StepGaps.h"
#include "ToolOutput.h"
#include "ToolResult.h"
#include "UnwrittenStepsText.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using CommandRun = int (*)(const std::vector<std::string>& args);

// Splits arguments into positional ones and "-o PATH" / "--cuelist N" pairs.
struct Arguments {
    std::vector<std::string> positional;
    // Keyed by the option as typed, dashes included, so callers look up "-o" or "--cuelist" and
    // test presence with count() before indexing, since operator[] would insert an empty value for
    // a missing key.
    std::map<std::string, std::string> options;
};

// Walks the arguments once and stops at the first bad one, with the reason in error. By then out
// may hold whatever came before it, so callers give it up on false. Checking how many positional
// arguments there are, and which options must be present, is left to each command.
bool SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    Arguments& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" counts as positional, while anything longer that starts with a dash is taken
        // for an option. A file whose name starts with a dash therefore has to be given as
        // "./-name".
        bool isOption = arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            out.positional.push_back(arg);
            continue;
        }
        bool isKnown = false;
        for (const std::string& name : known)
            isKnown = isKnown || name == arg;
        if (!isKnown) {
            error = Substituted(_("unknown option %s"), {arg});
            return false;
        }
        // What follows is taken as the value whatever it looks like: in "-o --cuelist" the output
        // path is "--cuelist". The only failure here is an option that ends the line.
        if (i + 1 >= args.size()) {
            error = Substituted(_("option %s needs a value"), {arg});
            return false;
        }
        // Refused rather than letting the later value win, so that two output paths never leave
        // one silently ignored.
        if (out.options.count(arg)) {
            error = Substituted(_("option %s given twice"), {arg});
            return false;
        }
        // The increment steps over the value, so the loop does not meet it again as a positional
        // argument. With "a.json -o b.rvz", i goes from 1 to 2 here and the loop ends with a.json
        // as the single positional.
        out.options[arg] = args[++i];
    }
    return true;
}

int RunDump(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    // With no known options, anything that looks like one is a usage error.
    if (!SplitArguments(args, {}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1)
        return Usage(_("dump takes one show file"));
    // A JSON show is dumped as the settings file build makes of it.
    auto image = std::make_unique<ShowImage>();
    if (!ReadShowFileImage(parsed.positional[0], *image, error))
        return Failed(error);
    // The labels are read from the path on their own, since the image passed to ParseImage below
    // does not bring them along; ShowToJson joins the two again.
    ShowLabels labels;
    if (!ReadShowFileLabels(parsed.positional[0], labels, error))
        return Failed(error);
    auto show = std::make_unique<Show>();
    ParseImage(*show, image->data());
    // Standard output is buffered, so a full disk may show only when the buffer is flushed.
    // Flushing here lets the exit status report it.
    bool written = PrintOut(ShowToJson(*show, labels).dump() + "\n") && std::fflush(stdout) == 0;
    return written ? kSuccess : Failed(_("cannot write to standard output"));
}

int RunBuild(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {"-o"}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1 || !parsed.options.count("-o"))
        return Usage(_("build takes one JSON file and -o OUT.rvz"));
    const std::string& input = parsed.positional[0];
    auto show = std::make_unique<Show>();
    ShowLabels labels;
    if (!ReadShowJsonFile(input, *show, labels, error))
        return Failed(error);
    auto image = std::make_unique<ShowImage>();
    // A show over a step limit is refused here, before the output path is touched.
    BuildResult built = BuildImage(*show, image->data());
    if (!built)
        return Failed(StepLimitMessage(built.limit));
    if (!WriteSettingsFile(parsed.options["-o"], *image, error) ||
        !WriteLabelsSidecar(parsed.options["-o"], labels, error))
        return Failed(error);
    // Steps behind a free one do not fail the build: the files are already written, each gap is
    // reported as a warning and the status stays success.
    for (const UnwrittenSteps& steps : FindUnwrittenSteps(*show))
        Warn(Substituted(_("%s not written (after a free step)"), {UnwrittenStepsText(steps)}));
    return kSuccess;
}

// Takes one or two plain digits, so signs, spaces and trailing letters are refused and std::stoi
// can neither throw nor overflow. "07" gives 7; "0" and "31" pass the digit test but fail the
// range. number may have been changed even when the result is false.
bool ParseCueListNumber(const std::string& text, int& number) {
    if (text.empty() || text.size() > 2 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = std::stoi(text);
    return number >= 1 && number <= kCueListCount;
}

int RunSceneBank(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {"-o", "--cuelist"}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1 || !parsed.options.count("-o") ||
        !parsed.options.count("--cuelist"))
        return Usage(_("scenebank takes one show file, --cuelist N and -o OUT"));
    int number = 0;
    if (!ParseCueListNumber(parsed.options["--cuelist"], number))
        return Usage(_("--cuelist takes a number from 1 to 30"));
    auto image = std::make_unique<ShowImage>();
    if (!ReadShowFileImage(parsed.positional[0], *image, error))
        return Failed(error);
    // Only the cuelist recorded is parsed: a whole show is 1.5 MB to set up.
    std::unique_ptr<CueSlots> cueList(new CueSlots);
    // The command line counts cuelists from 1 and the image from 0, so "--cuelist 1" reads index
    // 0.
    ParseImageCueList(image->data(), number - 1, *cueList);
    if (!ExportSceneBank(*cueList, parsed.options["-o"], error))
        return Failed(error);
    return kSuccess;
}

// A cuelist written empty holds one placeholder step, which the editor
// shows as an empty cuelist again.
std::string StepCountText(const std::uint8_t* image, int c, int steps, CueSlots& scratch) {
    // The placeholder is a single step, so the cuelist is parsed just for a count of 1; other
    // counts are printed without that work. scratch belongs to the caller, which reuses it from
    // one cuelist to the next.
    if (steps == 1) {
        ParseImageCueList(image, c, scratch);
        if (HoldsOnlyEmptyPlaceholder(scratch))
            return "empty";
    }
    return std::to_string(steps) + (steps == 1 ? " step" : " steps");
}

// The summary's lines are read by scripts as well as by people, so they are
// English in every language, as dump's JSON is; only messages are translated.
int RunInfo(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1)
        return Usage(_("info takes one show file"));
    const std::string& path = parsed.positional[0];
    auto image = std::make_unique<ShowImage>();
    if (!ReadShowFileImage(path, *image, error))
        return Failed(error);
    ShowLabels labels;
    if (!ReadShowFileLabels(path, labels, error))
        return Failed(error);
    ShowSummary summary = SummariseImage(image->data());
    // The layout version is the last byte of the image.
    int version = (*image)[kImageSize - 1];
    std::string text = path + ": show image, layout version " + std::to_string(version) +
                       (version == kImageVersion      ? ""
                        : version == kOldImageVersion ? " (older layout, read only)"
                                                      : " (unknown: read as an empty show)") +
                       "\n";
    int total = 0;
    // One buffer on the heap serves every cuelist that StepCountText has to parse.
    std::unique_ptr<CueSlots> cueList(new CueSlots);
    for (int c = 0; c < kCueListCount; ++c) {
        int steps = summary.steps[c];
        // Placeholder steps count too: a cuelist shown as "empty" beside one of 3 steps gives a
        // total of 4. Cuelists with a count of 0 get no line at all.
        total += steps;
        if (steps)
            text += "  cuelist " + std::to_string(c + 1) + ": " +
                    StepCountText(image->data(), c, steps, *cueList) + "\n";
    }
    text += "  steps written on save: " + std::to_string(total) + "\n";
    text += std::string("  preheat: ") + (summary.preheat ? "yes" : "no") +
            ", mask: " + (summary.mask ? "yes" : "no") +
            ", 16-bit mask: " + (summary.mask16 ? "yes" : "no") + "\n";
    text += "  operating mode " + std::to_string(summary.operatingMode) + ", operation mode " +
            std::to_string(summary.operationMode) + ", merge mode " +
            std::to_string(summary.mergeMode) + ", up/down playback " +
            std::to_string(summary.upDownPlayback) + "\n";
    text += LabelsSummaryText(labels);
    PrintOut(text);
    return kSuccess;
}

// Built on the first call and kept from then on. A new command also needs an entry that
// FindCommandHelp can find, because main treats a command without help as unknown.
const std::map<std::string, CommandRun>& Commands() {
    static const std::map<std::string, CommandRun> commands = {
        {"dump", RunDump},       {"build", RunBuild},     {"scenebank", RunSceneBank},
        {"info", RunInfo},       {"plot", RunPlot},       {"device", RunDevice},
        {"play", RunPlay},       {"recover", RunRecover}, {"capture", RunCapture},
        {"fixture", RunFixture}, {"sheet", RunSheet},
    };
    return commands;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

int main(int argc, char** argv) {
    // Comes before anything that may print, so that the messages below are looked up in the user's
    // language.
    UseUserLanguage();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage(_("no command given"));
    if (IsHelp(args[0]))
        return PrintOut(ProgramHelpText()) ? kSuccess : kFailed;
    if (args[0] == "--version")
        return PrintOut(VersionText()) ? kSuccess : kFailed;
    auto found = Commands().find(args[0]);
    const CommandHelp* help = FindCommandHelp(args[0]);
    if (found == Commands().end() || !help)
        return Usage(Substituted(_("unknown command '%s'"), {args[0]}));
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // A help flag anywhere after the command wins before the command runs, even where it would be
    // an option's value: "build a.json -o -h" prints the help and writes nothing.
    for (const std::string& arg : rest)
        if (IsHelp(arg))
            return PrintOut(CommandHelpText(*help)) ? kSuccess : kFailed;
    return found->second(rest);
}
