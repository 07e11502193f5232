// The show as a JSON document, for scripted work: what `dump` prints and
// `build` reads.
#pragma once

#include "Show.h"

#include <nlohmann/json.hpp>
#include <string>

nlohmann::ordered_json ShowToJson(const Show& show);

// Applies the document to show, which should hold the New defaults. Keys that
// are missing keep what show holds. False, with a message naming the
// offending key, for unknown keys, wrong types, wrong lengths, values out of
// range and special sets the editor would refuse; show is then unusable.
bool ApplyShowJson(const nlohmann::json& document, Show& show, std::string& error);
