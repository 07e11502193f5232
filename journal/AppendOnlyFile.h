// A file that only grows, for the journal's records: every write goes to its
// end in one call, and Sync waits until the bytes are on the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class AppendOnlyFile {
public:
    AppendOnlyFile() = default;
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;
    ~AppendOnlyFile() { Close(); }

    // The file must exist. False with the reason otherwise.
    bool Open(const std::string& path, std::string& error);
    bool Append(const std::uint8_t* data, std::size_t size, std::string& error);
    bool Sync(std::string& error);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

private:
    bool Fail(const char* what, std::string& error) const;

    int m_fd = -1;
    std::string m_path;
};
