// What the Editor pane's levels were loaded from; its caption says it,
// until the levels are changed and become new levels.
#pragma once

enum class EditorHolds { kNothing, kStep, kPreheat, kMask, kNewLevels };
