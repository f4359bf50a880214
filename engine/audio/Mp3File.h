#pragma once

#include "engine/audio/AudioFileInfo.h"
#include "engine/audio/ByteReader.h"

namespace Engine {

// MPEG audio (layers I-III, MPEG 1, 2 and 2.5). The length comes from the Xing/Info or VBRI
// frame count when the encoder wrote one, otherwise from walking every frame; the encoder
// delay and padding of a LAME tag are taken off, as a gapless decoder does.
struct Mp3File {
    static bool Recognizes(const ByteReader& bytes);
    static AudioFileInfo ReadInfo(const ByteReader& bytes, const std::string& name);
};

} // namespace Engine
