/*
 * Plays music, ambience and sounds through players the manager owns, with sound players moving
 * between an idle and a playing list. The Play methods start coroutines that get their clip from
 * GetAudioClip and check the destruction token before they touch a player again. Volumes are
 * products of two stored levels, pushed to the players when a level changes. Awake must run before
 * music, ambience or a main or music level change, since it creates the two channel players.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"
#include "engine/task/Waits.h"
#include "engine/tween/TweenRunner.h"
#include "framework/res/AddressResTools.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace KorvoFramework::Audio {

namespace {

// 1 or more is 1, 0 or less is 0; NaN is no level at all.
std::optional<float> ClampLevel(float volume) {
    // Comparisons with NaN are false, so std::clamp could not bring it into range.
    if (std::isnan(volume))
        return std::nullopt;
    return std::clamp(volume, 0.0f, 1.0f);
}

// A level that reached the store by other means stays inside 0..1 too.
float StoredLevel(const LocalReactiveProperty::LocalFloatProperty& level) {
    // A stored NaN reads as 1, the same as a level never stored.
    return ClampLevel(level.Value()).value_or(1.0f);
}

} // namespace

AudioManager::AudioManager()
    : m_MainVolume("mainVolume", 1.0f), m_MusicVolume("musicVolume", 1.0f),
      m_SoundVolume("soundVolume", 1.0f) {}

// Defined here because the header only forward-declares AudioPlayer, and destroying a unique_ptr
// needs the complete type.
AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
    m_MusicAudioSource = std::make_unique<Engine::AudioPlayer>();
    m_AmbienceAudioSource = std::make_unique<Engine::AudioPlayer>();
}

void AudioManager::OnSingletonDestory() {
    // Ends the pending waits. The stop fade is killed as well, because its completion callback
    // holds this and a raw player pointer.
    m_Destroyed.Cancel();
    m_StopFade.Kill();
}

float AudioManager::MainVolume() const {
    return StoredLevel(m_MainVolume);
}

float AudioManager::MusicVolume() const {
    return StoredLevel(m_MusicVolume);
}

float AudioManager::SoundVolume() const {
    return StoredLevel(m_SoundVolume);
}

void AudioManager::SetMainVolume(float volume) {
    WriteLevel(m_MainVolume, volume, &AudioManager::ChangeMainVolume);
}

void AudioManager::SetMusicVolume(float volume) {
    WriteLevel(m_MusicVolume, volume, &AudioManager::ChangeMusicVolume);
}

void AudioManager::SetSoundVolume(float volume) {
    WriteLevel(m_SoundVolume, volume, &AudioManager::ChangeSoundVolume);
}

void AudioManager::WriteLevel(LocalReactiveProperty::LocalFloatProperty& level, float volume,
                              void (AudioManager::*apply)(float)) {
    // The apply method gets the clamped level as an argument because the store still holds the old
    // one when it runs.
    std::optional<float> clamped = ClampLevel(volume);
    if (!clamped) {
        Engine::Log::Warning("AudioManager: " + level.Key() + " is not set to a level that is not a number");
        return;
    }
    (this->*apply)(*clamped);
    level.SetValue(*clamped);
}

void AudioManager::SetLevel(PlayerList& players, float volume) {
    for (auto& player : players)
        player->SetVolume(volume);
}

void AudioManager::ChangeMainVolume(float volume) {
    m_MusicAudioSource->SetVolume(MusicVolume() * volume);
    m_AmbienceAudioSource->SetVolume(MusicVolume() * volume);
    SetLevel(m_UnusedSoundAudioSourceList, SoundVolume() * volume);
    SetLevel(m_UsedSoundAudioSourceList, SoundVolume() * volume);
}

void AudioManager::ChangeMusicVolume(float volume) {
    m_MusicAudioSource->SetVolume(MainVolume() * volume);
    m_AmbienceAudioSource->SetVolume(MainVolume() * volume);
}

void AudioManager::ChangeSoundVolume(float volume) {
    SetLevel(m_UnusedSoundAudioSourceList, MainVolume() * volume);
    SetLevel(m_UsedSoundAudioSourceList, MainVolume() * volume);
}

Engine::Tween AudioManager::FadeMusic(float to, double seconds) {
    return Engine::TweenRunner::Current()
        .To(
            *this, [](const AudioManager& audio) { return audio.m_MusicAudioSource->Volume(); },
            [](AudioManager& audio, float volume) { audio.m_MusicAudioSource->SetVolume(volume); }, to,
            seconds)
        .SetTimeKind(Engine::TimeKind::Unscaled);
}

Engine::Task<void> AudioManager::FadeMusicAndWait(float to, double seconds) {
    Engine::Tween fade = FadeMusic(to, seconds);
    // The predicate holds its own copy of the tween handle and asks the tween itself, so the wait
    // follows the fade rather than a separate timer.
    std::function<bool()> faded = [fade] { return !fade.IsActive(); };
    co_await Engine::WaitUntil(std::move(faded), m_Destroyed.Token());
}

void AudioManager::PlayMusic(std::string address, bool loop) {
    PlayMusicAsync(std::move(address), loop).Forget();
}

Engine::Task<void> AudioManager::PlayMusicAsync(std::string address, bool loop) {
    // Kept in the coroutine, so the check after an await does not have to read a member of a
    // manager that may be gone.
    Engine::CancellationToken alive = m_Destroyed.Token();
    if (playingMusic == address) {
        // Killed first, or a stop still fading would halt the restarted track when it completes.
        m_StopFade.Kill();
        m_MusicAudioSource->Play();
        m_MusicAudioSource->SetVolume(MusicLevel());
        co_return;
    }
    // The load begins only after the fade, so the clip is swapped while the old track is silent.
    co_await FadeMusicAndWait(0.0f, MusicFadeSeconds);
    std::shared_ptr<Engine::AudioClip> clip = co_await GetAudioClip(address);
    alive.ThrowIfCancellationRequested();
    m_MusicAudioSource->SetClip(clip);
    if (clip) {
        // StopMusic may have been called during the fade or the load; its completion would stop
        // the new track.
        m_StopFade.Kill();
        clip->LoadAudioData();
        m_MusicAudioSource->SetLoop(loop);
        m_MusicAudioSource->SetVolume(MusicLevel());
        m_MusicAudioSource->Play();
        playingMusic = address;
    }
    // From silence, also when nothing plays: the fade's start is put in place now rather than
    // on its first step, so the new track never sounds at full level for a frame.
    m_MusicAudioSource->SetVolume(0.0f);
    FadeMusic(MusicLevel(), MusicFadeSeconds);
}

void AudioManager::StopMusic() {
    // Ends an earlier stop fade, so that repeated calls leave one completion callback.
    m_StopFade.Kill();
    Engine::AudioPlayer* music = m_MusicAudioSource.get();
    m_StopFade = FadeMusic(0.0f, MusicFadeSeconds).OnComplete([this, music] {
        music->Stop();
        // Back to the normal level once stopped, so the player does not stay at 0. The level is
        // read at this moment and so includes changes made during the fade.
        music->SetVolume(MusicLevel());
    });
}

void AudioManager::PlayAmbience(std::string address) {
    PlayAmbienceAsync(std::move(address)).Forget();
}

Engine::Task<void> AudioManager::PlayAmbienceAsync(std::string address) {
    Engine::CancellationToken alive = m_Destroyed.Token();
    // With main at 1 and music at 0.5, the music sinks from 0.5 to 0.2 in a quarter of a second,
    // and only then is the clip requested.
    co_await FadeMusicAndWait(MusicLevel() * DuckFactor, DuckSeconds);
    std::shared_ptr<Engine::AudioClip> clip = co_await GetAudioClip(address);
    alive.ThrowIfCancellationRequested();
    m_AmbienceAudioSource->SetClip(clip);
    if (!clip) {
        // Nothing will play, so the music is raised again here instead of by
        // RaiseMusicAfterAmbience.
        FadeMusic(MusicLevel(), MusicFadeSeconds);
        co_return;
    }
    clip->LoadAudioData();
    m_AmbienceAudioSource->SetLoop(false);
    m_AmbienceAudioSource->SetVolume(MusicLevel());
    m_AmbienceAudioSource->Play();
    // Must follow Play: the wait inside ends as soon as the player is not playing. It is not
    // awaited, so this task finishes when the clip starts, not when it ends.
    RaiseMusicAfterAmbience().Forget();
}

Engine::Task<void> AudioManager::RaiseMusicAfterAmbience() {
    Engine::AudioPlayer* ambience = m_AmbienceAudioSource.get();
    std::function<bool()> playing = [ambience] { return ambience->IsPlaying(); };
    co_await Engine::WaitWhile(std::move(playing), m_Destroyed.Token());
    FadeMusic(MusicLevel(), MusicFadeSeconds);
}

void AudioManager::PlaySound(std::string address) {
    PlaySoundAsync(std::move(address)).Forget();
}

Engine::Task<void> AudioManager::PlaySoundAsync(std::string address) {
    // Only SoundVolume is tested; with MainVolume at 0 the sound still loads and plays silently.
    if (SoundVolume() == 0.0f)
        co_return;
    Engine::CancellationToken alive = m_Destroyed.Token();
    std::shared_ptr<Engine::AudioClip> clip = co_await GetAudioClip(address);
    alive.ThrowIfCancellationRequested();
    if (!clip)
        co_return;
    Engine::AudioPlayer* player = nullptr;
    if (!m_UnusedSoundAudioSourceList.empty()) {
        player = UnusedToUsed();
    } else {
        // The idle list is empty here, so this adds one idle player and the next line moves it to
        // the playing list. Only a new player needs its volume and loop flag set.
        AddAudioSource();
        player = UnusedToUsed();
        player->SetVolume(SoundLevel());
        player->SetLoop(false);
    }
    player->SetClip(clip);
    clip->LoadAudioData();
    // UsedSoundSources exposes the players, so a reused one may carry another pitch.
    player->SetPitch(1.0f);
    player->Play();
    ReleaseWhenSilent(player).Forget();
}

// The raw pointer survives moves between the lists, since they pass the unique_ptr along and leave
// the player where it is.
Engine::Task<void> AudioManager::ReleaseWhenSilent(Engine::AudioPlayer* player) {
    std::function<bool()> playing = [player] { return player->IsPlaying(); };
    co_await Engine::WaitWhile(std::move(playing), m_Destroyed.Token());
    UsedToUnused(player);
}

Engine::Task<std::shared_ptr<Engine::AudioClip>> AudioManager::GetAudioClip(std::string address) {
    // A null clip is cached as well, so an address that held nothing is not loaded again. A load
    // that throws leaves no entry, and the next call tries again.
    if (auto found = m_AudioCaches.find(address); found != m_AudioCaches.end())
        co_return found->second.clip;
    Engine::CancellationToken alive = m_Destroyed.Token();
    Engine::Task<std::shared_ptr<Engine::AudioClip>> load =
        Res::AddressResTools::LoadAsset<Engine::AudioClip>(address);
    std::shared_ptr<Engine::AudioClip> clip = co_await load;
    alive.ThrowIfCancellationRequested();
    // Two loads of one address may overlap: the first to finish is the one kept.
    auto [entry, added] = m_AudioCaches.try_emplace(address, AudioInfo{address, std::move(clip)});
    // Returns the entry's clip, not the local one, which has been moved from even when an earlier
    // load's entry was kept.
    co_return entry->second.clip;
}

Engine::AudioPlayer* AudioManager::AddAudioSource() {
    if (!m_UnusedSoundAudioSourceList.empty())
        return UnusedToUsed();
    m_UnusedSoundAudioSourceList.push_back(std::make_unique<Engine::AudioPlayer>());
    return m_UnusedSoundAudioSourceList.back().get();
}

Engine::AudioPlayer* AudioManager::UnusedToUsed() {
    if (m_UnusedSoundAudioSourceList.empty())
        return nullptr;
    // Released players are appended at the back, so the front has been idle longest. The erase
    // below removes the null slot the move leaves.
    m_UsedSoundAudioSourceList.push_back(std::move(m_UnusedSoundAudioSourceList.front()));
    m_UnusedSoundAudioSourceList.erase(m_UnusedSoundAudioSourceList.begin());
    return m_UsedSoundAudioSourceList.back().get();
}

void AudioManager::UsedToUnused(Engine::AudioPlayer* player) {
    auto found = std::find_if(m_UsedSoundAudioSourceList.begin(), m_UsedSoundAudioSourceList.end(),
                              [player](const auto& used) { return used.get() == player; });
    if (found == m_UsedSoundAudioSourceList.end())
        return;
    // Ownership passes to a local before the slot is erased. If three are already idle, the local
    // destroys the player on return: when five sounds end with none idle, three are kept and two
    // destroyed. A pointer not in the playing list is ignored.
    std::unique_ptr<Engine::AudioPlayer> released = std::move(*found);
    m_UsedSoundAudioSourceList.erase(found);
    if (m_UnusedSoundAudioSourceList.size() < poolCount)
        m_UnusedSoundAudioSourceList.push_back(std::move(released));
}

} // namespace KorvoFramework::Audio
