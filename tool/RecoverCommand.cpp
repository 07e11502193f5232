/*
 * Rebuilds a show from a journal and saves it under the name given with -o, whose ending picks
 * JSON or the image form. RunRecover reads the journal into a JournalState, writes the state's
 * show, and only then prints the summary from Describe, so the summary on stdout means the output
 * was written. A damaged tail of the journal brings a warning but leaves the exit status at
 * success.
 */
#include "RecoverCommand.h"

#include "JournalReader.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"
#include "ToolResult.h"

#include <ctime>
#include <memory>

namespace {

bool EndsWithJson(const std::string& path) {
    // Only these two spellings count; a name ending in ".Json" gets the image form.
    return path.size() >= 5 && (path.compare(path.size() - 5, 5, ".json") == 0 ||
                                path.compare(path.size() - 5, 5, ".JSON") == 0);
}

std::string LocalTime(JournalTime when) {
    std::time_t seconds = JournalClock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// A show file holds what fits below the step limit; the JSON form anything.
bool WriteShow(const std::string& path, const Show& show, std::string& error) {
    if (EndsWithJson(path))
        return WriteShowJsonFile(path, show, error);
    // The image is built in memory before WriteSettingsFile is called, so a show over the step
    // limit is refused without touching the output path.
    auto image = std::make_unique<ShowImage>();
    BuildResult built = BuildImage(show, image->data());
    if (!built) {
        error = Substituted(_("%s; write the JSON form instead"),
                            {TranslatedCoreMessage(StepLimitMessage(built.limit))});
        return false;
    }
    return WriteSettingsFile(path, *image, error);
}

std::string Describe(const std::string& journal, const JournalState& state) {
    std::string show =
        state.fileName.empty() ? std::string(_("a show never saved")) : "'" + state.fileName + "'";
    // ngettext picks the form by the count, and Substituted then fills in the number.
    std::string edits =
        Substituted(ngettext("%s edit", "%s edits", state.edits), {std::to_string(state.edits)});
    // lastEdit is shown only when there was an edit for it to date.
    if (state.edits > 0)
        edits = Substituted(_("%s, the last at %s"), {edits, LocalTime(state.lastEdit)});
    return Substituted(_("%s: %s, %s; %s of %s history entries in effect"),
                       {journal, show, edits, std::to_string(state.done),
                        std::to_string(state.history.size())}) +
           "\n";
}

} // namespace

int RunRecover(const std::vector<std::string>& args) {
    std::string journal;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A second -o, or one with no word after it, fails this test and falls to the next branch,
        // which answers with the usage message.
        if (args[i] == "-o" && i + 1 < args.size() && output.empty())
            output = args[++i];
        else if (args[i].size() > 1 && args[i][0] == '-')
            return Usage(_("recover takes one journal and -o SHOW.json"));
        else if (journal.empty())
            journal = args[i];
        else
            return Usage(_("recover takes one journal and -o SHOW.json"));
    }
    if (journal.empty() || output.empty())
        return Usage(_("recover takes one journal and -o SHOW.json"));
    JournalState state;
    std::string error;
    if (!ReadJournalFile(journal, state, error))
        return Failed(error);
    if (!WriteShow(output, *state.show, error))
        return Failed(error);
    PrintOut(Describe(journal, state));
    if (state.cutBytes > 0)
        Warn(Substituted(_("the journal's last %s bytes were torn or damaged and were left out"),
                         {std::to_string(state.cutBytes)}));
    return kSuccess;
}
