/*
 * Tests saving and reading a ShowImage on a real file system, with the failures a disk can give.
 * The fixture gives each test its own folder and a patterned image. The tests then check the
 * result, the error text and what is left on disk. Two of them mount a small tmpfs over the folder
 * and are skipped where that is not allowed.
 */
#include "SettingsFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, std::size_t size, char value) {
    std::ofstream file(path, std::ios::binary);
    std::vector<char> bytes(size, value);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class SettingsFileTest : public ::testing::Test {
protected:
    fs::path dir;
    std::unique_ptr<ShowImage> image = std::make_unique<ShowImage>();
    std::string error;

    void SetUp() override {
        // The test's name in the path keeps tests that run side by side out of each other's
        // folders.
        dir = fs::temp_directory_path() /
              ("settingsfile_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The values wrap at 256 and, as 7 is odd, 256 neighbouring bytes all differ, so shifted
        // data would not compare equal.
        for (std::size_t i = 0; i < image->size(); ++i)
            (*image)[i] = static_cast<std::uint8_t>(i * 7);
    }
    void TearDown() override {
        // Must come before remove_all, since a mount point cannot be removed. Without a mount the
        // call just fails, and its result is ignored.
        umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }

    std::size_t FilesIn(const fs::path& folder) {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    // A small file system of our own on dir, so a full disk or a read-only
    // folder can be made without touching the machine's.
    bool MountTmpfs(const char* options) {
        // Runs once per process. The private mount namespace, with propagation switched off, keeps
        // these mounts invisible to the rest of the system.
        static bool isolated = unshare(CLONE_NEWNS) == 0 &&
                               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return isolated && mount("tmpfs", dir.c_str(), "tmpfs", 0, options) == 0;
    }
};

TEST_F(SettingsFileTest, SaveThenReadGivesTheSameBytesAndLeavesNoTemporaryFile) {
    fs::path path = dir / "show.rvz";
    // Saving over an existing file tests replacement, not just creation.
    WriteAll(path, 10, 'x');
    ASSERT_TRUE(WriteSettingsFile(path.string(), *image, error)) << error;
    auto read = std::make_unique<ShowImage>();
    ASSERT_TRUE(ReadSettingsFile(path.string(), *read, error)) << error;
    EXPECT_EQ(*read, *image);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(SettingsFileTest, ReadTakesTheFirst65536BytesAndRefusesLess) {
    fs::path longFile = dir / "long.rvz", shortFile = dir / "short.rvz";
    WriteAll(longFile, 70000, 3);
    // One byte short of a full image.
    WriteAll(shortFile, 65535, 4);
    ASSERT_TRUE(ReadSettingsFile(longFile.string(), *image, error));
    EXPECT_EQ((*image)[65535], 3);

    // A known fill shows whether a refused read has touched the image.
    image->fill(9);
    for (const fs::path& bad : {shortFile, dir / "missing.rvz", dir}) {
        error.clear();
        EXPECT_FALSE(ReadSettingsFile(bad.string(), *image, error)) << bad;
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
        EXPECT_EQ((*image)[0], 9) << "a refused file must not change the image";
    }
}

TEST_F(SettingsFileTest, SaveThroughALinkReplacesTheLinkedFile) {
    fs::path real = dir / "real.rvz", link = dir / "link.rvz";
    WriteAll(real, 10, 'x');
    fs::create_symlink(real, link);
    ASSERT_TRUE(WriteSettingsFile(link.string(), *image, error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::file_size(real), kImageSize);
}

TEST_F(SettingsFileTest, FullDiskLeavesTheOldFileIntact) {
    // 100 KiB holds the old 64 KiB file but not a second one beside it.
    if (!MountTmpfs("size=100k"))
        GTEST_SKIP() << "cannot mount a tmpfs here";
    fs::path path = dir / "show.rvz";
    WriteAll(path, kImageSize, 'o');
    EXPECT_FALSE(WriteSettingsFile(path.string(), *image, error));
    EXPECT_NE(error.find("show.rvz"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), std::vector<char>(kImageSize, 'o'));
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_F(SettingsFileTest, ReadOnlyFolderLeavesTheOldFileIntact) {
    if (!MountTmpfs("size=1m"))
        GTEST_SKIP() << "cannot mount a tmpfs here";
    fs::path path = dir / "show.rvz";
    WriteAll(path, 5, 'o');
    // The old file has to be written before this, as nothing can be afterwards.
    ASSERT_EQ(mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    EXPECT_FALSE(WriteSettingsFile(path.string(), *image, error));
    EXPECT_EQ(ReadAll(path), std::vector<char>(5, 'o'));
}

TEST_F(SettingsFileTest, WriteErrorOnADeviceIsReported) {
    // On Linux each write to /dev/full fails as if the disk were full.
    EXPECT_FALSE(WriteSettingsFile("/dev/full", *image, error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_FALSE(WriteSettingsFile(dir.string(), *image, error)) << "a folder is no target";
    // The device must not have been replaced by an ordinary file.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

} // namespace
