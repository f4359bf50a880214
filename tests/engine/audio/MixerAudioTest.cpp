#include "LogCapture.h"
#include "SoundFiles.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MainLoop.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

// The disk driver writing to /dev/null without delay: a real device path that plays a
// second of sound in a few milliseconds, on any machine.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        ASSERT_TRUE(m_Loop.Service<AudioSystem>().OpenDevice());
    }

    // Real frames until `player` stops, bounded so that a sound that never ends fails the test.
    bool RunUntilSilent(AudioPlayer& player) {
        return m_Loop.RunUntil([&] { return !player.IsPlaying(); }, 300);
    }

    static std::shared_ptr<AudioClip> Tone(double seconds) {
        return AudioClip::FromBytes(
            "tone.wav", SoundFiles::Wav({.frequency = 44100, .frames = static_cast<int>(44100 * seconds)}));
    }

    MainLoop m_Loop{ClockKind::Real};
};

TEST_F(MixerAudioTest, ChunkPlaysToItsEndAtAnyPitch) {
    auto clip = Tone(0.5);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        AudioPlayer player;
        player.SetClip(clip);
        player.SetPitch(pitch);
        player.Play();
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_TRUE(RunUntilSilent(player));
    }
}

TEST_F(MixerAudioTest, LoopingChunkPlaysOnUntilStopped) {
    AudioPlayer player;
    player.SetClip(Tone(0.05));
    player.SetLoop(true);
    player.Play();
    m_Loop.RunFrames(10);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(MixerAudioTest, AFinishedPlayerDoesNotClaimTheChannelItsSuccessorGot) {
    auto clip = Tone(0.05);
    AudioPlayer first, second;
    first.SetClip(clip);
    second.SetClip(clip);
    first.Play();
    ASSERT_TRUE(RunUntilSilent(first));
    second.SetLoop(true);
    second.Play(); // on the channel the first one left
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());
    first.Stop(); // must not halt the second one's sound
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(MixerAudioTest, MoreOverlappingSoundsThanChannelsAllPlay) {
    auto clip = Tone(0.05);
    std::vector<std::unique_ptr<AudioPlayer>> players;
    for (int i = 0; i < 40; ++i) {
        players.push_back(std::make_unique<AudioPlayer>());
        players.back()->SetClip(clip);
        players.back()->SetLoop(true);
        players.back()->Play();
    }
    for (const auto& player : players)
        EXPECT_TRUE(player->IsPlaying());
}

TEST_F(MixerAudioTest, StreamingClipIsMusicWithTheLengthItsHeaderStates) {
    SoundFiles::Mp3Shape shape{.frames = 60, .infoTag = true, .encoderDelay = 576, .encoderPadding = 1200};
    auto clip = AudioClip::FromBytes("music.mp3", SoundFiles::Mp3(shape), AudioClipLoadType::Streaming);
    // What the decoder itself makes of it: the length the silent backend times sounds by.
    Mix_Music* music =
        Mix_LoadMUS_RW(SDL_RWFromConstMem(clip->Bytes().data(), static_cast<int>(clip->Bytes().size())), 1);
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_NEAR(Mix_MusicDuration(music), clip->Length(), 1.0 / 44100 * 2);
    Mix_FreeMusic(music);

    AudioPlayer player;
    player.SetClip(clip);
    player.SetVolume(0.5f);
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    player.SetVolume(0.25f); // a fade reaches the stream that plays
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_TRUE(RunUntilSilent(player));
}

TEST_F(MixerAudioTest, SecondStreamTakesTheMusicOver) {
    SoundFiles::Mp3Shape shape{.frames = 40};
    auto clip = AudioClip::FromBytes("music.mp3", SoundFiles::Mp3(shape), AudioClipLoadType::Streaming);
    AudioPlayer music, ambience;
    music.SetClip(clip);
    ambience.SetClip(clip);
    music.SetLoop(true);
    music.Play();
    ambience.Play();
    EXPECT_TRUE(ambience.IsPlaying());
    EXPECT_FALSE(music.IsPlaying());
    music.Stop(); // no longer its stream: leaves the other alone
    EXPECT_TRUE(ambience.IsPlaying());
}

TEST_F(MixerAudioTest, ClipTheDecoderRejectsFailsOnceAndPlaysNothing) {
    LogCapture log;
    SoundFiles::Bytes bytes = SoundFiles::Wav({.frames = 100});
    bytes[20] = 0x55; // the format tag: MPEG inside WAV, which the mixer does not decode
    auto clip = AudioClip::FromBytes("odd.wav", bytes);
    AudioPlayer player;
    player.SetClip(clip);
    player.Play();
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
    EXPECT_EQ(log.Count(LogLevel::Error, "odd.wav"), 1);
}

TEST(MixerAudioDeviceTest, DeviceThatCannotOpenLeavesTheGameSilentButTimed) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    MainLoop loop(ClockKind::Virtual);
    AudioSystem& audio = loop.Service<AudioSystem>();
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_FALSE(audio.IsDeviceOpen());
    EXPECT_EQ(log.Count(LogLevel::Warning, "plays silently"), 1);

    AudioPlayer player;
    player.SetClip(AudioClip::FromBytes("half.wav", SoundFiles::Wav({.frequency = 8000, .frames = 4000})));
    player.Play();
    loop.RunFrames(29);
    EXPECT_TRUE(player.IsPlaying());
    loop.RunFrame();
    EXPECT_FALSE(player.IsPlaying());
}

// The silent backend times sounds by the header's length: for every sound the game ships it
// must agree with what the decoder plays.
TEST_F(MixerAudioTest, ShippedSoundsLastAsLongAsTheirHeadersSay) {
    int checked = 0;
    const std::filesystem::path shipped = std::filesystem::path(TESSELLE_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
        if (entry.path().extension() != ".mp3" && entry.path().extension() != ".wav" &&
            entry.path().extension() != ".ogg")
            continue;
        // Test fixtures (deliberately broken files among them) are not shipped.
        if (*entry.path().lexically_relative(shipped).begin() == "Tests")
            continue;
        SCOPED_TRACE(entry.path().string());
        auto clip = AudioClip::FromFile(entry.path(), AudioClipLoadType::Streaming);
        Mix_Music* music = Mix_LoadMUS(entry.path().c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        EXPECT_NEAR(Mix_MusicDuration(music), clip->Length(), 0.001);
        Mix_FreeMusic(music);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no sounds under assets/";
}

} // namespace
} // namespace Engine
