/*
 * Finds, reads and writes the labels file that belongs to a show file, starting from the show's
 * path. Both directions get the file's name from LabelsSidecarPath, so they agree on it. Reading
 * keeps a file that does not exist apart from one that cannot be used, and puts the file's path in
 * front of the error.
 */
#include "LabelsSidecar.h"

#include "AtomicFile.h"
#include "LabelsJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

bool EndsWithRvz(const std::string& path) {
    if (path.size() < 4 || path[path.size() - 4] != '.')
        return false;
    std::string extension = path.substr(path.size() - 3);
    // Setting bit 0x20 makes an ASCII capital lower case, so ".RVZ" and ".Rvz" match too.
    for (char& c : extension)
        c = static_cast<char>(c | 0x20);
    return extension == "rvz";
}

} // namespace

std::string LabelsSidecarPath(const std::string& showPath) {
    std::string base = EndsWithRvz(showPath) ? showPath.substr(0, showPath.size() - 4) : showPath;
    return base + ".labels.json";
}

SidecarRead ReadLabelsSidecar(const std::string& showPath, ShowLabels& labels, std::string& error) {
    std::string path = LabelsSidecarPath(showPath);
    std::error_code status;
    // Absent only when the lookup itself succeeded. If it failed, for lack of access say, the code
    // goes on to open the file and reports that failure instead of claiming there are no labels.
    if (!std::filesystem::exists(path, status) && !status)
        return SidecarRead::Absent;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open '" + path + "'";
        return SidecarRead::Refused;
    }
    std::ostringstream text;
    // An empty file leaves text empty, which the parser then refuses.
    text << file.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& bad) {
        error = "'" + path + "' is not valid JSON";
        if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&bad))
            error += " (at byte " + std::to_string(parse->byte) + ")";
        return SidecarRead::Refused;
    }
    if (!LabelsFromJson(document, "labels", labels, error)) {
        error = "'" + path + "': " + error;
        return SidecarRead::Refused;
    }
    return SidecarRead::Read;
}

bool WriteLabelsSidecar(const std::string& showPath, const ShowLabels& labels, std::string& error) {
    std::string path = LabelsSidecarPath(showPath);
    if (labels.Empty()) {
        std::error_code removed;
        // Removing a file that is not there sets no error, so empty labels with nothing to clean
        // up count as success.
        std::filesystem::remove(path, removed);
        if (!removed)
            return true;
        error = "cannot remove '" + path + "': " + removed.message();
        return false;
    }
    std::string text = LabelsToJson(labels).dump(2) + "\n";
    return WriteFileAtomically(path, text.data(), text.size(), error);
}
