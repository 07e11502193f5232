/*
 * Parses the arguments, reads one fixture definition and prints either a single mode as JSON or a
 * summary of all modes. The whole text is built before printing, so a mode that cannot be read
 * leaves standard output empty. Only the strings go through the JSON library; the layout around
 * them is put together by hand to keep its spacing fixed.
 */
#include "FixtureCommand.h"

#include "OflFixture.h"
#include "ToolResult.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// One slot as {"slot": 1, "key": ...}, the form scripts read:
// keys in a fixed order, a space after every separator.
std::string SlotText(const OflSlot& slot) {
    // A slot without a key ends early: slot 3 gives {"slot": 3, "key": null} and no further
    // fields.
    std::string text = "{\"slot\": " + std::to_string(slot.slot) + ", \"key\": ";
    if (!slot.key)
        return text + "null}";
    // dump() adds the quotes and escapes what JSON requires, so names must not be quoted again.
    text += ordered_json(*slot.key).dump() + ", \"name\": " + ordered_json(slot.name).dump();
    if (slot.IsFine())
        text += ", \"fineOf\": " + std::to_string(slot.fineOf) +
                ", \"byte\": " + std::to_string(slot.byte);
    else
        text += ", \"resolution\": " + std::to_string(slot.resolution);
    // Zero means that no slot switches this one, and the field is then left out.
    if (slot.switchedBy)
        text += ", \"switchedBy\": " + std::to_string(slot.switchedBy);
    return text + "}";
}

std::string ModeText(const std::string& fixture, const OflMode& mode) {
    std::string text = "{\"fixture\": " + ordered_json(fixture).dump() +
                       ", \"mode\": " + ordered_json(mode.name).dump() + ", \"channels\": [";
    // The comma goes before each slot but the first, so none trails. A mode without slots still
    // gives a valid empty array.
    for (std::size_t i = 0; i < mode.slots.size(); ++i)
        text += std::string(i ? "," : "") + "\n  " + SlotText(mode.slots[i]);
    return text + "\n]}\n";
}

// Every mode is read, so that a fault in any of them is found here. The
// list is English in every language: scripts read it too.
bool ModeListText(const OflDefinition& definition, std::string& text, std::string& error) {
    std::vector<std::string> names = definition.ModeNames();
    text = definition.FixtureName() + ": " + std::to_string(names.size()) +
           (names.size() == 1 ? " mode\n" : " modes\n");
    for (const std::string& name : names) {
        OflMode mode;
        // On failure text already holds the earlier lines, so the caller must drop it, as
        // RunFixture does.
        if (!definition.ReadMode(name, mode, error))
            return false;
        text += "  " + name + ": " + std::to_string(mode.slots.size()) +
                (mode.slots.size() == 1 ? " channel\n" : " channels\n");
    }
    return true;
}

} // namespace

int RunFixture(const std::vector<std::string>& args) {
    std::string path, modeName;
    bool modeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--mode") {
            // modeGiven rather than an empty modeName marks the option as seen, so --mode ""
            // counts as given and a second --mode is refused.
            if (modeGiven || i + 1 >= args.size())
                return Usage(Substituted(modeGiven ? _("option %s given twice")
                                                   : _("option %s needs a value"),
                                         {"--mode"}));
            modeGiven = true;
            modeName = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Usage(Substituted(_("unknown option %s"), {args[i]}));
        } else if (!path.empty()) {
            return Usage(_("fixture takes one definition file"));
        } else {
            // A lone "-" also arrives here and is taken as a file name, since an option needs more
            // than one character.
            path = args[i];
        }
    }
    if (path.empty())
        return Usage(_("fixture takes one definition file"));
    OflDefinition definition;
    std::string error;
    if (!ReadOflFile(path, definition, error))
        return Failed(error);
    std::string text;
    if (modeGiven) {
        OflMode mode;
        if (!definition.ReadMode(modeName, mode, error))
            return Failed("'" + path + "': " + error);
        text = ModeText(definition.FixtureName(), mode);
    } else if (!ModeListText(definition, text, error)) {
        return Failed("'" + path + "': " + error);
    }
    // The flush brings out write errors that buffering would hide, so they reach the exit status.
    return PrintOut(text) && std::fflush(stdout) == 0
               ? kSuccess
               : Failed(_("cannot write to standard output"));
}
