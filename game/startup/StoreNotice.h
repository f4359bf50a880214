#pragma once

#include "engine/task/Task.h"

namespace Tesselle {

// Tells the player, once a run, that their progress is not being kept: the store could only be
// read, or the disk refuses its saves (it keeps retrying on its own). The log has the file and
// the error; the toast only says what it means for the player.
class StoreNotice {
public:
    static constexpr const char* ReadOnlyText = "Progress can't be saved on this device: it won't be kept.";
    static constexpr const char* SaveFailingText = "Progress can't be saved right now: the disk may be full.";

    // Waits for the game scene and the first trouble, then shows its toast. Never fails.
    static Engine::Task<void> Watch();
};

} // namespace Tesselle
