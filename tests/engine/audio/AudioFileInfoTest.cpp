/*
 * Feeds sound files built in memory to AudioFileInfo::Read and checks the format, rate, channels
 * and length it reports, or the error it throws. Expected lengths are worked out from sample
 * counts. Most rejected inputs start as well-formed files that are then cut or overwritten at
 * fixed offsets, so those offsets depend on the byte layout that the SoundFiles builders write.
 */
#include "SoundFiles.h"

#include "engine/audio/AudioFileError.h"
#include "engine/audio/AudioFileInfo.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

// `length` is in seconds: samples per channel divided by the rate, so 22050 frames at 44100 Hz
// give 0.5 whatever the channel count.
struct LengthCase {
    const char* what;
    SoundFiles::Bytes bytes;
    AudioFileFormat format;
    int frequency;
    int channels;
    double length;
};

std::vector<LengthCase> LengthCases() {
    using namespace SoundFiles;
    Mp3Shape plain{.frames = 38};
    // 100 frames of 1152 samples make 115200; less 576 and 1000 that leaves 113624, about 2.577 s.
    // The frame that holds the tag is not part of the 100.
    Mp3Shape tagged{.frames = 100, .infoTag = true, .encoderDelay = 576, .encoderPadding = 1000};
    Mp3Shape wrapped{.frames = 25, .id3 = true};
    Mp3Shape half{.frames = 50, .mpeg2 = true};
    Mp3Shape taggedNoLame{.frames = 10, .infoTag = true};
    return {
        {"16-bit mono WAV", Wav({.frequency = 44100, .channels = 1, .frames = 22050}), AudioFileFormat::Wav,
         44100, 1, 0.5},
        {"8-bit stereo WAV", Wav({.frequency = 22050, .channels = 2, .bitsPerSample = 8, .frames = 33075}),
         AudioFileFormat::Wav, 22050, 2, 1.5},
        {"WAV with a padded chunk before the data",
         Wav({.frequency = 8000, .channels = 1, .frames = 2000, .listChunkFirst = true}),
         AudioFileFormat::Wav, 8000, 1, 0.25},
        {"streamed WAV whose data size was never written",
         Wav({.frequency = 16000, .channels = 1, .frames = 4000, .unknownDataSize = true}),
         AudioFileFormat::Wav, 16000, 1, 0.25},
        {"MP3 without a tag: every frame counted", Mp3(plain), AudioFileFormat::Mp3, 44100, 2,
         38 * 1152 / 44100.0},
        {"MP3 whose Info tag trims the encoder delay and padding", Mp3(tagged), AudioFileFormat::Mp3, 44100,
         2, (100 * 1152 - 576 - 1000) / 44100.0},
        {"MP3 between ID3v2 and ID3v1 tags", Mp3(wrapped), AudioFileFormat::Mp3, 44100, 2,
         25 * 1152 / 44100.0},
        {"MPEG 2 layer III: half-size frames", Mp3(half), AudioFileFormat::Mp3, 22050, 2, 50 * 576 / 22050.0},
        {"MP3 Info tag without a LAME part", Mp3(taggedNoLame), AudioFileFormat::Mp3, 44100, 2,
         10 * 1152 / 44100.0},
        {"Ogg Vorbis", OggVorbisSkeleton(44100, 2, 66150), AudioFileFormat::OggVorbis, 44100, 2, 1.5},
        {"Ogg Opus: granules at 48 kHz less the pre-skip", OggOpusSkeleton(1, 312, 48000 + 312),
         AudioFileFormat::OggOpus, 48000, 1, 1.0},
    };
}

TEST(AudioFileInfoTest, ReadsFormatRateChannelsAndLengthFromHeaders) {
    for (const auto& c : LengthCases()) {
        SCOPED_TRACE(c.what);
        AudioFileInfo info = AudioFileInfo::Read(c.bytes, "clip");
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.frequency, c.frequency);
        EXPECT_EQ(info.channels, c.channels);
        // One sample at 48 kHz lasts about 2e-5 s, so this tolerance fails a length that is off by
        // even a single sample.
        EXPECT_NEAR(info.length, c.length, 1e-9);
    }
}

TEST(AudioFileInfoTest, MP3FrameCutOffAtTheEndIsNotCounted) {
    SoundFiles::Bytes bytes = SoundFiles::Mp3({.frames = 12});
    // A frame takes 417 bytes, so the cut leaves 317 bytes of the twelfth and eleven whole ones.
    bytes.resize(bytes.size() - 100);
    EXPECT_NEAR(AudioFileInfo::Read(bytes, "cut").length, 11 * 1152 / 44100.0, 1e-9);
}

TEST(AudioFileInfoTest, RejectsWhatIsNotASoundFileNamingTheClip) {
    using namespace SoundFiles;
    Bytes noData = Wav({.frames = 10});
    noData.resize(36); // RIFF, WAVE and the format chunk only
    Bytes shortFormat = Wav({.frames = 10});
    // 12 bytes of RIFF header and 8 of chunk header leave just 2 of the 16 format bytes the chunk
    // announces.
    shortFormat.resize(22);
    // The rate sits at offset 24, after the format tag and channel count. Four 0xff bytes read as
    // 4294967295, more than a 32-bit int holds.
    Bytes rateBeyondInt = Wav({.frames = 10});
    std::fill(rateBeyondInt.begin() + 24, rateBeyondInt.begin() + 28, 0xff); // the format chunk's rate
    Bytes oggOfText = OggVorbisSkeleton(44100, 2, 100);
    // The page header takes 27 bytes and its one-entry segment table 1, so the packet starts at 28
    // with its type byte and the codec name at 29.
    oggOfText[29] = 'X'; // spoil "vorbis"
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"WAV without data", noData},
        {"WAV cut inside its format chunk", shortFormat},
        {"WAV with a rate beyond int", rateBeyondInt},
        {"Ogg of another codec", oggOfText},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        try {
            AudioFileInfo::Read(bytes, "Game/Audios/broken.mp3");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no error";
        } catch (const AudioFileError& error) {
            EXPECT_NE(std::string(error.what()).find("Game/Audios/broken.mp3"), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace Engine
