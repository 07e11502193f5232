/*
 * Plays one cuelist of a show file to an OLA universe in real time. Arguments, show and starting
 * step are checked before the OLA module is loaded, so mistakes in them are reported even where
 * OLA is absent. A preview object then supplies the playback, RunPlayLoop drives it over the link,
 * and a callback on each frame updates the progress line. Signal handlers only set a flag, which
 * the loop gets by pointer.
 */
#include "PlayCommand.h"

#include "CuePreview.h"
#include "NumberArgument.h"
#include "OlaModule.h"
#include "PlayLoop.h"
#include "PlayProgress.h"
#include "Show.h"
#include "ShowFile.h"
#include "ToolResult.h"

#include <csignal>
#include <map>
#include <memory>

namespace {

// A signal handler may portably write only a volatile sig_atomic_t or a lock-free atomic, so the
// handler does nothing more than set this.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
    g_stop = 1;
}

struct PlayArguments {
    std::string show;
    int cueList = 0;  // 1..30
    int fromStep = 1; // 1..100
    unsigned long universe = 1;
    bool loop = false;
};

bool ParsePlayArguments(const std::vector<std::string>& args, PlayArguments& out,
                        std::string& error) {
    // Values are collected first and parsed after the loop, so the order of options and show file
    // does not matter.
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--loop") {
            out.loop = true;
        } else if (arg == "--cuelist" || arg == "--from" || arg == "--universe") {
            if (i + 1 >= args.size()) {
                error = Substituted(_("option %s needs a value"), {arg});
                return false;
            }
            if (options.count(arg)) {
                error = Substituted(_("option %s given twice"), {arg});
                return false;
            }
            // The next argument is taken whatever it looks like: in "--from --loop" the value is
            // "--loop", which then fails as a number.
            options[arg] = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = Substituted(_("unknown option %s"), {arg});
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 1 || !options.count("--cuelist")) {
        error = _("play takes one show file and --cuelist N");
        return false;
    }
    out.show = positional[0];
    unsigned long number = 0;
    if (!ParseNumber(options["--cuelist"], 1, kCueListCount, number)) {
        error = _("--cuelist takes a number from 1 to 30");
        return false;
    }
    out.cueList = static_cast<int>(number);
    if (options.count("--from")) {
        if (!ParseNumber(options["--from"], 1, kSlotCount, number)) {
            error = _("--from takes a step number from 1 to 100");
            return false;
        }
        out.fromStep = static_cast<int>(number);
    }
    // Without the option the default 1 stays. The upper limit is the largest 32-bit value, so the
    // later cast to unsigned loses nothing.
    if (options.count("--universe") &&
        !ParseNumber(options["--universe"], 0, 4294967295ul, out.universe)) {
        error = _("--universe takes a number from 0 to 4294967295");
        return false;
    }
    return true;
}

void InstallStopHandlers() {
    // The braces zero sa_flags, so SA_RESTART is off and a signal can interrupt a blocking wait
    // instead of having it resumed.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A write to a socket olad has closed fails instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace

int RunPlay(const std::vector<std::string>& args) {
    PlayArguments parsed;
    std::string error;
    if (!ParsePlayArguments(args, parsed, error))
        return Usage(error);
    auto show = std::make_unique<Show>();
    if (!ReadShowFile(parsed.show, *show, error))
        return Failed(error);
    // The user counts cuelists and steps from 1, the arrays from 0. This refers into *show, which
    // must live as long as the playback.
    const CueSlots& cueList = show->m_cueLists[parsed.cueList - 1];
    if (!cueList.IsUsed(parsed.fromStep - 1))
        return Failed(
            Substituted(_("cuelist %s has no step %s"),
                        {std::to_string(parsed.cueList), std::to_string(parsed.fromStep)}));

    std::unique_ptr<OlaLink> link = LoadOlaLink(error);
    if (!link)
        return Failed(Substituted(_("cannot load the OLA module: %s"), {error}));
    // Done before connecting, so SIGPIPE is already ignored when the link opens, and an early stop
    // signal is kept in g_stop for the loop.
    InstallStopHandlers();
    if (!link->Connect())
        return Failed(_("OLA is not running"));

    auto preview = std::make_unique<dxCuePreview>();
    preview->SetLoop(parsed.loop);
    preview->Play(cueList, parsed.fromStep - 1, dxCuePreview::Clock::now());
    int stepCount = 0;
    // Counts used slots up to the first free one: with slots 0 to 11 used and 12 free, the
    // progress line says "of 12".
    while (stepCount < kSlotCount && cueList.IsUsed(stepCount))
        ++stepCount;
    PlayProgress progress(stdout, parsed.cueList, stepCount);
    PlayLoopOptions options;
    options.universe = static_cast<unsigned>(parsed.universe);
    options.stop = &g_stop;
    // The callback holds progress and preview by reference, so both must outlive the loop.
    options.onFrame = [&](dxCuePreview::Clock::time_point, dxCuePreview::Clock::time_point) {
        progress.Show(preview->Position());
    };
    // Only a lost connection is a failure; reaching the end and being stopped by a signal both
    // give success.
    if (RunPlayLoop(*preview, *link, options) == PlayEnd::ConnectionLost)
        return Failed(_("lost the connection to OLA"));
    return kSuccess;
}
