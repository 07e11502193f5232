#include "CoreMessages.h"

#include "ToolLanguage.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// How a frame's "%s" is translated in its turn.
enum class Part {
    Verbatim, // a file name, a number, a key path: printed as it is
    Message,  // another of the core's messages, or as it is when it is none
    Known,    // another of the core's messages, which the frame needs to know
    Place,    // "cuelist 1, step 3, channel 6", as DescribeJsonPlace words it
};

struct Frame {
    const char* text;
    std::vector<Part> parts;
};

using P = Part;

// In the order they are tried: a frame inside another comes after it.
const std::vector<Frame>& Frames() {
    static const std::vector<Frame> frames = {
        // Reading a show file (FileBytes, ShowFile, SettingsFile).
        {N_("cannot read '%s': %s"), {P::Verbatim, P::Message}},
        {N_("larger than any show (%s MiB at most)"), {P::Verbatim}},
        {N_("'%s' is empty: not a show"), {P::Verbatim}},
        {N_("'%s' is UTF-16 text: a JSON show is UTF-8"), {P::Verbatim}},
        {N_("'%s' is not a show: %s bytes, neither JSON text nor a 65536-byte show image"),
         {P::Verbatim, P::Verbatim}},
        {N_("'%s' is a settings file, not a show in JSON"), {P::Verbatim}},
        // The JSON form (ShowJson, LabelsJson, OflFixture, LabelsSidecar).
        {N_("'%s' is not valid JSON (at byte %s)"), {P::Verbatim, P::Verbatim}},
        {N_("'%s' is not valid JSON: %s"), {P::Verbatim, P::Message}},
        {N_("'%s' is not valid JSON"), {P::Verbatim}},
        {N_("'%s' is not a show: %s"), {P::Verbatim, P::Message}},
        {N_("arrays and objects nested more than %s deep"), {P::Verbatim}},
        {N_("%s (%s), line %s, column %s: %s"),
         {P::Place, P::Verbatim, P::Verbatim, P::Verbatim, P::Verbatim}},
        {N_("line %s, column %s: %s"), {P::Verbatim, P::Verbatim, P::Verbatim}},
        {N_("%s, line %s, column %s: %s"), {P::Verbatim, P::Verbatim, P::Verbatim, P::Verbatim}},
        {N_("%s (%s): %s"), {P::Place, P::Verbatim, P::Message}},
        {N_("expected an integer"), {}},
        {N_("out of range %s..%s"), {P::Verbatim, P::Verbatim}},
        {N_("expected an array of %s integers"), {P::Verbatim}},
        {N_("expected %s entries, got %s"), {P::Verbatim, P::Verbatim}},
        {N_("expected milliseconds or \"-\", \"STOP\", \"OFF\""), {}},
        {N_("expected an object"), {}},
        {N_("expected an array"), {}},
        {N_("expected a string"), {}},
        {N_("unknown key"), {}},
        {N_("missing"), {}},
        {N_("expected an array of 30 cuelists"), {}},
        {N_("expected an array of steps"), {}},
        {N_("more than 100 steps"), {}},
        {N_("refused: a preheat of all 255 is not stored"), {}},
        {N_("refused: a mask needs a level of 192 or more"), {}},
        {N_("a step needs a crossfade, not \"-\""), {}},
        // Writing and the other files (AtomicFile, JournalReader, LabelsSidecar).
        {N_("Cannot create '%s': %s"), {P::Verbatim, P::Verbatim}},
        {N_("Cannot write '%s': %s"), {P::Verbatim, P::Verbatim}},
        {N_("Cannot replace '%s': %s"), {P::Verbatim, P::Verbatim}},
        {N_("Cannot open '%s': %s"), {P::Verbatim, P::Verbatim}},
        {N_("Cannot read '%s'"), {P::Verbatim}},
        {N_("cannot open '%s'"), {P::Verbatim}},
        {N_("cannot remove '%s': %s"), {P::Verbatim, P::Verbatim}},
        {N_("not a journal"), {}},
        {N_("the journal's start point is missing or damaged"), {}},
        // The step limit of a settings file (ShowImage).
        {N_("Total Maximum number of steps is %s"), {P::Verbatim}},
        // A message about a file or a key: last, as any message may follow
        // a file's name, and a key only one of those above.
        {N_("'%s': %s"), {P::Verbatim, P::Message}},
        {N_("%s: %s"), {P::Verbatim, P::Known}},
    };
    return frames;
}

// The words DescribeJsonPlace counts a place in, each with its number.
const std::vector<const char*>& PlaceWords() {
    static const std::vector<const char*> words = {
        N_("cuelist %s"), N_("step %s"),  N_("channel %s"), N_("group %s"), N_("switch time %s"),
        N_("crossfade"),  N_("duration"), N_("preheat"),    N_("mask"),     N_("16-bit mask"),
    };
    return words;
}

// A message the core makes holds its frames a few deep at most; a longer or
// deeper one holds text from a hostile file (a key of a thousand ": "), and
// is printed as it came rather than searched for frames without end.
constexpr int kMaxDepth = 4;
constexpr std::size_t kMaxLength = 2048;

std::optional<std::string> Translated(const std::string& message, int depth);

// The frame's literal pieces around its "%s".
std::vector<std::string> Pieces(const std::string& frame) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    for (std::size_t hole; (hole = frame.find("%s", at)) != std::string::npos; at = hole + 2)
        pieces.push_back(frame.substr(at, hole - at));
    pieces.push_back(frame.substr(at));
    return pieces;
}

// The text in each of the frame's holes, each piece matched at its first
// place after the one before; nothing when the message is not of the frame.
std::optional<std::vector<std::string>> Holes(const std::string& frame,
                                              const std::string& message) {
    std::vector<std::string> pieces = Pieces(frame);
    if (pieces.size() == 1)
        return message == frame ? std::make_optional(std::vector<std::string>()) : std::nullopt;
    const std::string& last = pieces.back();
    if (message.compare(0, pieces[0].size(), pieces[0]) != 0 || message.size() < last.size() ||
        message.compare(message.size() - last.size(), last.size(), last) != 0)
        return std::nullopt;
    std::vector<std::string> holes;
    std::size_t at = pieces[0].size();
    std::size_t end = message.size() - last.size();
    if (at > end)
        return std::nullopt;
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        std::size_t found = message.find(pieces[i], at);
        if (found == std::string::npos || found + pieces[i].size() > end)
            return std::nullopt;
        holes.push_back(message.substr(at, found - at));
        at = found + pieces[i].size();
    }
    holes.push_back(message.substr(at, end - at));
    return holes;
}

std::optional<std::string> TranslatedPlaceWord(const std::string& item) {
    for (const char* word : PlaceWords())
        if (std::optional<std::vector<std::string>> number = Holes(word, item))
            return Substituted(_(word), {number->empty() ? "" : number->front()});
    return std::nullopt;
}

std::optional<std::string> TranslatedPlace(const std::string& place) {
    std::string out;
    for (std::size_t at = 0; at <= place.size();) {
        std::size_t comma = std::min(place.find(", ", at), place.size());
        std::optional<std::string> word = TranslatedPlaceWord(place.substr(at, comma - at));
        if (!word)
            return std::nullopt;
        out += (out.empty() ? "" : ", ") + *word;
        at = comma + 2;
    }
    return out;
}

std::optional<std::string> TranslatedPart(Part part, const std::string& text, int depth) {
    switch (part) {
    case Part::Verbatim:
        return text;
    case Part::Message:
        return Translated(text, depth).value_or(text);
    case Part::Known:
        return Translated(text, depth);
    case Part::Place:
        return TranslatedPlace(text);
    }
    return std::nullopt;
}

std::optional<std::string> TranslatedInFrame(const Frame& frame, const std::string& message,
                                             int depth) {
    std::optional<std::vector<std::string>> holes = Holes(frame.text, message);
    if (!holes || holes->size() != frame.parts.size())
        return std::nullopt;
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < holes->size(); ++i) {
        std::optional<std::string> part = TranslatedPart(frame.parts[i], (*holes)[i], depth + 1);
        if (!part)
            return std::nullopt;
        parts.push_back(*part);
    }
    return Substituted(_(frame.text), parts);
}

std::optional<std::string> Translated(const std::string& message, int depth) {
    if (depth > kMaxDepth)
        return std::nullopt;
    for (const Frame& frame : Frames())
        if (std::optional<std::string> translated = TranslatedInFrame(frame, message, depth))
            return translated;
    return std::nullopt;
}

} // namespace

std::string TranslatedCoreMessage(const std::string& message) {
    if (!UsesAnotherLanguage() || message.size() > kMaxLength)
        return message;
    return Translated(message, 0).value_or(message);
}
