#include "PlayProgress.h"

#include "ToolLanguage.h"

#include <unistd.h>

namespace {

// 83.4 s as "1:23.4".
std::string MinutesText(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%04.1f", static_cast<long long>(ms / 60000),
                  static_cast<double>(ms % 60000) / 1000.0);
    return text;
}

} // namespace

PlayProgress::PlayProgress(std::FILE* stream, int cueList, int stepCount)
    : m_stream(isatty(fileno(stream)) ? stream : nullptr), m_cueList(cueList),
      m_stepCount(stepCount) {}

PlayProgress::~PlayProgress() {
    if (m_stream && !m_shown.empty())
        std::fputs("\n", m_stream);
}

void PlayProgress::Show(const PreviewPosition& position) {
    if (!m_stream || position.slot < 0)
        return;
    // Tenths of a second are enough for the eye, and keep the writes down
    // to one in three or four frames.
    std::string line =
        Substituted(_("cuelist %s, step %s of %s, %s"),
                    {std::to_string(m_cueList), std::to_string(position.slot + 1),
                     std::to_string(m_stepCount), MinutesText(position.time / 100 * 100)});
    if (line == m_shown)
        return;
    m_shown = line;
    // \r and "erase to the end of the line": a shorter line leaves nothing of
    // the longer one before it.
    std::fprintf(m_stream, "\r%s\033[K", line.c_str());
    std::fflush(m_stream);
}
