/*
 * Exercises the audio manager against a silent backend on a virtual clock: stored levels, pooled
 * sound players, music fades, ambience and clip loading. Tests often load clips first with
 * Preload, so that playback starts without waiting, then run a counted number of frames and read
 * volumes, clips and player counts. Frame counts assume 60 frames a second, so half a second is 30
 * frames. Levels multiply: a sound plays at main times sound level, music and ambience at main
 * times music level.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/MainLoop.h"
#include "engine/scene/Instantiate.h"
#include "engine/storage/DeviceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace KorvoFramework::Audio {
namespace {

const std::string Click = "Game/Audios/sound_click.mp3";
const std::string Boom = "Game/Audios/sound_boom.mp3";
const std::string Success = "Game/Audios/sound_success.mp3";
const std::string Music = "Game/Audios/music_bg.mp3";

class AudioManagerTest : public ::testing::Test {
protected:
    // The first call in a test makes the manager, which reads its stored levels then. Anything it
    // should find in the store has to be written before this.
    AudioManager& Manager() { return *AudioManager::Instance(); }

    // Loads the clip before the test so that playing it starts in the same frame.
    std::shared_ptr<Engine::AudioClip> Preload(const std::string& address) {
        // GetResult is read after at most ten frames, by which time the load is expected to be
        // complete. The clip then stays in the manager's cache, so callers may drop the returned
        // pointer.
        Engine::Task<std::shared_ptr<Engine::AudioClip>> load = Manager().GetAudioClip(address);
        m_Loop.RunUntil([&] { return load.IsCompleted(); }, 10);
        return load.GetResult();
    }

    // Rounds up so that a last partial frame counts: 0.51 seconds is 30.6 frames and gives 31.
    static int FramesOf(const Engine::AudioClip& clip) {
        return static_cast<int>(std::ceil(clip.Length() * 60));
    }

    // Counts the voices the backend holds, which shows whether players were really made or
    // released. The cast is unchecked and holds only while the loop's backend is a
    // NullAudioBackend.
    int VoiceCount() {
        auto& backend =
            static_cast<Engine::NullAudioBackend&>(*m_Loop.Service<Engine::AudioSystem>().Backend());
        return backend.VoiceCount();
    }

    Engine::MainLoop m_Loop{Engine::ClockKind::Virtual};
};

TEST_F(AudioManagerTest, LevelsClampStoreAndReachEveryPlayer) {
    struct Case {
        float written;
        float stored;
    };
    // Values above and below the range, one inside it, and both ends.
    const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    auto& store = m_Loop.Service<Engine::DeviceStore>();
    AudioManager& audio = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "written " << c.written);
        // From a level that no case stores, so that every write has something to change.
        audio.SetMainVolume(0.5f);
        audio.SetSoundVolume(0.5f);
        audio.SetMusicVolume(0.5f);

        audio.SetMusicVolume(c.written);
        EXPECT_FLOAT_EQ(audio.MusicVolume(), c.stored);
        EXPECT_FLOAT_EQ(store.GetFloat("musicVolume", -1), c.stored);
        // The main level is still 0.5 here, so a written 0.3 gives 0.15.
        EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.5f * c.stored);
        // Ambience has no level of its own and follows the music level.
        EXPECT_FLOAT_EQ(audio.AmbienceSource().Volume(), 0.5f * c.stored);

        audio.SetSoundVolume(c.written);
        EXPECT_FLOAT_EQ(store.GetFloat("soundVolume", -1), c.stored);
        audio.SetMainVolume(c.written);
        EXPECT_FLOAT_EQ(store.GetFloat("mainVolume", -1), c.stored);
        // The main level multiplies the others.
        EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), c.stored * c.stored);
    }
    // Not a number changes nothing.
    audio.SetMusicVolume(0.6f);
    // NaN fails every ordered comparison, so limiting a value to 0..1 need not catch it. The 0.6
    // written just before must survive.
    audio.SetMusicVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(store.GetFloat("musicVolume", -1), 0.6f);
}

TEST_F(AudioManagerTest, StoredLevelsAreReadWhenTheManagerIsMadeAndDefaultToOne) {
    auto& store = m_Loop.Service<Engine::DeviceStore>();
    // Both levels go into the store before Manager() is first called, since they are read when it
    // is made.
    store.SetFloat("musicVolume", 0.25f);
    store.SetFloat("soundVolume", 7.0f); // written by other means: still read as a level
    // Nothing was stored for the main level, so it takes the default.
    EXPECT_FLOAT_EQ(Manager().MainVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Manager().MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(Manager().SoundVolume(), 1.0f);
}

TEST_F(AudioManagerTest, SoundVolumeZeroLoadsAndPlaysNothingAndHalfPlaysAtHalfTheMain) {
    AudioManager& audio = Manager();
    audio.SetSoundVolume(0.0f);
    audio.PlaySound(Click);
    // Gives a load time to finish, so an empty cache means that none was started.
    m_Loop.RunFrames(5);
    EXPECT_FALSE(audio.IsCached(Click));
    EXPECT_EQ(audio.UsedSoundSourceCount() + audio.UnusedSoundSourceCount(), 0u);

    audio.SetMainVolume(0.8f);
    audio.SetSoundVolume(0.5f);
    audio.PlaySound(Click);
    // The clip was not loaded earlier, so the player appears some frames after the call.
    m_Loop.RunUntil([&] { return audio.UsedSoundSourceCount() == 1; }, 10);
    ASSERT_EQ(audio.UsedSoundSourceCount(), 1u);
    const Engine::AudioPlayer& player = *audio.UsedSoundSources().front();
    EXPECT_TRUE(player.IsPlaying());
    // 0.8 × 0.5, the main level times the sound level.
    EXPECT_FLOAT_EQ(player.Volume(), 0.4f);
    EXPECT_FALSE(player.Loop());
}

TEST_F(AudioManagerTest, FiveOverlappingClicksMakeFivePlayersAndKeepThreeIdle) {
    AudioManager& audio = Manager();
    auto clip = Preload(Click);
    ASSERT_TRUE(clip);
    const int voicesBefore = VoiceCount(); // the music and ambience channels
    // The clip is cached, so all five start inside these calls and no frame is needed before
    // counting.
    for (int i = 0; i < 5; ++i)
        audio.PlaySound(Click);
    EXPECT_EQ(audio.UsedSoundSourceCount(), 5u);
    EXPECT_EQ(audio.UnusedSoundSourceCount(), 0u);
    EXPECT_EQ(VoiceCount(), voicesBefore + 5);

    // The two extra frames leave room for the ended players to be collected.
    m_Loop.RunFrames(FramesOf(*clip) + 2);
    EXPECT_EQ(audio.UsedSoundSourceCount(), 0u);
    EXPECT_EQ(audio.UnusedSoundSourceCount(), AudioManager::poolCount);
    // Three players stay idle and keep their voices; the other two are gone and their voices are
    // released.
    EXPECT_EQ(VoiceCount(), voicesBefore + 3);

    // The idle players serve the next sounds, oldest first, with no new player made.
    audio.PlaySound(Click);
    audio.PlaySound(Click);
    EXPECT_EQ(audio.UsedSoundSourceCount(), 2u);
    EXPECT_EQ(audio.UnusedSoundSourceCount(), 1u);
    // Two in use and one idle are the same three voices as before.
    EXPECT_EQ(VoiceCount(), voicesBefore + 3);
}

TEST_F(AudioManagerTest, LevelChangesReachPlayingAndIdleSounds) {
    AudioManager& audio = Manager();
    auto click = Preload(Click);
    auto success = Preload(Success);
    // The test needs one sound to end while the other still plays, so the lengths are checked
    // first.
    ASSERT_GT(success->Length(), click->Length());
    audio.PlaySound(Success);
    audio.PlaySound(Click);
    m_Loop.RunFrames(FramesOf(*click) + 2); // the click's player is idle, the fanfare plays on
    ASSERT_EQ(audio.UsedSoundSourceCount(), 1u);
    ASSERT_EQ(audio.UnusedSoundSourceCount(), 1u);

    // What the settings page's sound switch does.
    audio.SetSoundVolume(0.0f);
    audio.SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(audio.UsedSoundSources().front()->Volume(), 0.0f);
    audio.SetSoundVolume(1.0f);
    audio.SetMainVolume(0.5f);
    // Sound level 1 times main level 0.5, applied to a sound that is already playing.
    EXPECT_FLOAT_EQ(audio.UsedSoundSources().front()->Volume(), 0.5f);
    // The music level is still 0, so raising the other levels leaves it silent.
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.0f);

    // The idle player kept its level: the next sound plays at it.
    audio.PlaySound(Click);
    ASSERT_EQ(audio.UsedSoundSourceCount(), 2u);
    // The newest sound is at the back; it uses the player that was idle while the levels changed.
    EXPECT_FLOAT_EQ(audio.UsedSoundSources().back()->Volume(), 0.5f);
}

// The music player's volume and clip on each of `frames` frames.
struct MusicFrame {
    float volume;
    // Used just to compare identity; it does not keep the clip alive, the test's own shared
    // pointers do.
    const Engine::AudioClip* clip;
};

// Runs the frame before sampling, so entry 0 is the state after one frame and the state at the
// call itself is not recorded.
std::vector<MusicFrame> RecordMusic(Engine::MainLoop& loop, const AudioManager& audio, int frames) {
    std::vector<MusicFrame> seen;
    for (int i = 0; i < frames; ++i) {
        loop.RunFrame();
        seen.push_back({audio.MusicSource().Volume(), audio.MusicSource().Clip().get()});
    }
    return seen;
}

TEST_F(AudioManagerTest, TheSameMusicRestartsAtOnceAndAnotherFadesOutAndIn) {
    AudioManager& audio = Manager();
    audio.SetMusicVolume(0.8f);
    auto music = Preload(Music);
    auto fanfare = Preload(Success);
    audio.PlayMusic(Music, true);
    // A change of music takes half a second down and half a second up, 60 frames in all; ten more
    // make sure it has settled.
    m_Loop.RunFrames(70);
    ASSERT_EQ(audio.MusicSource().Clip(), music);
    ASSERT_TRUE(audio.MusicSource().IsPlaying());
    ASSERT_TRUE(audio.MusicSource().Loop());
    ASSERT_FLOAT_EQ(audio.MusicSource().Volume(), 0.8f);

    // The same address: no fade at all.
    audio.PlayMusic(Music, false);
    for (const MusicFrame& frame : RecordMusic(m_Loop, audio, 40)) {
        EXPECT_FLOAT_EQ(frame.volume, 0.8f);
        EXPECT_EQ(frame.clip, music.get());
    }
    EXPECT_TRUE(audio.MusicSource().Loop()); // the loop setting stays as it was

    // Another address: half a second down on the old clip, then half a second up on the new.
    audio.PlayMusic(Success, false);
    // Long enough for the checks below, which read up to entry switched + 30, at most 61.
    std::vector<MusicFrame> seen = RecordMusic(m_Loop, audio, 80);
    int switched = 0;
    // Finds the first frame on the new clip. The bound is tested first, so the index never runs
    // past the recording when the clip does not change.
    while (switched < 80 && seen[switched].clip == music.get())
        ++switched;
    // Half a second is 30 frames; one more is allowed for the frame on which the switch happens.
    ASSERT_GE(switched, 30);
    ASSERT_LE(switched, 31);
    for (int i = 1; i < switched; ++i)
        EXPECT_LT(seen[i].volume, seen[i - 1].volume) << "frame " << i;
    // The old clip has to be silent before it is replaced, or the change would be heard as a cut.
    EXPECT_FLOAT_EQ(seen[switched - 1].volume, 0.0f);
    for (int i = switched; i < switched + 30; ++i) {
        EXPECT_EQ(seen[i].clip, fanfare.get());
        EXPECT_LT(seen[i].volume, 0.8f) << "frame " << i;
    }
    // The fade in reaches the full level 30 frames after the switch, and not earlier.
    EXPECT_FLOAT_EQ(seen[switched + 30].volume, 0.8f);
    EXPECT_EQ(audio.PlayingMusic(), Success);
    // For a new address the loop argument does apply.
    EXPECT_FALSE(audio.MusicSource().Loop());
}

TEST_F(AudioManagerTest, StopMusicFadesOutAndTheSameAddressStartsAgainWithoutFading) {
    AudioManager& audio = Manager();
    Preload(Music);
    audio.PlayMusic(Music, true);
    m_Loop.RunFrames(70);
    audio.StopMusic();
    // Halfway through the half second fade, so the volume lies strictly between its ends.
    m_Loop.RunFrames(15);
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
    EXPECT_GT(audio.MusicSource().Volume(), 0.0f);
    EXPECT_LT(audio.MusicSource().Volume(), 1.0f);
    // 31 frames in total, just past the end of the fade.
    m_Loop.RunFrames(16);
    EXPECT_FALSE(audio.MusicSource().IsPlaying());
    // The level comes back once the player has stopped; otherwise the next start, which has no
    // fade in, would be silent.
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 1.0f);

    audio.PlayMusic(Music, true);
    // Checked with no frame in between, so the start has to happen within the call.
    EXPECT_TRUE(audio.MusicSource().IsPlaying());

    // Started again halfway through a stop, the music is not cut off when that fade ends.
    audio.StopMusic();
    m_Loop.RunFrames(10);
    audio.PlayMusic(Music, true);
    // The interrupted fade had about 20 frames left. Running 40 goes past the point where it would
    // have stopped the player.
    m_Loop.RunFrames(40);
    EXPECT_TRUE(audio.MusicSource().IsPlaying());
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 1.0f);
}

TEST_F(AudioManagerTest, AmbienceLowersTheMusicWhileItPlays) {
    AudioManager& audio = Manager();
    audio.SetMusicVolume(0.5f);
    Preload(Music);
    auto boom = Preload(Boom);
    audio.PlayMusic(Music, true);
    m_Loop.RunFrames(70);

    audio.PlayAmbience(Boom);
    m_Loop.RunFrames(15); // a quarter second down to 0.4 of the level
    // The ambience waits until the music has been lowered, so after 15 frames it has not started
    // yet.
    EXPECT_FALSE(audio.AmbienceSource().IsPlaying());
    m_Loop.RunFrame();
    // 0.4 of the music level of 0.5.
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.2f);
    EXPECT_TRUE(audio.AmbienceSource().IsPlaying());
    EXPECT_EQ(audio.AmbienceSource().Clip(), boom);
    // The lowering applies to the music alone; the ambience plays at the full music level.
    EXPECT_FLOAT_EQ(audio.AmbienceSource().Volume(), 0.5f);
    EXPECT_FALSE(audio.AmbienceSource().Loop());

    // Ends shortly before the clip does, while the music must still be low.
    m_Loop.RunFrames(FramesOf(*boom) - 2);
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.2f);
    // Enough for the clip to end and the music to climb back to its level.
    m_Loop.RunFrames(40);
    EXPECT_FALSE(audio.AmbienceSource().IsPlaying());
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 0.5f);
}

TEST_F(AudioManagerTest, MissingClipsStaySilentAndAreLoadedOnce) {
    AudioManager& audio = Manager();
    const std::string missing = "Game/Audios/no_such_sound.mp3";
    audio.PlaySound(missing);
    audio.PlayMusic(missing, true);
    // Covers a full fade out and in, so the volume check at the end sees a finished fade.
    m_Loop.RunFrames(70);
    // A failed load is remembered too, so the same address is not loaded again on the next
    // request.
    EXPECT_TRUE(audio.IsCached(missing));
    // No player is made for a sound that has no clip.
    EXPECT_EQ(audio.UsedSoundSourceCount() + audio.UnusedSoundSourceCount(), 0u);
    EXPECT_FALSE(audio.MusicSource().IsPlaying());
    EXPECT_FALSE(audio.PlayingMusic().has_value());
    // The fade in ran all the same.
    EXPECT_FLOAT_EQ(audio.MusicSource().Volume(), 1.0f);
}

TEST_F(AudioManagerTest, OverlappingLoadsOfOneAddressShareTheFirstClip) {
    AudioManager& audio = Manager();
    Engine::Task<std::shared_ptr<Engine::AudioClip>> first = audio.GetAudioClip(Click);
    // Asked for before the first load has completed, with no frame run in between.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> second = audio.GetAudioClip(Click);
    m_Loop.RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10);
    auto a = first.GetResult();
    auto b = second.GetResult();
    ASSERT_TRUE(a);
    // Both requests yield the same object, not two copies of the clip.
    EXPECT_EQ(a, b);
    Engine::Task<std::shared_ptr<Engine::AudioClip>> cached = audio.GetAudioClip(Click);
    ASSERT_TRUE(cached.IsCompleted()); // no frame to wait for a cached clip
    EXPECT_EQ(cached.GetResult(), a);
}

TEST_F(AudioManagerTest, DestroyingTheManagerMidwayEndsItsRoutinesQuietly) {
    AudioManager& audio = Manager();
    Preload(Click);
    // The music and the ambience are not preloaded, so after three frames their routines are still
    // under way when the manager goes. The preloaded click is in use at that point.
    audio.PlayMusic(Music, true);
    audio.PlaySound(Click);
    audio.PlayAmbience(Boom);
    m_Loop.RunFrames(3);
    Engine::Destroy(audio.GetGameObject());
    // Two seconds, long enough for any waiting load or fade to resume and touch the destroyed
    // manager if it were not ended.
    m_Loop.RunFrames(120);
    // After its destruction Instance() gives null and does not make a new manager.
    EXPECT_EQ(AudioManager::Instance(), nullptr);
}

} // namespace
} // namespace KorvoFramework::Audio
