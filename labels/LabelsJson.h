// The labels as JSON: the "labels" key of a show document and the whole of
// a labels file beside a settings file. Numbers are the ones the user sees:
// cuelists 1..30, steps 1..100, channels of a type from 1.
#pragma once

#include "ShowLabels.h"

#include <nlohmann/json.hpp>
#include <string>

// Keys with nothing to say are left out; empty labels give an empty object.
nlohmann::ordered_json LabelsToJson(const ShowLabels& labels);

// Reads object into labels, which should be empty. False, with a message
// naming the offending key below keyPrefix ("labels.fixtures[2].start: ..."),
// for unknown keys, wrong types, values out of range and fixtures the patch
// refuses; labels is then unusable.
bool LabelsFromJson(const nlohmann::json& object, const std::string& keyPrefix, ShowLabels& labels,
                    std::string& error);
