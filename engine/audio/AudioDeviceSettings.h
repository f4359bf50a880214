#pragma once

namespace Engine {

// How the sound device is opened.
struct AudioDeviceSettings {
    int frequency = 44100;
    int channels = 2;
    int chunkSize = 1024;    // sample frames per device buffer: latency against underruns
    int mixingChannels = 16; // sounds at once before more are made
};

} // namespace Engine
