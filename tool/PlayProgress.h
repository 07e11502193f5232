// What `play` shows on a terminal while it plays: the step and the time on
// one line, written over in place. Not a terminal, nothing is shown, so that
// a script's output or log stays clean.
#pragma once

#include "CuePreview.h"

#include <cstdio>
#include <string>

class PlayProgress {
public:
    // Shown only when stream is a terminal.
    PlayProgress(std::FILE* stream, int cueList, int stepCount);
    ~PlayProgress(); // ends the line, so the shell's prompt starts on its own

    // Called for every frame; writes only when what the line says changed.
    void Show(const PreviewPosition& position);

private:
    std::FILE* m_stream; // null when not a terminal
    int m_cueList;
    int m_stepCount;
    std::string m_shown;
};
