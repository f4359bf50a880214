#pragma once

#include "engine/task/CancellationTokenSource.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "framework/core/SceneSingleton.h"
#include "framework/reactive/LocalFloatProperty.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class AudioClip;
class AudioPlayer;
} // namespace Engine

namespace KorvoFramework::Audio {

// The game's music, ambience and sound effects: clips loaded by address and kept for good, a
// music channel with half-second fades, an ambience channel that ducks the music while it
// plays, and a pool of sound players (up to poolCount kept idle). Three stored levels scale
// everything: music and ambience play at MainVolume × MusicVolume, sounds at
// MainVolume × SoundVolume. A persistent scene singleton; main thread only.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    struct AudioInfo {
        std::string path;
        std::shared_ptr<Engine::AudioClip> clip; // null when the address held nothing
    };

    // The most idle sound players kept; one released beyond that is destroyed.
    static constexpr std::size_t poolCount = 3;
    // The music and ambience fades, in seconds of real time: a paused game still switches tracks.
    static constexpr double MusicFadeSeconds = 0.5;
    static constexpr double DuckSeconds = 0.25;
    static constexpr float DuckFactor = 0.4f;

    AudioManager();
    ~AudioManager() override;

    // The stored levels, 0..1, 1 when never stored. Writing clamps, applies the level to every
    // player at once (playing sounds included) and stores it.
    float MainVolume() const;
    void SetMainVolume(float volume);
    float MusicVolume() const;
    void SetMusicVolume(float volume);
    float SoundVolume() const;
    void SetSoundVolume(float volume);

    // Apply a level to the players without storing it.
    void ChangeMainVolume(float volume);
    void ChangeMusicVolume(float volume);
    void ChangeSoundVolume(float volume);

    // Starts the music at `address`: the same address again just restarts it at full level;
    // another fades the current one out, switches, and fades in.
    void PlayMusic(std::string address, bool loop);
    Engine::Task<void> PlayMusicAsync(std::string address, bool loop);
    // Fades the music out and stops it; the address is kept, so playing it again restarts it.
    void StopMusic();

    // Plays a one-shot clip on the ambience channel with the music lowered to DuckFactor of its
    // level until it ends.
    void PlayAmbience(std::string address);
    Engine::Task<void> PlayAmbienceAsync(std::string address);

    // Plays a sound on a pooled player; nothing at all (not even the load) when SoundVolume is 0.
    void PlaySound(std::string address);
    Engine::Task<void> PlaySoundAsync(std::string address);

    // The clip at `address`, loaded once and cached for good (null when the address holds none).
    // A load that fails fails the task.
    Engine::Task<std::shared_ptr<Engine::AudioClip>> GetAudioClip(std::string address);

    // The sound player pool. AddAudioSource hands out an idle player as UnusedToUsed does, or
    // makes a new idle one; UnusedToUsed moves the oldest idle player to the playing list;
    // UsedToUnused moves a player back, or destroys it when poolCount are already idle.
    Engine::AudioPlayer* AddAudioSource();
    Engine::AudioPlayer* UnusedToUsed();
    void UsedToUnused(Engine::AudioPlayer* player);

    // What tests and tools look at.
    const Engine::AudioPlayer& MusicSource() const { return *m_MusicAudioSource; }
    const Engine::AudioPlayer& AmbienceSource() const { return *m_AmbienceAudioSource; }
    std::size_t UnusedSoundSourceCount() const { return m_UnusedSoundAudioSourceList.size(); }
    std::size_t UsedSoundSourceCount() const { return m_UsedSoundAudioSourceList.size(); }
    const std::vector<std::unique_ptr<Engine::AudioPlayer>>& UsedSoundSources() const {
        return m_UsedSoundAudioSourceList;
    }
    bool IsCached(const std::string& address) const { return m_AudioCaches.contains(address); }
    const std::optional<std::string>& PlayingMusic() const { return playingMusic; }

protected:
    void Awake() override;
    void OnSingletonDestory() override;

private:
    using PlayerList = std::vector<std::unique_ptr<Engine::AudioPlayer>>;

    float MusicLevel() const { return MainVolume() * MusicVolume(); }
    float SoundLevel() const { return MainVolume() * SoundVolume(); }
    void WriteLevel(LocalReactiveProperty::LocalFloatProperty& level, float volume,
                    void (AudioManager::*apply)(float));
    static void SetLevel(PlayerList& players, float volume);
    // A fade of the music player's volume from where it stands to `to`.
    Engine::Tween FadeMusic(float to, double seconds);
    Engine::Task<void> FadeMusicAndWait(float to, double seconds);
    Engine::Task<void> RaiseMusicAfterAmbience();
    Engine::Task<void> ReleaseWhenSilent(Engine::AudioPlayer* player);

    std::unordered_map<std::string, AudioInfo> m_AudioCaches;
    std::unique_ptr<Engine::AudioPlayer> m_MusicAudioSource;
    std::unique_ptr<Engine::AudioPlayer> m_AmbienceAudioSource;
    PlayerList m_UnusedSoundAudioSourceList;
    PlayerList m_UsedSoundAudioSourceList;
    std::optional<std::string> playingMusic;
    // The fade that ends StopMusic, killed when music starts again before it ends.
    Engine::Tween m_StopFade;
    LocalReactiveProperty::LocalFloatProperty m_MainVolume;
    LocalReactiveProperty::LocalFloatProperty m_MusicVolume;
    LocalReactiveProperty::LocalFloatProperty m_SoundVolume;
    // Cancelled when the manager goes: every wait of its routines takes this token, so none of
    // them resumes on a dead manager.
    Engine::CancellationTokenSource m_Destroyed;
};

} // namespace KorvoFramework::Audio
