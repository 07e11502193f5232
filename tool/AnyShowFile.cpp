#include "AnyShowFile.h"

#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {
bool EndsWithJson(const std::string& path) {
    return path.size() >= 5 && (path.compare(path.size() - 5, 5, ".json") == 0 ||
                                path.compare(path.size() - 5, 5, ".JSON") == 0);
}

} // namespace

bool LoadAnyShow(const std::string& path, Show& show, std::string& error) {
    if (!EndsWithJson(path)) {
        auto image = std::make_unique<ShowImage>();
        if (!ReadSettingsFile(path, *image, error))
            return false;
        ParseImage(show, image->data());
        return true;
    }
    std::ifstream file(path);
    if (!file) {
        error = "cannot open '" + path + "'";
        return false;
    }
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        error = "'" + path + "' is not valid JSON";
        return false;
    }
    return ApplyShowJson(document, show, error);
}
