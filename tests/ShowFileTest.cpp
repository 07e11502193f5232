/*
 * Checks how a show file's form, image, JSON or neither, is told from its bytes alone, using
 * made-up images and padded JSON texts of chosen sizes.
 */
#include "ShowFile.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The version byte is the last one of the image proper, so in a longer file it stays at kImageSize
// - 1 and not at the end.
std::string Image(char first, std::size_t size, char version) {
    std::string bytes(size, '\x07');
    bytes[0] = first;
    bytes[kImageSize - 1] = version;
    return bytes;
}

// Spaces before the closing brace bring the text to exactly size bytes: for 200, 15 + 184 + 1. The
// size must be at least 16, or the unsigned subtraction wraps.
std::string JsonText(std::size_t size) {
    std::string text = "{\"cuelists\": []";
    return text + std::string(size - text.size() - 1, ' ') + "}";
}

} // namespace

// The content decides, whatever the name; a text and an image that share a
// first byte or a size are still told apart.
TEST(ShowFileTest, FormIsDecidedFromTheBytes) {
    // At exactly the image size an unknown version still counts as an image; a longer file needs a
    // known one. Texts containing zero bytes pass their length, because a string built from a
    // plain literal would stop at the first zero.
    const struct {
        const char* what;
        std::string bytes;
        ShowFileForm form;
    } cases[] = {
        {"image", Image('\0', kImageSize, 2), ShowFileForm::Image},
        {"image of an unknown layout", Image('\0', kImageSize, 50), ShowFileForm::Image},
        {"image opening with {", Image('{', kImageSize, 2), ShowFileForm::Image},
        {"image with more after it", Image('{', 70000, 2), ShowFileForm::Image},
        {"old image with more after it", Image('\0', 70000, '\xFF'), ShowFileForm::Image},
        {"long file, no layout version", Image('\0', 70000, 50), ShowFileForm::Neither},
        {"short file", Image('\0', kImageSize - 1, 2), ShowFileForm::Neither},
        {"empty", "", ShowFileForm::Neither},
        {"JSON", JsonText(200), ShowFileForm::Json},
        {"JSON of an image's size", JsonText(kImageSize), ShowFileForm::Json},
        {"long JSON", JsonText(100000), ShowFileForm::Json},
        {"JSON after a byte order mark and spaces", "\xEF\xBB\xBF \n\t{}", ShowFileForm::Json},
        {"broken JSON is JSON to report", std::string("{\"cuelists\": [\0]}", 17),
         ShowFileForm::Json},
        {"a JSON array", "[1, 2]", ShowFileForm::Neither},
        {"UTF-16", std::string("\xFF\xFE{\0}\0", 6), ShowFileForm::Neither},
    };
    for (const auto& [what, bytes, form] : cases)
        EXPECT_EQ(DecideShowFileForm(bytes), form) << what;
}
