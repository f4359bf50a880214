/*
 * Finds the format of a sound held in memory by asking each parser in turn whether it recognizes
 * the bytes, and lets the first that does read the header. Bytes that none of them recognizes end
 * in an AudioFileError carrying the clip's name.
 */
#include "engine/audio/AudioFileInfo.h"

#include "engine/audio/AudioFileError.h"
#include "engine/audio/Mp3File.h"
#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"

namespace Engine {

std::string_view AudioFileFormatName(AudioFileFormat format) {
    switch (format) {
    case AudioFileFormat::Wav:
        return "WAV";
    case AudioFileFormat::Mp3:
        return "MP3";
    case AudioFileFormat::OggVorbis:
        return "Ogg Vorbis";
    case AudioFileFormat::OggOpus:
        return "Ogg Opus";
    }
    // Reached only by a value that is none of the enumerators.
    return "unknown";
}

AudioFileInfo AudioFileInfo::Read(std::span<const std::uint8_t> data, const std::string& name) {
    ByteReader bytes(data);
    // MP3 goes last: its only magic is a frame sync, which other formats do not start with.
    if (WavFile::Recognizes(bytes))
        return WavFile::ReadInfo(bytes, name);
    if (OggFile::Recognizes(bytes))
        return OggFile::ReadInfo(bytes, name);
    if (Mp3File::Recognizes(bytes))
        return Mp3File::ReadInfo(bytes, name);
    throw AudioFileError(name, "not a WAV, MP3 or Ogg file");
}

} // namespace Engine
