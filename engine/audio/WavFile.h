#pragma once

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/ByteReader.h"

namespace Engine {

// RIFF/WAVE headers: the "fmt " chunk gives the rate, the "data" chunk the sample bytes.
struct WavFile {
    static bool Recognizes(const ByteReader& bytes);
    static AudioFileInfo ReadInfo(const ByteReader& bytes, const std::string& name);
};

} // namespace Engine
