/*
 * Plays clips through SDL_mixer. Load decodes a clip into a chunk or opens it as a music stream,
 * and a voice then plays that on a mixer channel or on the single music stream. Channels and the
 * stream are shared, so the backend records which voice owns each, and a voice checks that record
 * before it touches the mixer. Clips own their data while the backend keeps weak pointers to it,
 * so that Shutdown can free the mixer's objects before the device closes.
 */
#include "engine/audio/MixerAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/PcmResampler.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace Engine {

namespace {

// SDL_mixer is one per process; this mirrors that, it holds no state of ours.
bool g_MixerOpen = false;

// Pitched copies kept per chunk; a game that varies the pitch on every play must not grow
// memory without end.
constexpr std::size_t kMaxPitchedCopies = 8;

// MIX_MAX_VOLUME is 128, so a volume of 0.5 gives 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

// A decoded chunk or an open music stream, plus stretched copies of the chunk for pitches.
class MixerClipData final : public AudioClipData {
public:
    MixerClipData(const MixerAudioBackend& owner, std::string name, Mix_Chunk* chunk, Mix_Music* music,
                  std::shared_ptr<const std::vector<std::uint8_t>> bytes)
        : AudioClipData(owner), m_Name(std::move(name)), m_Chunk(chunk), m_Music(music),
          m_Bytes(std::move(bytes)) {}
    ~MixerClipData() override { Release(); }

    Mix_Music* Music() const { return m_Music; }

    // The chunk to play at `pitch`, stretched on first use.
    Mix_Chunk* ChunkAt(float pitch, bool deviceIsS16, int deviceChannels) {
        // Pitches are told apart in hundredths: 1.004 gives key 100 and plays the original chunk,
        // 1.256 gives key 126 and uses a copy stretched by 1.26.
        int key = static_cast<int>(std::lround(pitch * 100));
        if (key == 100 || !m_Chunk)
            return m_Chunk;
        // The stretching below works on 16-bit samples, so with another device format the chunk
        // plays unchanged.
        if (!deviceIsS16) {
            if (!m_WarnedAboutPitch)
                Log::Warning("audio clip '" + m_Name +
                             "': the device format is not 16-bit, so pitch is ignored");
            m_WarnedAboutPitch = true;
            return m_Chunk;
        }
        for (auto& copy : m_Pitched)
            if (copy.key == key)
                return copy.chunk;
        // Makes room by dropping the copy that was made first, however recently it was used.
        if (m_Pitched.size() == kMaxPitchedCopies) {
            Mix_FreeChunk(m_Pitched.front().chunk);
            m_Pitched.pop_front();
        }
        // alen counts bytes: 4096 bytes make 2048 samples, over all channels together.
        std::vector<std::int16_t> source(m_Chunk->alen / sizeof(std::int16_t));
        std::memcpy(source.data(), m_Chunk->abuf, source.size() * sizeof(std::int16_t));
        // Stretched by the rounded key, not by the exact pitch, because every pitch with this key
        // will share the copy.
        Pitched copy{key, PcmResampler::Stretch(source, deviceChannels, key / 100.0), nullptr};
        // The mixer does not copy these samples. Moving the Pitched into the deque keeps the
        // vector's buffer where it is, so the chunk's pointer stays valid.
        copy.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(copy.samples.data()),
                                       static_cast<Uint32>(copy.samples.size() * sizeof(std::int16_t)));
        if (!copy.chunk) {
            Log::Error("audio clip '" + m_Name + "': cannot make a pitched copy: " + Mix_GetError());
            // Falls back to normal pitch. The failed copy is not kept, so the next play at this
            // pitch tries again.
            return m_Chunk;
        }
        m_Pitched.push_back(std::move(copy));
        return m_Pitched.back().chunk;
    }

    // Frees the mixer's objects; freeing a chunk or music also stops it where it plays.
    void Release() {
        for (auto& copy : m_Pitched)
            Mix_FreeChunk(copy.chunk);
        // Comes after the chunks are freed, since until then a channel may still be mixing from
        // these samples.
        m_Pitched.clear();
        if (m_Chunk)
            Mix_FreeChunk(m_Chunk);
        if (m_Music)
            Mix_FreeMusic(m_Music);
        // With both null, Holds turns false and the destructor's later Release finds nothing left
        // to free.
        m_Chunk = nullptr;
        m_Music = nullptr;
    }

protected:
    bool Holds() const override { return m_Chunk || m_Music; }

private:
    struct Pitched {
        int key;
        std::vector<std::int16_t> samples; // the chunk points into these
        Mix_Chunk* chunk;
    };
    std::string m_Name;
    Mix_Chunk* m_Chunk;
    Mix_Music* m_Music;
    // Music is decoded from these while it plays.
    std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
    // In the order they were made, so the front is the next to be dropped.
    std::deque<Pitched> m_Pitched;
    bool m_WarnedAboutPitch = false;
};

// A voice uses either the music stream or one channel, never both at once. m_Music and m_Channel
// say what it last started on, which another voice may have taken over since; only the backend's
// ownership record tells whether it is still this voice's.
class MixerAudioVoice final : public AudioVoice {
public:
    explicit MixerAudioVoice(std::shared_ptr<MixerAudioBackend> backend) : m_Backend(std::move(backend)) {}
    ~MixerAudioVoice() override { Stop(); }

    void Start(const AudioClip& clip, const AudioPlayback& playback) override {
        Stop();
        // The cast holds because DataFor returns only data made for this very backend, and its
        // Load creates nothing but MixerClipData.
        auto* data = static_cast<MixerClipData*>(clip.DataFor(*m_Backend));
        if (!data)
            return;
        m_Volume = playback.volume;
        if (Mix_Music* music = data->Music()) {
            // Taking the slot makes a voice that played music before report not playing, and keeps
            // its later Stop from halting this stream. It is set before playing so that Fail can
            // give it back.
            m_Backend->m_MusicOwner = this;
            m_Music = true;
            Mix_VolumeMusic(MixerVolume(m_Volume));
            // The loop argument counts plays here but extra repeats in Mix_PlayChannel, so playing
            // once is 1 here and 0 there.
            if (Mix_PlayMusic(music, playback.loop ? -1 : 1) != 0)
                Fail(clip);
            else if (m_Backend->m_Paused)
                Mix_PauseMusic();
            return;
        }
        Mix_Chunk* chunk =
            data->ChunkAt(playback.pitch, m_Backend->m_DeviceIsS16, m_Backend->m_DeviceChannels);
        m_Channel = m_Backend->ClaimChannel(this);
        if (m_Channel < 0) {
            Fail(clip);
            return;
        }
        // Volume first, so the first mixed buffer is already at the right level.
        Mix_Volume(m_Channel, MixerVolume(m_Volume));
        if (Mix_PlayChannel(m_Channel, chunk, playback.loop ? -1 : 0) < 0)
            Fail(clip);
        else if (m_Backend->m_Paused)
            Mix_Pause(m_Channel);
    }

    void Stop() override {
        // The device is closed by now, so only the voice's own state is reset and the mixer is not
        // called.
        if (m_Backend->IsShutDown()) {
            m_Music = false;
            m_Channel = -1;
            return;
        }
        if (m_Music && m_Backend->m_MusicOwner == this) {
            Mix_HaltMusic();
            m_Backend->m_MusicOwner = nullptr;
        }
        // Once a sound has ended, its channel may have been claimed by another voice, whose sound
        // must not be halted here.
        if (m_Channel >= 0 && m_Backend->OwnsChannel(this, m_Channel)) {
            Mix_HaltChannel(m_Channel);
            m_Backend->ReleaseChannel(this, m_Channel);
        }
        m_Music = false;
        m_Channel = -1;
    }

    void SetVolume(float volume) override {
        m_Volume = volume;
        if (m_Backend->IsShutDown())
            return;
        if (m_Music && m_Backend->m_MusicOwner == this)
            Mix_VolumeMusic(MixerVolume(volume));
        else if (m_Channel >= 0 && m_Backend->OwnsChannel(this, m_Channel))
            Mix_Volume(m_Channel, MixerVolume(volume));
    }

    bool IsPlaying() const override {
        if (m_Backend->IsShutDown())
            return false;
        if (m_Music)
            return m_Backend->m_MusicOwner == this && Mix_PlayingMusic() != 0;
        // An ended sound keeps its ownership entry until the channel is claimed again or the voice
        // stops, so the mixer must be asked as well.
        return m_Channel >= 0 && m_Backend->OwnsChannel(this, m_Channel) && Mix_Playing(m_Channel) != 0;
    }

private:
    void Fail(const AudioClip& clip) {
        // Logged before Stop, whose mixer calls could replace the error text. Stop then gives back
        // the channel or the music slot.
        Log::Error("audio clip '" + clip.Name() + "': cannot play: " + Mix_GetError());
        Stop();
    }

    std::shared_ptr<MixerAudioBackend> m_Backend;
    bool m_Music = false;
    int m_Channel = -1;
    float m_Volume = 1;
};

std::shared_ptr<MixerAudioBackend> MixerAudioBackend::Open(const AudioDeviceSettings& settings) {
    if (g_MixerOpen)
        throw std::logic_error("the sound device is open already");
    return std::shared_ptr<MixerAudioBackend>(new MixerAudioBackend(settings));
}

MixerAudioBackend::MixerAudioBackend(const AudioDeviceSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
    const int decoders = MIX_INIT_MP3 | MIX_INIT_OGG | MIX_INIT_OPUS;
    // Mix_Init returns the decoders it has, which may be fewer than asked for. That is only a
    // warning, as clips in other formats still play.
    if ((Mix_Init(decoders) & decoders) != decoders)
        Log::Warning(std::string("audio: some decoders are missing, their clips will not load: ") +
                     Mix_GetError());
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, settings.channels, settings.chunkSize) != 0) {
        // Copied before the cleanup, which could change the message. The cleanup is done by hand
        // because a constructor that throws never gets its destructor run.
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the sound device: " + reason);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another format or channel count than requested, and ChunkAt
    // needs the real ones to stretch samples.
    Mix_QuerySpec(&frequency, &format, &channels);
    m_DeviceChannels = channels;
    m_DeviceIsS16 = format == AUDIO_S16SYS;
    // One owner entry per mixer channel, sized by the number the mixer reports, not the number
    // asked for.
    m_ChannelOwners.assign(static_cast<std::size_t>(Mix_AllocateChannels(settings.mixingChannels)), nullptr);
    // Both flags are set only when everything has succeeded, so a failed open can be tried again.
    m_Open = true;
    g_MixerOpen = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    Shutdown();
}

std::unique_ptr<AudioVoice> MixerAudioBackend::CreateVoice() {
    // shared_from_this needs the backend to be held by a shared pointer already, which Open sees
    // to. The voice then shares ownership, so the backend outlives it.
    return std::make_unique<MixerAudioVoice>(std::static_pointer_cast<MixerAudioBackend>(shared_from_this()));
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (!m_Open || paused == m_Paused)
        return;
    // Kept because pausing the mixer reaches only what is playing now; Start reads this to hold
    // sounds begun later.
    m_Paused = paused;
    // A paused channel or stream still counts as playing, so no voice takes itself for ended.
    if (paused) {
        // Channel -1 stands for all channels.
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudioBackend::Shutdown() {
    // Makes a second call do nothing, such as the destructor's after the owner has already shut
    // the backend down.
    if (!m_Open)
        return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and music have to be freed while the mixer is still open. Clips may live on with
    // their data, which is then no longer ready.
    for (auto& weak : m_ClipData)
        if (auto data = weak.lock())
            data->Release();
    m_ClipData.clear();
    m_ChannelOwners.clear();
    m_MusicOwner = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Open = false;
    g_MixerOpen = false;
}

std::shared_ptr<AudioClipData> MixerAudioBackend::Load(const AudioClip& clip) {
    // Each load adds an entry, so those of destroyed clips are dropped here to keep the list from
    // growing.
    std::erase_if(m_ClipData, [](const auto& weak) { return weak.expired(); });
    std::span<const std::uint8_t> bytes = clip.Bytes();
    // Reads straight from the clip's memory without a copy. A stream goes on reading there while
    // it plays, which is why the data below also takes a share of the bytes.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    // Both take ownership of `source`, also when they fail.
    if (clip.LoadType() == AudioClipLoadType::Streaming)
        music = Mix_LoadMUS_RW(source, 1);
    else
        chunk = Mix_LoadWAV_RW(source, 1);
    if (!chunk && !music) {
        Log::Error("audio clip '" + clip.Name() + "': cannot decode: " + Mix_GetError());
        return nullptr;
    }
    auto data = std::make_shared<MixerClipData>(*this, clip.Name(), chunk, music, clip.SharedBytes());
    m_ClipData.push_back(data);
    return data;
}

// Finds a channel that is not playing and records the voice as its owner, replacing a voice whose
// sound there has ended. Returns -1 when there is none, even after adding channels.
int MixerAudioBackend::ClaimChannel(const MixerAudioVoice* voice) {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // The inner call with -1 only asks for the current count, so 16 busy channels become 32.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_GroupAvailable(-1);
    }
    if (channel < 0)
        return -1;
    // Brings the table up to the mixer's channel count before indexing it, as the count may just
    // have doubled.
    m_ChannelOwners.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)), nullptr);
    m_ChannelOwners[static_cast<std::size_t>(channel)] = voice;
    return channel;
}

bool MixerAudioBackend::OwnsChannel(const MixerAudioVoice* voice, int channel) const {
    // The range check also covers the table being empty after Shutdown.
    return channel >= 0 && static_cast<std::size_t>(channel) < m_ChannelOwners.size() &&
           m_ChannelOwners[static_cast<std::size_t>(channel)] == voice;
}

void MixerAudioBackend::ReleaseChannel(const MixerAudioVoice* voice, int channel) {
    // A voice that has lost the channel must not clear the entry of its new owner.
    if (OwnsChannel(voice, channel))
        m_ChannelOwners[static_cast<std::size_t>(channel)] = nullptr;
}

} // namespace Engine
