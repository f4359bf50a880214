#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

enum class AudioFileFormat { Wav, Mp3, OggVorbis, OggOpus };

// What a clip's own header says about it. The length is what lets the silent backend keep
// time exactly like the device would, without decoding a sample.
struct AudioFileInfo {
    AudioFileFormat format = AudioFileFormat::Wav;
    int frequency = 0; // samples per second
    int channels = 0;
    double length = 0; // seconds

    // Reads the header of a WAV, MP3 or Ogg (Vorbis or Opus) file held in `bytes`.
    // Throws std::runtime_error naming `name` when the data is none of these or is cut short.
    static AudioFileInfo Read(std::span<const std::uint8_t> bytes, const std::string& name);
};

std::string_view AudioFileFormatName(AudioFileFormat format);

} // namespace Engine
