// rv860ze-tool: the editor's show core on the command line, for scripted
// work on shows and SceneBank recordings.
//
// Exit status: 0 success, 1 the work failed (one line on stderr, nothing
// written), 2 usage error.

#include "CaptureCommand.h"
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
#include "ShowImage.h"
#include "ShowJson.h"
#include "ShowSummary.h"
#include "StepGaps.h"
#include "ToolOutput.h"
#include "ToolResult.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Command {
    const char* usage;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

// Splits arguments into positional ones and "-o PATH" / "--cuelist N" pairs.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

bool SplitArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    Arguments& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool isOption = arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            out.positional.push_back(arg);
            continue;
        }
        bool isKnown = false;
        for (const std::string& name : known)
            isKnown = isKnown || name == arg;
        if (!isKnown) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        if (out.options.count(arg)) {
            error = "option " + arg + " given twice";
            return false;
        }
        out.options[arg] = args[++i];
    }
    return true;
}

bool LoadShow(const std::string& path, Show& show, std::string& error) {
    std::unique_ptr<ShowImage> image = ReadSettingsFile(path, error);
    if (!image)
        return false;
    ParseImage(show, image->data());
    return true;
}

int RunDump(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1)
        return Usage("dump takes one show file");
    auto show = std::make_unique<Show>();
    if (!LoadShow(parsed.positional[0], *show, error))
        return Failed(error);
    ShowLabels labels;
    if (ReadLabelsSidecar(parsed.positional[0], labels, error) == SidecarRead::Refused)
        return Failed(error);
    bool written = PrintOut(ShowToJson(*show, labels).dump() + "\n") && std::fflush(stdout) == 0;
    return written ? kSuccess : Failed("cannot write to standard output");
}

int RunBuild(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {"-o"}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1 || !parsed.options.count("-o"))
        return Usage("build takes one JSON file and -o OUT.rvz");
    const std::string& input = parsed.positional[0];
    auto show = std::make_unique<Show>();
    ShowLabels labels;
    if (!ReadShowJsonFile(input, *show, labels, error))
        return Failed(error);
    auto image = std::make_unique<ShowImage>();
    BuildResult built = BuildImage(*show, image->data());
    if (!built)
        return Failed(StepLimitMessage(built.limit));
    if (!WriteSettingsFile(parsed.options["-o"], *image, error) ||
        !WriteLabelsSidecar(parsed.options["-o"], labels, error))
        return Failed(error);
    for (const UnwrittenSteps& steps : FindUnwrittenSteps(*show))
        PrintError("rv860ze-tool: warning: " + DescribeUnwrittenSteps(steps) +
                   " not written (after a free step)\n");
    return kSuccess;
}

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
        return Usage("scenebank takes one show file, --cuelist N and -o OUT");
    int number = 0;
    if (!ParseCueListNumber(parsed.options["--cuelist"], number))
        return Usage("--cuelist takes a number from 1 to 30");
    std::unique_ptr<ShowImage> image = ReadSettingsFile(parsed.positional[0], error);
    if (!image)
        return Failed(error);
    // Only the cuelist recorded is parsed: a whole show is 1.5 MB to set up.
    std::unique_ptr<CueSlots> cueList(new CueSlots);
    ParseImageCueList(image->data(), number - 1, *cueList);
    if (!ExportSceneBank(*cueList, parsed.options["-o"], error))
        return Failed(error);
    return kSuccess;
}

int RunInfo(const std::vector<std::string>& args) {
    Arguments parsed;
    std::string error;
    if (!SplitArguments(args, {}, parsed, error))
        return Usage(error);
    if (parsed.positional.size() != 1)
        return Usage("info takes one show file");
    const std::string& path = parsed.positional[0];
    std::unique_ptr<ShowImage> image = ReadSettingsFile(path, error);
    if (!image)
        return Failed(error);
    ShowLabels labels;
    if (ReadLabelsSidecar(path, labels, error) == SidecarRead::Refused)
        return Failed(error);
    ShowSummary summary = SummariseImage(image->data());
    int version = (*image)[kImageSize - 1];
    std::string text = path + ": show image, layout version " + std::to_string(version) +
                       (version == kImageVersion      ? ""
                        : version == kOldImageVersion ? " (older layout, read only)"
                                                      : " (unknown: read as an empty show)") +
                       "\n";
    int total = 0;
    for (int c = 0; c < kCueListCount; ++c) {
        int steps = summary.steps[c];
        total += steps;
        if (steps)
            text += "  cuelist " + std::to_string(c + 1) + ": " + std::to_string(steps) +
                    (steps == 1 ? " step" : " steps") + "\n";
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

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"dump", {"dump SHOW.rvz", "print the show as JSON, with the labels beside it", RunDump}},
        {"build", {"build SHOW.json -o OUT.rvz", "make a show file from JSON", RunBuild}},
        {"scenebank",
         {"scenebank SHOW.rvz --cuelist N -o OUT", "record cuelist N (1..30) as a SceneBank file",
          RunSceneBank}},
        {"info", {"info SHOW.rvz", "a short summary of a show file", RunInfo}},
        {"plot",
         {"plot SHOW.rvz|SHOW.json --cuelist N [--channels LIST] [--size WxH] -o OUT.svg|OUT.png",
          "draw cuelist N's timeline; LIST like 1-8,12 adds level curves (up to 8)", RunPlot}},
        {"device",
         {"device info | device import -o SHOW.rvz | device export SHOW.rvz",
          "a controller on USB: identify it, read its show into a file, write a file's show to it",
          RunDevice}},
        {"fixture",
         {"fixture FILE.json [--mode NAME]",
          "an Open Fixture Library definition: its modes, or one mode's slots as JSON",
          RunFixture}},
        {"sheet",
         {"sheet SHOW -o OUT.pdf [--paper a4|letter]",
          "print the cue sheet: each cuelist's steps with notes, times and fixture levels",
          RunSheet}},
        {"play",
         {"play SHOW --cuelist N [--from STEP] [--universe U] [--loop]",
          "play cuelist N (1..30) in real time to an OLA universe (default 1); SHOW is a show "
          "file or its JSON form",
          RunPlay}},
        {"recover",
         {"recover JOURNAL -o SHOW.json|SHOW.rvz",
          "rebuild the unsaved show an editor's journal holds", RunRecover}},
        {"capture",
         {"capture SHOW --universe N --cuelist C --step S [--fade T] [--duration T] "
          "[--wait SECONDS]",
          "store the next frame of OLA universe N as step S of cuelist C; times in ms, STOP or "
          "OFF (default: the step's own, 2000 for a new one); waits at most SECONDS (5); a "
          "missing SHOW is made new",
          RunCapture}},
    };
    return commands;
}

void PrintHelp() {
    std::string text = "usage: rv860ze-tool COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& [name, command] : Commands())
        text += std::string("  ") + command.usage + "\n      " + command.summary + "\n";
    text += "\nrv860ze-tool COMMAND --help shows one command.\n"
            "Exit status: 0 success, 1 the work failed, 2 usage error.\n";
    PrintOut(text);
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    if (IsHelp(args[0])) {
        PrintHelp();
        return kSuccess;
    }
    auto found = Commands().find(args[0]);
    if (found == Commands().end())
        return Usage("unknown command '" + args[0] + "'");
    const Command& command = found->second;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    for (const std::string& arg : rest) {
        if (IsHelp(arg)) {
            PrintOut(std::string("usage: rv860ze-tool ") + command.usage + "\n  " +
                     command.summary + "\n");
            return kSuccess;
        }
    }
    return command.run(rest);
}
