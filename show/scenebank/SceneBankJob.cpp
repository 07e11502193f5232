/*
 * Runs the export on a worker thread that shares progress, cancellation and completion with its
 * owner through atomics.
 */
#include "SceneBankJob.h"

#include "CueTimeline.h"

#include <algorithm>
#include <utility>

SceneBankJob::SceneBankJob(const CueSlots& cueList, std::string path)
    : m_cueList(cueList), m_path(std::move(path)), m_totalMs(BuildCueTimeline(cueList).total),
      m_thread([this] { Run(); }) {}

SceneBankJob::~SceneBankJob() {
    m_cancel = true;
    m_thread.join();
}

int SceneBankJob::Permille() const {
    // m_finished is tested first: until it is true the thread may still write m_result, a plain
    // field.
    if (m_finished && m_result == SceneBankResult::Written)
        return kPermille;
    if (m_totalMs <= 0)
        return 0;
    // Multiplied before dividing, or whole numbers would give 0: 4500 of 18000 ms is 250.
    std::int64_t share = m_recordedMs * kPermille / m_totalMs;
    return static_cast<int>(std::clamp<std::int64_t>(share, 0, kPermille));
}

void SceneBankJob::Run() {
    m_result = ExportSceneBank(m_cueList, m_path, m_error, [this](std::int64_t recordedMs) {
        m_recordedMs = recordedMs;
        return !m_cancel;
    });
    // Set last, so whoever sees it true can read m_result and m_error without a lock.
    m_finished = true;
}
