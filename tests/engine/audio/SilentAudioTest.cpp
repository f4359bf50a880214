/*
 * Exercises AudioPlayer and AudioClip with no audio device opened, so that sounds are timed
 * instead of heard. Most tests start a clip, step a main loop on its virtual clock and compare the
 * frame at which IsPlaying turns false with the clip's length divided by its pitch. Others cover
 * clamping, clip changes, loading, and players that outlive their loop.
 */
#include "LogCapture.h"
#include "SoundFiles.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Half a second of sound: 30 frames of the virtual clock.
std::shared_ptr<AudioClip> HalfSecondClip() {
    // 4000 samples at 8000 Hz last 0.5 s, which is 30 frames at 60 a second.
    return AudioClip::FromBytes("half.wav", SoundFiles::Wav({.frequency = 8000, .frames = 4000}));
}

// Frames run after Play before IsPlaying turned false, or -1 if it still plays after `limit`.
int FramesUntilSilent(MainLoop& loop, AudioPlayer& player, int limit) {
    // IsPlaying is asked before each step, so 0 means the player was silent from the start, and a
    // sound ending exactly on frame `limit` is still caught. When -1 comes back the loop has
    // advanced `limit` + 1 frames.
    for (int frames = 0; frames <= limit; ++frames) {
        if (!player.IsPlaying())
            return frames;
        loop.RunFrame();
    }
    return -1;
}

class SilentAudioTest : public ::testing::Test {
protected:
    MainLoop m_Loop{ClockKind::Virtual};
};

TEST_F(SilentAudioTest, PlayingEndsWhenTheClipWouldHaveEndedAtItsPitch) {
    struct Case {
        float pitch;
        bool loop;
        int frames; // -1: still playing after ten seconds
    };
    // A pitch of 8 is held to the maximum of 4: an eighth of a second.
    const Case cases[] = {{1, false, 30}, {2, false, 15}, {0.5f, false, 60}, {1, true, -1}, {8, false, 8}};
    auto clip = HalfSecondClip();
    // The 30 frames are divided by the pitch: 15 at 2 and 60 at 0.5. At the held pitch of 4 the
    // sound lasts 7.5 frames, so its end is first seen at frame 8.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " loop " << c.loop);
        // A new player for each case, so that the looping one, still playing when its case ends,
        // does not carry over.
        AudioPlayer player;
        player.SetClip(clip);
        player.SetPitch(c.pitch);
        player.SetLoop(c.loop);
        EXPECT_FALSE(player.IsPlaying());
        player.Play();
        EXPECT_EQ(FramesUntilSilent(m_Loop, player, 600), c.frames);
    }
}

TEST_F(SilentAudioTest, StopEndsAndPlayRestartsFromTheBeginning) {
    AudioPlayer player;
    player.SetClip(HalfSecondClip());
    player.Play();
    m_Loop.RunFrames(10);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // Frames that pass while stopped must not count towards the next play.
    m_Loop.RunFrames(5);
    player.Play();
    EXPECT_EQ(FramesUntilSilent(m_Loop, player, 100), 30);
    // Play while playing starts over too.
    player.Play();
    m_Loop.RunFrames(20);
    // 20 frames in, a sound that merely went on would end after 10 more instead of 30.
    player.Play();
    EXPECT_EQ(FramesUntilSilent(m_Loop, player, 100), 30);
}

TEST_F(SilentAudioTest, SoundKeepsRealTimeWhileTheGameIsPaused) {
    AudioPlayer player;
    player.SetClip(HalfSecondClip());
    // A sound timed by scaled game time would never advance at scale 0, and the helper would
    // return -1.
    Time::SetTimeScale(0);
    player.Play();
    EXPECT_EQ(FramesUntilSilent(m_Loop, player, 100), 30);
}

TEST_F(SilentAudioTest, LoopAndPitchAreReadWhenPlayStarts) {
    AudioPlayer player;
    player.SetClip(HalfSecondClip());
    player.Play();
    // Both are changed after Play and must leave the running sound alone: looping would give -1,
    // and the doubled pitch an earlier end than 30.
    player.SetLoop(true);
    player.SetPitch(2);
    EXPECT_EQ(FramesUntilSilent(m_Loop, player, 100), 30);
}

TEST_F(SilentAudioTest, VolumeAndPitchAreClamped) {
    // NaN compares false with both bounds, so comparisons alone would let it through; it has to
    // end up as 0.
    const std::pair<float, float> volumes[] = {
        {1.7f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    const std::pair<float, float> pitches[] = {
        {10, AudioPlayer::MaxPitch}, {0, AudioPlayer::MinPitch}, {1.5f, 1.5f}};
    AudioPlayer player;
    for (auto [given, kept] : volumes) {
        player.SetVolume(given);
        EXPECT_EQ(player.Volume(), kept) << given;
    }
    for (auto [given, kept] : pitches) {
        player.SetPitch(given);
        EXPECT_EQ(player.Pitch(), kept) << given;
    }
}

TEST_F(SilentAudioTest, ChangingTheClipStopsTheOldOneAndAMissingClipPlaysNothing) {
    LogCapture log;
    AudioPlayer player;
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "without a clip"), 1);

    auto clip = HalfSecondClip();
    player.SetClip(clip);
    player.Play();
    player.SetClip(clip); // the same clip: nothing changes
    EXPECT_TRUE(player.IsPlaying());
    // Another clip object with the same content: what counts is which object it is, not its bytes.
    player.SetClip(HalfSecondClip());
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SilentAudioTest, MakeReadyStepLoadsTheClipOnce) {
    auto clip = HalfSecondClip();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    clip->UnloadAudioData();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    AudioPlayer player;
    // Loading through the player is checked on the clip, which holds the load state.
    player.SetClip(clip);
    EXPECT_TRUE(player.LoadAudioData());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
}

TEST(SilentAudioLifetimeTest, PlayerAndClipOutlivingTheirLoopAreSilentNotDangling) {
    auto clip = HalfSecondClip();
    // Held by pointer outside the block, so that the player is created while the loop exists and
    // destroyed after it.
    std::unique_ptr<AudioPlayer> player;
    {
        MainLoop loop(ClockKind::Virtual);
        player = std::make_unique<AudioPlayer>();
        player->SetClip(clip);
        player->SetLoop(true);
        player->Play();
        loop.RunFrames(3);
        EXPECT_TRUE(player->IsPlaying());
    }
    EXPECT_FALSE(player->IsPlaying());
    // The end of the loop unloads the clip as well, so a later loop has to load it again.
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    // With no loop alive these calls still have to return normally and start nothing.
    player->Play();
    player->SetVolume(0.5f);
    EXPECT_FALSE(player->IsPlaying());

    // A new loop's player makes the same clip ready again.
    MainLoop next(ClockKind::Virtual);
    AudioPlayer fresh;
    fresh.SetClip(clip);
    fresh.Play();
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(SilentAudioTest, DeviceMustBeOpenedBeforePlayersExist) {
    AudioPlayer player;
    // The player needs neither a clip nor a call to Play for this; its existence is enough to make
    // OpenDevice throw.
    EXPECT_THROW(m_Loop.Service<AudioSystem>().OpenDevice(), std::logic_error);
}

TEST(AudioClipTest, MissingFileNamesThePath) {
    try {
        // FromFile itself must throw, so a wrong path shows when the clip is made and not when it
        // is first played.
        AudioClip::FromFile("no/such/dir/sound_click.mp3");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no/such/dir/sound_click.mp3"), std::string::npos);
    }
}

} // namespace
} // namespace Engine
