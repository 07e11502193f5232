/*
 * Opens a show file as a show, as an image or for its labels alone, whichever of the two forms it
 * has. Each reader loads the bytes and decides the form in one step, then branches: JSON goes
 * through the JSON parser, image bytes through the image parser or a plain copy, with labels taken
 * from the file beside it. When neither form fits, the error is already set and the reader just
 * returns false.
 */
#include "ShowFile.h"

#include "FileBytes.h"
#include "LabelsSidecar.h"
#include "ShowJson.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

bool IsJsonSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A leading mark and white space may stand before the brace and are skipped. Bytes that run out
// before a brace give false.
bool OpensJsonObject(const std::string& bytes) {
    std::size_t at = bytes.compare(0, 3, kUtf8Mark) == 0 ? 3 : 0;
    while (at < bytes.size() && IsJsonSpace(bytes[at]))
        ++at;
    return at < bytes.size() && bytes[at] == '{';
}

// JSON text holds no control byte outside its white space. An image that
// happens to open with '{' holds many: its levels, times and tables are
// binary.
bool IsPlainText(const std::string& bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
        // byte without the cast.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 && !IsJsonSpace(c);
    });
}

// Reads the last byte of the image's own area, so bytes must hold at least kImageSize bytes; the
// caller tests the size first.
bool HoldsKnownLayoutVersion(const std::string& bytes) {
    auto version = static_cast<std::uint8_t>(bytes[kImageSize - 1]);
    return version == kImageVersion || version == kOldImageVersion;
}

// The largest file any form can be: a JSON show.
constexpr std::size_t kMaxShowFileSize = std::max(kMaxShowJsonSize, kImageSize);

std::string NeitherFormMessage(const std::string& path, const std::string& bytes) {
    if (bytes.empty())
        return "'" + path + "' is empty: not a show";
    // Bytes that could be an image never get here, so an image whose first levels are 255 and 254
    // is not mistaken for text.
    if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0)
        return "'" + path + "' is UTF-16 text: a JSON show is UTF-8";
    return "'" + path + "' is not a show: " + std::to_string(bytes.size()) +
           " bytes, neither JSON text nor a 65536-byte show image";
}

// The file's bytes and their form; Neither with error set for a file that
// cannot be read or is neither form.
ShowFileForm ReadShowFileBytes(const std::string& path, std::string& bytes, std::string& error) {
    if (!ReadFileBytes(path, kMaxShowFileSize, bytes, error))
        return ShowFileForm::Neither;
    ShowFileForm form = DecideShowFileForm(bytes);
    if (form == ShowFileForm::Neither)
        error = NeitherFormMessage(path, bytes);
    return form;
}

bool ApplyJsonFile(const std::string& path, const std::string& text, Show& show, ShowLabels& labels,
                   std::string& error) {
    if (ApplyShowJsonText(text, show, labels, error))
        return true;
    // The parser is given no path, so the file is named here, in front of its reason.
    error = "'" + path + "' " + error;
    return false;
}

bool ApplyJsonFile(const std::string& path, const std::string& text, Show& show,
                   std::string& error) {
    ShowLabels unused;
    return ApplyJsonFile(path, text, show, unused, error);
}

bool ReadSidecar(const std::string& path, ShowLabels& labels, std::string& error) {
    return ReadLabelsSidecar(path, labels, error) != SidecarRead::Refused;
}

} // namespace

ShowFileForm ReadShowFileForm(const std::string& path, std::string& error) {
    std::string bytes;
    return ReadShowFileBytes(path, bytes, error);
}

// Declared with the JSON form; defined here, where the form is decided.
bool ReadShowJsonFile(const std::string& path, Show& show, std::string& error) {
    ShowLabels unused;
    return ReadShowJsonFile(path, show, unused, error);
}

bool ReadShowJsonFile(const std::string& path, Show& show, ShowLabels& labels, std::string& error) {
    std::string bytes;
    switch (ReadShowFileBytes(path, bytes, error)) {
    case ShowFileForm::Json:
        return ApplyJsonFile(path, bytes, show, labels, error);
    case ShowFileForm::Image:
        error = "'" + path + "' is a settings file, not a show in JSON";
        return false;
    case ShowFileForm::Neither:
        break;
    }
    return false;
}

ShowFileForm DecideShowFileForm(const std::string& bytes) {
    // An image whose first level is 123 opens with '{', but its binary bytes fail the text test,
    // so it stays an Image. JSON text of exactly 65536 bytes passes both tests and is Json. Where
    // the bytes cannot be an image, the brace alone decides and the parser judges the rest.
    bool imageSized =
        bytes.size() == kImageSize || (bytes.size() > kImageSize && HoldsKnownLayoutVersion(bytes));
    // Valid JSON is always plain text; an image's bytes never are.
    if (OpensJsonObject(bytes) && (!imageSized || IsPlainText(bytes)))
        return ShowFileForm::Json;
    return imageSized ? ShowFileForm::Image : ShowFileForm::Neither;
}

namespace {

// labels null: a reader that keeps no labels, which a broken labels file
// beside a settings file must not stop.
bool ReadShowFileInto(const std::string& path, Show& show, ShowLabels* labels, std::string& error) {
    std::string bytes;
    ShowLabels unused;
    switch (ReadShowFileBytes(path, bytes, error)) {
    case ShowFileForm::Json:
        return ApplyJsonFile(path, bytes, show, labels ? *labels : unused, error);
    case ShowFileForm::Image:
        ParseImage(show, reinterpret_cast<const std::uint8_t*>(bytes.data()));
        DropEmptyPlaceholders(show);
        // The show is already filled when the labels are read; a refusal here still makes the
        // whole read false.
        return !labels || ReadSidecar(path, *labels, error);
    case ShowFileForm::Neither:
        break;
    }
    return false;
}

} // namespace

bool ReadShowFile(const std::string& path, Show& show, std::string& error) {
    return ReadShowFileInto(path, show, nullptr, error);
}

bool ReadShowFile(const std::string& path, Show& show, ShowLabels& labels, std::string& error) {
    return ReadShowFileInto(path, show, &labels, error);
}

bool ReadShowFileImage(const std::string& path, ShowImage& image, std::string& error) {
    std::string bytes;
    switch (ReadShowFileBytes(path, bytes, error)) {
    case ShowFileForm::Json: {
        auto show = std::make_unique<Show>();
        if (!ApplyJsonFile(path, bytes, *show, error))
            return false;
        // A refused build has already changed image, so the caller cannot fall back on what it
        // held before.
        BuildResult built = BuildImage(*show, image.data());
        if (!built)
            error = "'" + path + "': " + StepLimitMessage(built.limit);
        return built.ok;
    }
    case ShowFileForm::Image:
        // The file may be longer than an image; only its first kImageSize bytes are taken.
        std::memcpy(image.data(), bytes.data(), kImageSize);
        return true;
    case ShowFileForm::Neither:
        break;
    }
    return false;
}

bool ReadShowFileLabels(const std::string& path, ShowLabels& labels, std::string& error) {
    std::string bytes;
    switch (ReadShowFileBytes(path, bytes, error)) {
    case ShowFileForm::Json: {
        // The labels come out of the same parse as the show, so a show is filled and dropped, and
        // JSON that is refused as a show fails here too.
        auto show = std::make_unique<Show>();
        return ApplyJsonFile(path, bytes, *show, labels, error);
    }
    case ShowFileForm::Image:
        return ReadSidecar(path, labels, error);
    case ShowFileForm::Neither:
        break;
    }
    return false;
}
