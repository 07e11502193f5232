// Writes a file so that a crash, a full disk or a failed write never leaves
// it half-written: the bytes go to a temporary file beside the target, which
// replaces the target only after everything was written and flushed.
// Targets that are not regular files (a device, a pipe) are written in place.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// Who gathers the bytes into large writes: the file's own buffer, or a
// caller that already hands over large blocks, which the buffer would only
// split into two writes each.
enum class FileBuffering { Buffered, WriteThrough };

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile(); // an uncommitted file is discarded

    bool Create(const std::string& path, FileBuffering buffering = FileBuffering::Buffered);
    bool IsOpen() const { return m_file != nullptr; }

    // Failures are sticky: after one, every later call fails too.
    bool Write(const void* data, std::size_t size);
    bool WriteAt(long offset, const void* data, std::size_t size);
    long Size();

    // Flushes and moves the file into place. False leaves the target as it was.
    bool Commit();
    void Discard();

    // Why the last call failed, naming the file.
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const std::string& what);

    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temp; // empty when writing in place
    std::string m_error;
    bool m_failed = false;
};

// Writes size bytes to path through an AtomicFile.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size,
                         std::string& error);
