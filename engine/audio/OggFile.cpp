/*
 * Finds the format, rate, channels and length of an Ogg file from its two ends. The first page's
 * first packet tells Vorbis from Opus and gives the rate and channels; a backward search then
 * finds the last page with a usable sample position. ReadInfo reads the first page header
 * unchecked, so Recognizes must have returned true for the same bytes.
 */
#include "engine/audio/OggFile.h"

#include "engine/audio/AudioFileError.h"

namespace Engine {

namespace {

constexpr std::size_t kPageHeaderSize = 27;
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

bool IsPageAt(const ByteReader& bytes, std::size_t offset) {
    return bytes.Matches(offset, "OggS") && bytes.U8(offset + 4) == 0 && bytes.Has(offset, kPageHeaderSize);
}

// Where the first packet of the page at `offset` starts.
std::size_t FirstPacket(const ByteReader& bytes, std::size_t offset) {
    // The header is followed by one length byte per segment: with a single segment the packet
    // starts 28 bytes into the page.
    std::size_t segments = bytes.U8(offset + 26).value_or(0);
    return offset + kPageHeaderSize + segments;
}

} // namespace

bool OggFile::Recognizes(const ByteReader& bytes) {
    return IsPageAt(bytes, 0);
}

AudioFileInfo OggFile::ReadInfo(const ByteReader& bytes, const std::string& name) {
    AudioFileInfo info;
    std::uint64_t serial = *bytes.LittleEndian(14, 4);
    std::size_t packet = FirstPacket(bytes, 0);
    std::uint64_t preSkip = 0;
    if (bytes.Matches(packet, "\x01vorbis")) {
        auto channels = bytes.U8(packet + 11);
        auto frequency = bytes.LittleEndian(packet + 12, 4);
        if (!channels || !frequency)
            throw AudioFileError(name, "the Vorbis header is cut short");
        info.format = AudioFileFormat::OggVorbis;
        info.channels = *channels;
        info.frequency = static_cast<int>(*frequency);
    } else if (bytes.Matches(packet, "OpusHead")) {
        auto channels = bytes.U8(packet + 9);
        auto skip = bytes.LittleEndian(packet + 10, 2);
        if (!channels || !skip)
            throw AudioFileError(name, "the Opus header is cut short");
        // Opus granules always count at 48 kHz, whatever rate the source had.
        info.format = AudioFileFormat::OggOpus;
        info.channels = *channels;
        info.frequency = 48000;
        preSkip = *skip;
    } else {
        throw AudioFileError(name, "the Ogg stream is neither Vorbis nor Opus");
    }
    // A rate of 2^31 or more turned negative in the cast to int and is refused here along with
    // zero.
    if (info.frequency <= 0 || info.channels <= 0)
        throw AudioFileError(name, "the Ogg stream header has no rate or no channels");

    // The last page of our stream that ends a packet carries the total sample count.
    for (std::size_t offset = bytes.Size() - kPageHeaderSize + 1; offset-- > 0;) {
        if (!IsPageAt(bytes, offset) || bytes.LittleEndian(offset + 14, 4) != serial)
            continue;
        std::uint64_t granule = *bytes.LittleEndian(offset + 6, 8);
        if (granule == kNoGranule)
            continue;
        // Opus positions include the pre-skip samples a decoder drops: 480312 less 312 is 480000,
        // exactly 10 s. For Vorbis preSkip stays 0.
        std::uint64_t samples = granule > preSkip ? granule - preSkip : 0;
        info.length = static_cast<double>(samples) / info.frequency;
        return info;
    }
    throw AudioFileError(name, "the Ogg stream has no page with a sample position");
}

} // namespace Engine
