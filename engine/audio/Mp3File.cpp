/*
 * Works out the rate, channel count and playing time of MPEG audio from frame headers, without
 * decoding a sample. ReadInfo skips leading ID3v2 tags, scans for the first offset that passes the
 * frame test, and takes rate, channels and samples per frame from that one header. The frame count
 * then comes from a tag inside that first frame, or from hopping header to header. Samples the tag
 * names as delay or padding come off before dividing by the rate.
 */
#include "engine/audio/Mp3File.h"

#include "engine/audio/AudioFileError.h"

#include <optional>

namespace Engine {

namespace {

struct FrameHeader {
    int version; // 1, 2, or 25 for MPEG 2.5
    int layer;   // 1..3
    bool protectedByCrc;
    int frequency;
    int channels;
    std::size_t length; // bytes, header included
    int samples;        // per channel
};

std::optional<FrameHeader> ParseHeader(const ByteReader& bytes, std::size_t offset) {
    auto word = bytes.BigEndian(offset, 4);
    if (!word || (*word & 0xFFE00000u) != 0xFFE00000u)
        return std::nullopt;
    unsigned versionBits = (*word >> 19) & 3, layerBits = (*word >> 17) & 3;
    unsigned bitrateIndex = (*word >> 12) & 15, frequencyIndex = (*word >> 10) & 3;
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || frequencyIndex == 3)
        return std::nullopt; // reserved values, or free-format bit rates that carry no frame length
    // Kilobits per second, by MPEG 1 or later, layer and bit rate index. Index 15 was refused
    // above, so the lookup stays inside the row; index 0 was too, so the frame length is never
    // zero and a walk over frames always advances.
    static constexpr int kBitrates[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static constexpr int kFrequencies[3] = {44100, 48000, 32000};

    FrameHeader header{};
    header.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    header.layer = 4 - static_cast<int>(layerBits);
    // The bit is inverted: 0 means a CRC follows the header.
    header.protectedByCrc = ((*word >> 16) & 1) == 0;
    // MPEG 2 halves the MPEG 1 rate and 2.5 quarters it: 44100, 22050, 11025.
    header.frequency = kFrequencies[frequencyIndex] / (header.version == 1 ? 1 : header.version == 2 ? 2 : 4);
    header.channels = ((*word >> 6) & 3) == 3 ? 1 : 2;
    bool padded = (*word >> 9) & 1;
    long bitrate = kBitrates[header.version == 1 ? 0 : 1][header.layer - 1][bitrateIndex] * 1000L;
    if (header.layer == 1) {
        header.samples = 384;
        header.length = static_cast<std::size_t>((12 * bitrate / header.frequency + padded) * 4);
    } else {
        bool halfFrames = header.layer == 3 && header.version != 1;
        header.samples = halfFrames ? 576 : 1152;
        // MPEG 1 layer III at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or
        // 418 when padded.
        header.length =
            static_cast<std::size_t>((halfFrames ? 72 : 144) * bitrate / header.frequency + padded);
    }
    return header;
}

// A header followed by another header (or by the end of the file) is a frame, not a stray
// pair of 0xFF bytes inside a tag or picture.
bool IsFrameAt(const ByteReader& bytes, std::size_t offset) {
    auto header = ParseHeader(bytes, offset);
    if (!header)
        return false;
    std::size_t next = offset + header->length;
    return next >= bytes.Size() || ParseHeader(bytes, next).has_value();
}

std::size_t SkipId3v2(const ByteReader& bytes) {
    std::size_t offset = 0;
    // Several tags may stand in a row, hence the loop.
    while (bytes.Matches(offset, "ID3") && bytes.Has(offset, 10)) {
        std::size_t size = 0;
        // Each size byte carries seven bits: 00 00 02 01 is 2 * 128 + 1 = 257. The size excludes
        // the ten-byte header and the optional footer, so both are added below.
        for (int i = 0; i < 4; ++i)
            size = (size << 7) | (*bytes.U8(offset + 6 + i) & 0x7F);
        bool footer = (*bytes.U8(offset + 5) & 0x10) != 0;
        offset += 10 + size + (footer ? 10 : 0);
    }
    return offset;
}

struct VbrTag {
    std::optional<std::uint64_t> frames; // audio frames after the tag frame
    std::uint64_t trimmedSamples = 0;    // encoder delay plus padding
};

std::optional<VbrTag> ReadVbrTag(const ByteReader& bytes, std::size_t frame, const FrameHeader& header) {
    std::size_t sideInfo =
        header.version == 1 ? (header.channels == 1 ? 17 : 32) : (header.channels == 1 ? 9 : 17);
    // The tag sits after the header, CRC and side information: 36 bytes into an MPEG 1 stereo
    // frame without CRC.
    std::size_t xing = frame + 4 + (header.protectedByCrc ? 2 : 0) + sideInfo;
    if (bytes.Matches(xing, "Xing") || bytes.Matches(xing, "Info")) {
        VbrTag tag;
        std::uint64_t flags = bytes.BigEndian(xing + 4, 4).value_or(0);
        std::size_t field = xing + 8;
        if (flags & 1) {
            tag.frames = bytes.BigEndian(field, 4);
            field += 4;
        }
        // Fields exist only when flagged; with all four flags set the encoder name starts 120
        // bytes after the start of the tag.
        field += (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        if (bytes.Matches(field, "LAME") || bytes.Matches(field, "Lavc") || bytes.Matches(field, "Lavf")) {
            // Two 12-bit counts share three bytes: 0x240480 is 576 samples of delay plus 1152 of
            // padding, 1728 together.
            if (auto gap = bytes.BigEndian(field + 21, 3))
                tag.trimmedSamples = (*gap >> 12) + (*gap & 0xFFF);
        }
        return tag;
    }
    std::size_t vbri = frame + 4 + 32;
    if (bytes.Matches(vbri, "VBRI")) {
        VbrTag tag;
        tag.frames = bytes.BigEndian(vbri + 14, 4);
        return tag;
    }
    return std::nullopt;
}

} // namespace

bool Mp3File::Recognizes(const ByteReader& bytes) {
    std::size_t start = SkipId3v2(bytes);
    return start > 0 || IsFrameAt(bytes, 0);
}

AudioFileInfo Mp3File::ReadInfo(const ByteReader& bytes, const std::string& name) {
    std::size_t first = SkipId3v2(bytes);
    while (first < bytes.Size() && !IsFrameAt(bytes, first))
        ++first;
    auto header = ParseHeader(bytes, first);
    if (!header)
        throw AudioFileError(name, "no MPEG audio frame found");

    AudioFileInfo info;
    info.format = AudioFileFormat::Mp3;
    info.frequency = header->frequency;
    info.channels = header->channels;

    std::optional<VbrTag> tag = ReadVbrTag(bytes, first, *header);
    std::uint64_t frames = 0;
    if (tag && tag->frames) {
        frames = *tag->frames;
    } else {
        // Only whole frames count: a frame cut off at the end of the file decodes to nothing.
        for (std::size_t offset = first;;) {
            auto frame = ParseHeader(bytes, offset);
            if (!frame || !bytes.Has(offset, frame->length))
                break;
            ++frames;
            offset += frame->length;
        }
        if (tag && frames > 0)
            --frames; // the tag frame holds no audio
    }
    std::uint64_t samples = frames * static_cast<std::uint64_t>(header->samples);
    std::uint64_t trimmed = tag ? tag->trimmedSamples : 0;
    // The subtraction is unsigned, so it stops at zero. 1000 frames of 1152 samples less 1728
    // leave 1150272, or 26.08 s at 44100 Hz.
    samples = samples > trimmed ? samples - trimmed : 0;
    info.length = static_cast<double>(samples) / header->frequency;
    return info;
}

} // namespace Engine
