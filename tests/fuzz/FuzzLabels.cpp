// Any labels file beside a show, or "labels" key of a JSON show: refused
// with a message, or read into labels that write and read back the same.
#include "LabelsJson.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    if (document.is_discarded())
        return 0;
    ShowLabels labels;
    std::string error;
    if (!LabelsFromJson(document, "labels", labels, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    ShowLabels again;
    if (!LabelsFromJson(nlohmann::json::parse(LabelsToJson(labels).dump()), "labels", again,
                        error) ||
        again != labels)
        std::abort();
    return 0;
}
