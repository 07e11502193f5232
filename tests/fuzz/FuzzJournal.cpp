// Any journal an editor could leave behind: the input is taken as record
// bodies (each after a 16-bit length), framed with correct checksums so that
// the records' own reading is what gets tried, behind a start point of the
// input's first body. Reading either refuses it with a reason or rebuilds a
// show whose history steps back and forth within bounds.
#include "JournalFrames.h"
#include "JournalReader.h"
#include "LittleEndian.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> journal;
    AppendJournalMark(journal);
    std::size_t at = 0;
    while (size - at >= 2) {
        std::size_t length = Get16(data + at);
        at += 2;
        if (length > size - at)
            length = size - at;
        if (length == 0)
            continue;
        AppendFrame(journal, std::vector<std::uint8_t>(data + at, data + at + length));
        at += length;
    }
    JournalState state;
    std::string error;
    if (!ReadJournal(journal.data(), journal.size(), state, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!state.show || state.done > state.history.size())
        std::abort();
    for (std::size_t i = state.done; i > 0; --i)
        state.history[i - 1].edit.Revert(*state.show);
    return 0;
}
