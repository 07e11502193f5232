/*
 * Stores one incoming DMX frame as a step of a show file. RunCapture turns the arguments into a
 * CaptureArguments, reads the show or starts a new one, and puts the step in without levels to
 * test that the file's form can keep it. It then waits on the OLA link for a frame, puts the step
 * in again with the levels received and writes the file. A failure reaches RunCapture with its
 * reason in error and becomes a usage error or a failed run. Writing comes last, so a failure
 * before it leaves the file as it was.
 */
#include "CaptureCommand.h"

#include "NumberArgument.h"
#include "OlaModule.h"
#include "ShortenedSteps.h"
#include "ToolResult.h"
#include "WritableShowFile.h"

#include <chrono>
#include <csignal>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// What Record Step proposes for a slot without a step.
constexpr StepTime kProposedTime = 2000;

struct CaptureArguments {
    std::string show;
    unsigned long universe = 0;
    int cueList = 0; // 1..30
    int step = 0;    // 1..100
    // No value means the option was absent; RunCapture then falls back on the slot's own time or
    // the proposed one.
    std::optional<StepTime> fade;
    std::optional<StepTime> duration;
    // The wait as typed, kept for the message when no frame comes. Its default and that of wait
    // stand for the same five seconds and must change together.
    std::string waitText = "5";
    std::chrono::milliseconds wait{5000};
};

// A time as the JSON form writes it: milliseconds, STOP or OFF.
bool ParseStepTime(const std::string& text, StepTime& time) {
    if (text == "STOP" || text == "OFF") {
        time = text == "STOP" ? kStopTime : kOffTime;
        return true;
    }
    unsigned long milliseconds = 0;
    // The upper limit is the largest StepTime, so the cast below loses nothing.
    if (!ParseNumber(text, 0, std::numeric_limits<StepTime>::max(), milliseconds))
        return false;
    time = static_cast<StepTime>(milliseconds);
    return true;
}

// Left empty when the option is not given.
bool ParseTimeOption(const std::map<std::string, std::string>& options, const std::string& name,
                     std::optional<StepTime>& time, std::string& error) {
    auto given = options.find(name);
    if (given == options.end())
        return true;
    StepTime parsed = 0;
    if (!ParseStepTime(given->second, parsed)) {
        error = Substituted(_("%s takes milliseconds, STOP or OFF"), {name});
        return false;
    }
    time = parsed;
    return true;
}

// Seconds with up to three decimals, more than none and at most a day.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& wait) {
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    unsigned long seconds = 0;
    unsigned long thousandths = 0;
    if (!ParseNumber(whole, 0, 86400, seconds) || fraction.size() > 3 ||
        (point != std::string::npos && !ParseNumber(fraction, 0, 999, thousandths)))
        return false;
    // The fraction is scaled up by the digits it lacks: 1.25 gives 25, then 250 thousandths, and
    // so a wait of 1250 ms.
    for (std::size_t digits = fraction.size(); digits < 3; ++digits)
        thousandths *= 10;
    wait = std::chrono::milliseconds(seconds * 1000 + thousandths);
    // 86400.5 passes the limit on whole seconds above and is refused only here, as is a plain 0.
    return wait.count() > 0 && wait <= std::chrono::hours(24);
}

bool SplitOptions(const std::vector<std::string>& args, std::map<std::string, std::string>& options,
                  std::vector<std::string>& positional, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and counts as a positional argument.
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg != "--universe" && arg != "--cuelist" && arg != "--step" && arg != "--fade" &&
            arg != "--duration" && arg != "--wait") {
            error = Substituted(_("unknown option %s"), {arg});
            return false;
        }
        if (i + 1 >= args.size()) {
            error = Substituted(_("option %s needs a value"), {arg});
            return false;
        }
        if (options.count(arg)) {
            error = Substituted(_("option %s given twice"), {arg});
            return false;
        }
        // ++i steps over the value, so a value that itself starts with "-" is not looked at as an
        // option.
        options[arg] = args[++i];
    }
    return true;
}

bool ParseCaptureArguments(const std::vector<std::string>& args, CaptureArguments& out,
                           std::string& error) {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;
    if (!SplitOptions(args, options, positional, error))
        return false;
    // With the three required options known to be there, the options[...] lookups below find an
    // entry instead of adding an empty one.
    if (positional.size() != 1 || !options.count("--universe") || !options.count("--cuelist") ||
        !options.count("--step")) {
        error = _("capture takes one show file, --universe N, --cuelist C and --step S");
        return false;
    }
    out.show = positional[0];
    unsigned long number = 0;
    if (!ParseNumber(options["--universe"], 0, 4294967295ul, out.universe)) {
        error = _("--universe takes a number from 0 to 4294967295");
        return false;
    }
    if (!ParseNumber(options["--cuelist"], 1, kCueListCount, number)) {
        error = _("--cuelist takes a number from 1 to 30");
        return false;
    }
    out.cueList = static_cast<int>(number);
    if (!ParseNumber(options["--step"], 1, kSlotCount, number)) {
        error = _("--step takes a step number from 1 to 100");
        return false;
    }
    out.step = static_cast<int>(number);
    if (!ParseTimeOption(options, "--fade", out.fade, error) ||
        !ParseTimeOption(options, "--duration", out.duration, error))
        return false;
    if (options.count("--wait")) {
        out.waitText = options["--wait"];
        if (!ParseSeconds(out.waitText, out.wait)) {
            error = _("--wait takes seconds, more than 0 and at most 86400");
            return false;
        }
    }
    return true;
}

// The next frame the universe brings after the registration; the frame olad
// holds from before is not sent to a newcomer.
bool WaitForNextFrame(const CaptureArguments& capture, DmxLevels& levels, std::string& error) {
    std::unique_ptr<OlaInputLink> link = LoadOlaInputLink(error);
    if (!link) {
        error = Substituted(_("cannot load the OLA module: %s"), {error});
        return false;
    }
    unsigned universe = static_cast<unsigned>(capture.universe);
    if (!link->Connect(universe)) {
        error = _("OLA is not running");
        return false;
    }
    // The clock starts once the connection stands, so loading the module and connecting take
    // nothing from the wait.
    Clock::time_point deadline = Clock::now() + capture.wait;
    int channels = 0;
    for (;;) {
        // Each round hands Receive just the time left, so that quiet rounds do not stretch the
        // wait. The cast drops fractions: less than one millisecond left already ends it.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        switch (link->Receive(left, levels, channels)) {
        case ReceiveResult::Frame:
            return true;
        case ReceiveResult::Lost:
            error = _("lost the connection to OLA");
            return false;
        // This break leaves only the switch; the loop then works out the time left anew.
        case ReceiveResult::Quiet:
            break;
        }
    }
    error = Substituted(_("no DMX came on OLA universe %s within %s s"),
                        {std::to_string(universe), capture.waitText});
    return false;
}

} // namespace

int RunCapture(const std::vector<std::string>& args) {
    CaptureArguments parsed;
    std::string error;
    if (!ParseCaptureArguments(args, parsed, error))
        return Usage(error);
    ShowForm form = FormOfShowFile(parsed.show);
    auto show = std::make_unique<Show>();
    if (!ReadShowOrNew(parsed.show, *show, error))
        return Failed(error);

    // Record Step proposes the times the slot holds, or its own for a free
    // slot. The step goes in first with no levels, so that a file that could
    // not keep it is refused before the wait.
    CueSlots& cueList = show->m_cueLists[parsed.cueList - 1];
    int slot = parsed.step - 1;
    // Read before the first PutStep, which fills the slot and would hide whether it held a step,
    // and with which times.
    bool used = cueList.IsUsed(slot);
    // An option wins over the slot's time, and that over the proposed one. With --fade 1500 alone,
    // a slot holding 3000 and 4000 becomes 1500 and 4000, a free one 1500 and 2000.
    StepTime fade = parsed.fade.value_or(used ? cueList.GetFade(slot) : kProposedTime);
    StepTime duration = parsed.duration.value_or(used ? cueList.GetDuration(slot) : kProposedTime);
    DmxLevels levels{};
    cueList.PutStep(slot, fade, duration, levels);
    if (!FormKeepsShow(form, *show, error))
        return Failed(error);

    // A write to a socket olad has closed fails instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
    if (!WaitForNextFrame(parsed, levels, error))
        return Failed(error);
    // The same slot and times again, now with the received levels in place of the zeros.
    cueList.PutStep(slot, fade, duration, levels);
    if (!WriteShowInForm(parsed.show, form, *show, error))
        return Failed(error);
    // The step is stored even so, hence a warning and a successful exit status.
    if (form == ShowForm::Image && (ImageShortensTime(fade) || ImageShortensTime(duration)))
        Warn(Substituted(_("a show file holds times up to %s ms; cuelist %s step %s was written "
                           "with that"),
                         {std::to_string(kLongestImageTime), std::to_string(parsed.cueList),
                          std::to_string(parsed.step)}));
    return kSuccess;
}
