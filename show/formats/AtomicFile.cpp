/*
 * Writes a file under a temporary name beside its target and renames it over the target in Commit,
 * so a failed save leaves the old file in place. Devices and pipes are written directly, which an
 * empty m_temp marks while m_file is open. The first failure sets m_failed, which blocks further
 * writes and makes Commit discard the file. Without a successful Commit, the destructor removes
 * the temporary file.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0)
        return false;
    return fsync(fileno(file)) == 0;
}

std::string RandomSuffix() {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device seed;
    std::mt19937 random(seed());
    std::string suffix;
    for (int i = 0; i < 8; ++i)
        suffix += kDigits[random() % 36];
    return suffix;
}

// The file a save lands on: through symbolic links, so a link to a show
// keeps pointing at the saved show.
fs::path ResolveTarget(const std::string& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::path(path), ec);
    return ec ? fs::path(path) : resolved;
}

} // namespace

AtomicFile::~AtomicFile() {
    Discard();
}

// Takes the reason from errno, so it must follow the failed call directly; callers without a
// failed C call set errno first.
bool AtomicFile::Fail(const std::string& what) {
    m_failed = true;
    m_error = what + " '" + m_target + "': " + std::strerror(errno);
    return false;
}

bool AtomicFile::Create(const std::string& path, FileBuffering buffering) {
    Discard();
    m_failed = false;
    m_error.clear();
    m_target = path;
    fs::path target = ResolveTarget(path);
    std::error_code ec;
    fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        if (fs::is_directory(status)) {
            errno = EISDIR;
            return Fail("Cannot write");
        }
        // Opened in place, because a rename would put a regular file where the device or pipe was.
        m_file = std::fopen(target.string().c_str(), "wb");
        return m_file ? true : Fail("Cannot write");
    }
    for (int attempt = 0; attempt < 16 && !m_file; ++attempt) {
        fs::path temp = target;
        temp.replace_filename("." + target.filename().string() + "." + RandomSuffix() + ".tmp");
        m_temp = temp.string();
        // The x mode refuses an existing file, so another save's temporary file is not
        // overwritten; only that refusal is worth a new suffix.
        m_file = std::fopen(m_temp.c_str(), "wbx");
        if (!m_file && errno != EEXIST)
            break;
    }
    if (!m_file) {
        // Discard removes whatever m_temp names, and this name was not created here.
        m_temp.clear();
        return Fail("Cannot create");
    }
    // The rename must hit the resolved file, or it would replace a symbolic link itself.
    m_target = target.string();
    if (buffering == FileBuffering::WriteThrough)
        std::setvbuf(m_file, nullptr, _IONBF, 0);
    else
        std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
    return true;
}

bool AtomicFile::Write(const void* data, std::size_t size) {
    if (!m_file || m_failed)
        return false;
    if (size && std::fwrite(data, 1, size, m_file) != size)
        return Fail("Cannot write");
    return true;
}

// Overwrites bytes at offset, then returns to the end so that later writes append again.
bool AtomicFile::WriteAt(long offset, const void* data, std::size_t size) {
    if (!m_file || m_failed)
        return false;
    if (std::fseek(m_file, offset, SEEK_SET) != 0)
        return Fail("Cannot write");
    bool written = Write(data, size);
    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return Fail("Cannot write");
    return written;
}

long AtomicFile::Size() {
    // Buffered bytes are flushed first; -1 means no open file or a failed flush.
    if (!m_file || std::fflush(m_file) != 0)
        return -1;
    long position = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    long size = std::ftell(m_file);
    std::fseek(m_file, position, SEEK_SET);
    return size;
}

bool AtomicFile::Commit() {
    if (!m_file)
        return false;
    if (m_failed) {
        Discard();
        return false;
    }
    // Devices and pipes need no durability guarantee, only the written bytes.
    bool flushed = m_temp.empty() ? std::fflush(m_file) == 0 : FlushToDisk(m_file);
    if (!flushed)
        Fail("Cannot write");
    // Closing can fail too; an error noted earlier keeps its message.
    if (std::fclose(m_file) != 0 && !m_failed)
        Fail("Cannot write");
    m_file = nullptr;
    if (m_failed) {
        Discard();
        return false;
    }
    if (m_temp.empty())
        return true;
    std::error_code ec;
    // Reached only after the data was flushed to disk and the file closed, so the target's name
    // never moves to a half-written file. Both names share a directory, as a rename can't cross
    // file systems.
    fs::rename(m_temp, m_target, ec);
    if (ec) {
        errno = ec.value();
        Fail("Cannot replace");
        Discard();
        return false;
    }
    // The temporary name is gone now; clearing it leaves Discard nothing to remove.
    m_temp.clear();
    return true;
}

// Can be called at any time, repeatedly, and does nothing after a successful Commit.
void AtomicFile::Discard() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        std::remove(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error) {
    AtomicFile file;
    // Stops at the first failing step, whose message file still holds.
    bool ok = file.Create(path) && file.Write(data, size) && file.Commit();
    if (!ok)
        error = file.Error();
    return ok;
}
