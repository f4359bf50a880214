#pragma once

namespace Engine {

// How a voice plays a clip, fixed when it starts (the volume may change afterwards).
struct AudioPlayback {
    float volume = 1;
    bool loop = false;
    float pitch = 1; // playback speed: 2 plays an octave up in half the time
};

} // namespace Engine
