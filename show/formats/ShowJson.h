// The show as a JSON document: what `rv860ze-tool dump` prints and `build`
// reads, and the editor's *.json show files. It keeps every stored step,
// gaps and all, however many there are.
#pragma once

#include "Show.h"
#include "ShowLabels.h"

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

nlohmann::ordered_json ShowToJson(const Show& show);
// With the labels under a last key "labels", when there are any.
nlohmann::ordered_json ShowToJson(const Show& show, const ShowLabels& labels);

// Applies the document to show, which should hold the New defaults. Keys that
// are missing keep what show holds. False, with a message naming the
// offending key, for unknown keys, wrong types, wrong lengths, values out of
// range and special sets the editor would refuse; show is then unusable.
// A document's labels are read into labels (which should be empty); a
// document without them leaves labels empty. The overloads without labels
// check them and leave them out.
bool ApplyShowJson(const nlohmann::json& document, Show& show, ShowLabels& labels,
                   std::string& error);
bool ApplyShowJson(const nlohmann::json& document, Show& show, std::string& error);

// The document as a file: an object's keys one to a line, an array of
// numbers on one line, so that a changed step is one changed line.
std::string ShowJsonText(const Show& show);
std::string ShowJsonText(const Show& show, const ShowLabels& labels);

// A JSON show file larger than this is refused unread: a show with every
// slot of every cuelist used is a few megabytes.
constexpr std::size_t kMaxShowJsonSize = std::size_t{64} << 20;

// The document as text, parsed and applied to show as ApplyShowJson does.
// Whatever the text holds, it is refused with a message rather than an
// exception: a parse error with its line and column, a document that is not
// a show with the place that is wrong.
bool ApplyShowJsonText(const std::string& text, Show& show, ShowLabels& labels, std::string& error);
bool ApplyShowJsonText(const std::string& text, Show& show, std::string& error);

// Reads a show file in the JSON form into show, which should hold the New
// defaults. False, with the file and the place that is wrong in error.
bool ReadShowJsonFile(const std::string& path, Show& show, std::string& error);
bool ReadShowJsonFile(const std::string& path, Show& show, ShowLabels& labels, std::string& error);

// The place a key path names, as a user counts: "cuelists[0][2].levels[5]"
// is "cuelist 1, step 3, channel 6". Empty for a key that is not indexed.
std::string DescribeJsonPlace(const std::string& key);
// Replaces the file as a whole or not at all.
bool WriteShowJsonFile(const std::string& path, const Show& show, std::string& error);
bool WriteShowJsonFile(const std::string& path, const Show& show, const ShowLabels& labels,
                       std::string& error);

// Steps as the entries of a cuelist in the document, for the clipboard.
nlohmann::ordered_json StepsToJson(const std::vector<CueStep>& steps);
// With each step's note (one per step, empty for none) under a "note" key,
// so that copied steps take their notes along.
nlohmann::ordered_json StepsToJson(const std::vector<CueStep>& steps,
                                   const std::vector<std::string>& notes);

// Reads an array of one or more steps, each with a crossfade. False, with a
// message naming the offending entry, for anything else; steps is then
// unusable.
bool StepsFromJson(const nlohmann::json& array, std::vector<CueStep>& steps, std::string& error);
// The same with a note per step, empty where an entry has none.
bool StepsFromJson(const nlohmann::json& array, std::vector<CueStep>& steps,
                   std::vector<std::string>& notes, std::string& error);
