// A SceneBank recording on a thread of its own, so that a cuelist of hours
// keeps nobody waiting: whoever started it follows its progress, may cancel
// it, and learns how it ended once Finished says so.
#pragma once

#include "CueSlots.h"
#include "SceneBankExport.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

class SceneBankJob {
public:
    static constexpr int kPermille = 1000;

    // Records a copy of cueList into path; the recording starts at once.
    SceneBankJob(const CueSlots& cueList, std::string path);
    // Cancels a recording still running and waits for it to end.
    ~SceneBankJob();
    SceneBankJob(const SceneBankJob&) = delete;
    SceneBankJob& operator=(const SceneBankJob&) = delete;

    // The recording stops within a few frames and leaves no file.
    void Cancel() { m_cancel = true; }
    bool Finished() const { return m_finished; }
    // The share of the recording's running time done, 0 to kPermille.
    int Permille() const;

    // Once Finished.
    SceneBankResult Result() const { return m_result; }
    const std::string& Error() const { return m_error; }

private:
    void Run();

    CueSlots m_cueList;
    std::string m_path;
    std::int64_t m_totalMs;
    std::atomic<std::int64_t> m_recordedMs{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    // Written by the thread before it sets m_finished.
    SceneBankResult m_result = SceneBankResult::Failed;
    std::string m_error;
    std::thread m_thread; // last: it starts once everything above is set
};
