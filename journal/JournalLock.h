// The lock that tells a live journal from one left behind: the process that
// writes a journal holds an exclusive lock on a file beside it for as long
// as it runs. The system drops the lock when the process ends, however it
// ends, so a journal whose lock can be taken belongs to no running editor.
//
// The lock belongs to the open file (flock), not to the process: a second
// journal of the same process, or a lister in it, sees it as taken too. It
// is not passed on to programs the editor starts.
#pragma once

#include <string>

class JournalLock {
public:
    JournalLock() = default;
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;
    ~JournalLock() { Release(); }

    // Creates the file when missing. False, with the reason, when it cannot
    // be made or another holder has it.
    bool Acquire(const std::string& path, std::string& error);
    // The file stays; RemoveAndRelease takes it away while still holding it.
    void Release();
    void RemoveAndRelease();
    bool Held() const { return m_fd >= 0; }

    // Whether a live holder has the lock at path; a missing file is free.
    static bool HeldElsewhere(const std::string& path);

private:
    int m_fd = -1;
    std::string m_path;
};
