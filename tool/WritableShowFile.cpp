/*
 * Decides which form a show file takes, reads a show that may not exist yet, and writes it back.
 * FormKeepsShow tells beforehand whether a form can hold the show; WriteShowInForm reports the
 * step limit but not steps behind a gap, so callers need the check first to learn of those.
 */
#include "WritableShowFile.h"

#include "SettingsFile.h"
#include "ShowFile.h"
#include "ShowImage.h"
#include "ShowJson.h"
#include "StepGaps.h"
#include "ToolLanguage.h"
#include "UnwrittenStepsText.h"

#include <filesystem>
#include <memory>

namespace {
bool EndsWithJson(const std::string& path) {
    return path.size() >= 5 && (path.compare(path.size() - 5, 5, ".json") == 0 ||
                                path.compare(path.size() - 5, 5, ".JSON") == 0);
}

// The first free slot of the cuelist, which the image's steps end before.
int FirstFreeSlot(const CueSlots& cueList) {
    // The loop has no bound of its own: it counts on the cuelist having a free slot, as one with
    // unwritten steps does.
    int slot = 0;
    while (cueList.IsUsed(slot))
        ++slot;
    return slot;
}
} // namespace

// A file that is there keeps the form its bytes have; a new one (or one
// that is neither form, which reading then refuses) goes by its name.
ShowForm FormOfShowFile(const std::string& path) {
    // The reason is dropped here; the name decides instead.
    std::string error;
    switch (ReadShowFileForm(path, error)) {
    case ShowFileForm::Json:
        return ShowForm::Json;
    case ShowFileForm::Image:
        return ShowForm::Image;
    case ShowFileForm::Neither:
        break;
    }
    return EndsWithJson(path) ? ShowForm::Json : ShowForm::Image;
}

bool ReadShowOrNew(const std::string& path, Show& show, std::string& error) {
    std::error_code failure;
    // symlink_status does not follow links, so a dangling link counts as present and goes to
    // ReadShowFile. For a path not found, show stays as the caller filled it.
    if (std::filesystem::symlink_status(path, failure).type() ==
        std::filesystem::file_type::not_found)
        return true;
    return ReadShowFile(path, show, error);
}

bool FormKeepsShow(ShowForm form, const Show& show, std::string& error) {
    if (form == ShowForm::Json)
        return true;
    std::vector<UnwrittenSteps> unwritten = FindUnwrittenSteps(show);
    if (!unwritten.empty()) {
        // Only the first cuelist with a gap is named, even if others have one.
        const UnwrittenSteps& first = unwritten.front();
        error = Substituted(_("%s would not be written: a show file keeps a cuelist's steps only "
                              "up to its first free one, step %s (the JSON form keeps every step)"),
                            {UnwrittenStepsText(first),
                             std::to_string(FirstFreeSlot(show.m_cueLists[first.cueList]) + 1)});
        return false;
    }
    // Built only to learn whether the steps fit; the image is then thrown away.
    auto image = std::make_unique<ShowImage>();
    BuildResult built = BuildImage(show, image->data());
    if (!built)
        error = StepLimitMessage(built.limit);
    return static_cast<bool>(built);
}

bool WriteShowInForm(const std::string& path, ShowForm form, const Show& show, std::string& error) {
    if (form == ShowForm::Json)
        return WriteShowJsonFile(path, show, error);
    auto image = std::make_unique<ShowImage>();
    BuildResult built = BuildImage(show, image->data());
    if (!built) {
        error = StepLimitMessage(built.limit);
        return false;
    }
    return WriteSettingsFile(path, *image, error);
}
