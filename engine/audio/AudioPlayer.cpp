/*
 * Drives one backend voice for one clip. The setters keep values in range, and Play makes the clip
 * ready, copies the settings into an AudioPlayback and hands both to the voice. Only the volume is
 * also passed on to a voice that is already playing.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"

#include <algorithm>

namespace Engine {

AudioPlayer::AudioPlayer() : AudioPlayer(MainLoop::Get().Service<AudioSystem>()) {}

// The voice is created from m_Backend, which must therefore stay declared before m_Voice.
AudioPlayer::AudioPlayer(AudioSystem& system)
    : m_Backend(system.Backend()), m_Voice(m_Backend->CreateVoice()) {}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_Clip)
        return;
    m_Voice->Stop();
    m_Clip = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    // Written as a negated test so that NaN lands on 0, not inside the range.
    m_Volume = !(volume > 0) ? 0.0f : std::min(volume, 1.0f);
    m_Voice->SetVolume(m_Volume);
}

void AudioPlayer::SetPitch(float pitch) {
    // 0.1 becomes 0.25 and 9 becomes 4; NaN fails the comparison and becomes MinPitch.
    m_Pitch = !(pitch > MinPitch) ? MinPitch : std::min(pitch, MaxPitch);
}

bool AudioPlayer::LoadAudioData() {
    return m_Clip && m_Backend->LoadAudioData(*m_Clip);
}

void AudioPlayer::Play() {
    if (!m_Clip) {
        Log::Warning("AudioPlayer.Play without a clip");
        return;
    }
    if (!LoadAudioData())
        return;
    AudioPlayback playback{m_Volume, m_Loop, m_Pitch};
    if (m_Clip->LoadType() == AudioClipLoadType::Streaming && m_Pitch != 1) {
        Log::Warning("audio clip '" + m_Clip->Name() + "': a streaming clip plays at pitch 1");
        // Changes only this playback; m_Pitch stays and applies again to a clip that is not
        // streaming.
        playback.pitch = 1;
    }
    m_Voice->Start(*m_Clip, playback);
}

void AudioPlayer::Stop() {
    m_Voice->Stop();
}

bool AudioPlayer::IsPlaying() const {
    return m_Voice->IsPlaying();
}

} // namespace Engine
