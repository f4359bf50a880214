#pragma once

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/ByteReader.h"

namespace Engine {

// Ogg streams of Vorbis or Opus: the first packet gives the rate, the granule position of the
// stream's last page gives the number of samples.
struct OggFile {
    static bool Recognizes(const ByteReader& bytes);
    static AudioFileInfo ReadInfo(const ByteReader& bytes, const std::string& name);
};

} // namespace Engine
