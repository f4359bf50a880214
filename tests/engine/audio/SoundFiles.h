#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound files written byte by byte, so that each test states the exact header it reads and
// no binary fixture has to be kept in the tree.
namespace SoundFiles {

using Bytes = std::vector<std::uint8_t>;

struct WavShape {
    int frequency = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    int frames = 4410;
    // An odd-sized chunk before "data", which readers must skip with its pad byte.
    bool listChunkFirst = false;
    // The size a streaming writer leaves: all ones, whatever follows.
    bool unknownDataSize = false;
    // A 440 Hz tone rather than silence.
    bool tone = true;
};
Bytes Wav(const WavShape& shape);

struct Mp3Shape {
    int frames = 40;      // audio frames
    bool infoTag = false; // a leading Info frame with the frame count
    int encoderDelay = 0; // written into the LAME part of the Info frame
    int encoderPadding = 0;
    bool id3 = false;   // an ID3v2 tag in front and an ID3v1 tag behind
    bool mpeg2 = false; // MPEG 2 layer III at 22050 Hz instead of MPEG 1 at 44100 Hz
};
// Silent frames: all-zero side information decodes to silence in any decoder.
Bytes Mp3(const Mp3Shape& shape);
int Mp3SamplesPerFrame(const Mp3Shape& shape);
int Mp3Frequency(const Mp3Shape& shape);

// An Ogg stream reduced to what a length reader looks at: the identification header page
// and a last page with the final granule position (the packets in between are left out).
Bytes OggVorbisSkeleton(int frequency, int channels, std::uint64_t finalGranule);
Bytes OggOpusSkeleton(int channels, int preSkip, std::uint64_t finalGranule);

} // namespace SoundFiles
