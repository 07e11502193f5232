/*
 * Picks the reader for a show by the end of its file name and, when asked, reads the labels from
 * the place that form keeps them in.
 */
#include "AnyShowFile.h"

#include "LabelsSidecar.h"
#include "SettingsFile.h"
#include "ShowImage.h"
#include "ShowJson.h"

#include <memory>

namespace {
bool EndsWithJson(const std::string& path) {
    // The size test comes first because compare throws when its start lies past the end, as size()
    // - 5 would for a shorter name.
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
    return ReadShowJsonFile(path, show, error);
}

bool LoadAnyShow(const std::string& path, Show& show, ShowLabels& labels, std::string& error) {
    if (EndsWithJson(path))
        return ReadShowJsonFile(path, show, labels, error);
    return LoadAnyShow(path, show, error) &&
           ReadLabelsSidecar(path, labels, error) != SidecarRead::Refused;
}
