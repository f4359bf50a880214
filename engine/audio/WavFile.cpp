#include "engine/audio/WavFile.h"

#include "engine/audio/AudioFileError.h"

#include <algorithm>

namespace Engine {

bool WavFile::Recognizes(const ByteReader& bytes) {
    return bytes.Matches(0, "RIFF") && bytes.Matches(8, "WAVE");
}

AudioFileInfo WavFile::ReadInfo(const ByteReader& bytes, const std::string& name) {
    AudioFileInfo info;
    info.format = AudioFileFormat::Wav;
    std::uint64_t byteRate = 0;
    bool haveFormat = false;
    for (std::size_t offset = 12; bytes.Has(offset, 8);) {
        std::uint64_t size = *bytes.LittleEndian(offset + 4, 4);
        std::size_t body = offset + 8;
        if (bytes.Matches(offset, "fmt ")) {
            auto channels = bytes.LittleEndian(body + 2, 2);
            auto frequency = bytes.LittleEndian(body + 4, 4);
            auto rate = bytes.LittleEndian(body + 8, 4);
            if (!channels || !frequency || !rate)
                throw AudioFileError(name, "the WAV format chunk is cut short");
            info.channels = static_cast<int>(*channels);
            info.frequency = static_cast<int>(*frequency);
            byteRate = *rate;
            haveFormat = true;
        } else if (bytes.Matches(offset, "data")) {
            // A rate of 2^31 or more reads as a negative int: no usable format either.
            if (!haveFormat || byteRate == 0 || info.channels <= 0 || info.frequency <= 0)
                throw AudioFileError(name, "the WAV data chunk comes without a usable format chunk");
            // Writers that stream set the size to all ones; what is really there is what counts.
            std::uint64_t available = std::min<std::uint64_t>(size, bytes.Size() - body);
            info.length = static_cast<double>(available) / static_cast<double>(byteRate);
            return info;
        }
        // Chunks are padded to an even size.
        offset = body + size + (size & 1);
    }
    throw AudioFileError(name, "the WAV file has no data chunk");
}

} // namespace Engine
