// A show and labels as large as they get, for the benchmarks of Open: 512
// channels patched with fixtures of the patch's own types, every cuelist
// named and every one of its 100 steps with a note, and 125 steps.
#pragma once

#include "Show.h"
#include "ShowLabels.h"

#include <memory>
#include <string>

inline ShowLabels FullLabels() {
    ShowLabels labels;
    FixtureType spot{"Spot 16", {}};
    for (int k = 0; k < 16; ++k)
        spot.channels.push_back(
            k % 2 ? FixtureChannel{"Attribute " + std::to_string(k) + " fine", k, 2, false}
                  : FixtureChannel{"Attribute " + std::to_string(k + 1), 0, 1, k == 0});
    labels.m_patch.AddType(spot);
    for (int f = 0; f < 32; ++f)
        labels.m_patch.Add({"Spot " + std::to_string(f + 1), 1 + 16 * f, "Spot 16"});
    for (int c = 0; c < kCueListCount; ++c) {
        labels.SetCueListName(c, "Scene " + std::to_string(c + 1) + ": the long walk downstage");
        for (int slot = 0; slot < kSlotCount; ++slot)
            labels.SetStepNote(c, slot,
                               "GO " + std::to_string(slot + 1) +
                                   " on the actor's exit, after the applause dies down");
    }
    return labels;
}

inline std::unique_ptr<Show> FullShow() {
    auto show = std::make_unique<Show>();
    for (int k = 0; k < 125; ++k) {
        DmxLevels levels;
        for (int i = 0; i < kChannelCount; ++i)
            levels[i] = static_cast<std::uint8_t>(i * 31 + k * 17);
        show->m_cueLists[k % kCueListCount].PutStep(k / kCueListCount, 1000, 2000, levels);
    }
    return show;
}
