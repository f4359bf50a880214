/*
 * Builds small WAV, MP3 and Ogg files in memory for tests of header reading and playback. The Put
 * helpers append numbers and text to a growing buffer, and each public builder lays out one format
 * with them. WAV files hold real samples, MP3 frames are zeros after their header, and the Ogg
 * files are bare pages without sound. WAV and Ogg numbers go lowest byte first but the MP3 tag's
 * go highest first, so the two number helpers cannot be swapped.
 */
#include "SoundFiles.h"

#include <cmath>
#include <numbers>

namespace SoundFiles {

namespace {

// Writes the low `count` bytes, lowest first, and drops higher bits: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00. `count` may be at most 8, the width of the value.
void PutLittle(Bytes& out, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
// Highest byte first: 300 in four bytes becomes 00 00 01 2C.
void PutBig(Bytes& out, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void PutText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

// One MPEG audio frame: header, then zeros (side information and main data).
Bytes Mp3Frame(const Mp3Shape& shape) {
    // MPEG 1 layer III 128 kbit/s 44100 Hz, or MPEG 2 layer III 64 kbit/s 22050 Hz; stereo, no CRC.
    Bytes frame = shape.mpeg2 ? Bytes{0xFF, 0xF3, 0x80, 0x00} : Bytes{0xFF, 0xFB, 0x90, 0x00};
    // Integer division cuts 417.96 to 417 and 208.98 to 208, the sizes of frames whose padding bit
    // is clear, as in these headers. A size that disagreed with the header would put the next
    // frame where a reader does not look for it.
    std::size_t length = shape.mpeg2 ? 72 * 64000 / 22050 : 144 * 128000 / 44100;
    frame.resize(length, 0);
    return frame;
}

} // namespace

Bytes Wav(const WavShape& shape) {
    int bytesPerSample = shape.bitsPerSample / 8;
    // Widened before multiplying, so that a long sound does not overflow int.
    std::uint64_t dataSize = static_cast<std::uint64_t>(shape.frames) * shape.channels * bytesPerSample;
    Bytes out;
    PutText(out, "RIFF");
    PutLittle(out, 0, 4); // patched below
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2); // PCM
    PutLittle(out, shape.channels, 2);
    PutLittle(out, shape.frequency, 4);
    PutLittle(out, static_cast<std::uint64_t>(shape.frequency) * shape.channels * bytesPerSample, 4);
    PutLittle(out, shape.channels * bytesPerSample, 2);
    PutLittle(out, shape.bitsPerSample, 2);
    if (shape.listChunkFirst) {
        PutText(out, "LIST");
        // The stated size is the odd 5, without the pad byte. RIFF chunks start at even offsets,
        // so a reader has to step over 6 bytes to reach the data chunk.
        PutLittle(out, 5, 4);
        PutText(out, "INFOx");
        out.push_back(0); // pad to even
    }
    PutText(out, "data");
    // With the size unknown the samples still follow, so the length can only come from the bytes
    // that are there.
    PutLittle(out, shape.unknownDataSize ? 0xFFFFFFFFu : dataSize, 4);
    for (int frame = 0; frame < shape.frames; ++frame) {
        double value =
            shape.tone ? 0.3 * std::sin(2 * std::numbers::pi * 440.0 * frame / shape.frequency) : 0.0;
        // Each channel gets the same value. 8-bit samples are unsigned around 128 and 16-bit ones
        // signed around 0, so the tone peaks at 128 ± 38 or at ± 9830. `bitsPerSample` has to be 8
        // or 16.
        for (int c = 0; c < shape.channels; ++c) {
            if (bytesPerSample == 1)
                out.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
            else
                PutLittle(out,
                          static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767))),
                          2);
        }
    }
    // The RIFF size leaves out the first 8 bytes and is known only once all chunks are written.
    std::uint64_t riffSize = out.size() - 8;
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    return out;
}

// This and Mp3Frequency have to agree with the header bytes chosen in Mp3Frame.
int Mp3SamplesPerFrame(const Mp3Shape& shape) {
    return shape.mpeg2 ? 576 : 1152;
}
int Mp3Frequency(const Mp3Shape& shape) {
    return shape.mpeg2 ? 22050 : 44100;
}

Bytes Mp3(const Mp3Shape& shape) {
    Bytes out;
    if (shape.id3) {
        PutText(out, "ID3");
        out.insert(out.end(), {4, 0, 0});
        // A 300-byte tag body: syncsafe size 0x02 0x2C; it holds 0xFF bytes to tempt a sloppy sync search.
        out.insert(out.end(), {0, 0, 0x02, 0x2C});
        // Each size byte carries seven bits: 2 * 128 + 44 = 300.
        out.insert(out.end(), 300, 0xFF);
    }
    Bytes frame = Mp3Frame(shape);
    if (shape.infoTag) {
        // The tag gets a frame of its own ahead of the sound, so the file holds one frame more
        // than the count it states.
        Bytes info = frame;
        // The tag follows the 4-byte header and the side information, which for stereo takes 32
        // bytes in MPEG 1 and 17 in MPEG 2.
        std::size_t at = shape.mpeg2 ? 4 + 17 : 4 + 32;
        Bytes tag;
        PutText(tag, "Info");
        PutBig(tag, 1, 4); // flags: frame count only
        PutBig(tag, static_cast<std::uint64_t>(shape.frames), 4);
        PutText(tag, "LAME3.100");
        tag.resize(tag.size() + 12, 0); // revision .. bitrate: not read
        // Two 12-bit numbers share three bytes: 576 (0x240) and 1000 (0x3E8) become 24 03 E8.
        // Padding of 4096 or more would spill into the delay.
        std::uint32_t gap = (static_cast<std::uint32_t>(shape.encoderDelay) << 12) |
                            static_cast<std::uint32_t>(shape.encoderPadding);
        PutBig(tag, gap, 3);
        std::copy(tag.begin(), tag.end(), info.begin() + static_cast<std::ptrdiff_t>(at));
        out.insert(out.end(), info.begin(), info.end());
    }
    for (int i = 0; i < shape.frames; ++i)
        out.insert(out.end(), frame.begin(), frame.end());
    if (shape.id3) {
        PutText(out, "TAG");
        // With "TAG" this makes the fixed 128 bytes of an ID3v1 tag.
        out.insert(out.end(), 125, 0);
    }
    return out;
}

namespace {

// Puts one whole packet on one page. Its size goes into a single segment entry, so it must stay
// below 255 bytes; 255 would mean that the packet continues.
Bytes OggPage(std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence, const Bytes& packet) {
    Bytes page;
    PutText(page, "OggS");
    page.push_back(0);                     // version
    page.push_back(sequence == 0 ? 2 : 4); // first / last page
    PutLittle(page, granule, 8);
    PutLittle(page, serial, 4);
    PutLittle(page, sequence, 4);
    PutLittle(page, 0, 4); // checksum: not read by a length reader
    page.push_back(1);
    page.push_back(static_cast<std::uint8_t>(packet.size()));
    page.insert(page.end(), packet.begin(), packet.end());
    return page;
}

Bytes Concatenate(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

Bytes OggVorbisSkeleton(int frequency, int channels, std::uint64_t finalGranule) {
    Bytes id;
    id.push_back(1);
    PutText(id, "vorbis");
    PutLittle(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    PutLittle(id, static_cast<std::uint64_t>(frequency), 4);
    // Bitrates, block sizes and the framing byte stay zero and fill the packet to its 30 bytes.
    id.resize(30, 0);
    // The foreign page differs by its serial. Its granule, taken for ours, would give more than
    // six hours at 44100 Hz.
    const std::uint32_t serial = 0x1234;
    // A page of another stream at the end must not be taken for ours.
    return Concatenate(Concatenate(OggPage(0, serial, 0, id), OggPage(finalGranule, serial, 1, Bytes(10, 0))),
                       OggPage(999999999, serial + 1, 0, Bytes(10, 0)));
}

// `finalGranule` counts 48 kHz samples with the pre-skip included, so the caller adds it: 48312
// with a pre-skip of 312 is exactly one second.
Bytes OggOpusSkeleton(int channels, int preSkip, std::uint64_t finalGranule) {
    Bytes head;
    PutText(head, "OpusHead");
    head.push_back(1);
    head.push_back(static_cast<std::uint8_t>(channels));
    PutLittle(head, static_cast<std::uint64_t>(preSkip), 2);
    PutLittle(head, 44100, 4); // the source rate: informative only
    // Two bytes of output gain and one of channel mapping family.
    PutLittle(head, 0, 3);
    const std::uint32_t serial = 77;
    return Concatenate(OggPage(0, serial, 0, head), OggPage(finalGranule, serial, 1, Bytes(10, 0)));
}

} // namespace SoundFiles
