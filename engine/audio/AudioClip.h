#pragma once

#include "engine/audio/AudioFileInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioBackend;
class AudioClipData;

enum class AudioClipLoadType {
    DecompressOnLoad, // decoded whole into memory when made ready: short sounds, many at once
    Streaming,        // decoded while it plays, one at a time: music
};

enum class AudioDataLoadState { Unloaded, Loaded, Failed };

// A sound file held in memory, with what its header says (length, rate, channels). Its audio
// data is made ready for the current sound output by LoadAudioData, or by the first Play.
// Shared between players; main thread only.
class AudioClip {
public:
    // Throws std::runtime_error when the file cannot be read or is not a sound we know.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file,
                                               AudioClipLoadType type = AudioClipLoadType::DecompressOnLoad);
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                AudioClipLoadType type = AudioClipLoadType::DecompressOnLoad);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return m_Name; }
    AudioClipLoadType LoadType() const { return m_LoadType; }
    const AudioFileInfo& Info() const { return m_Info; }
    double Length() const { return m_Info.length; }
    std::span<const std::uint8_t> Bytes() const { return *m_Bytes; }
    // The bytes, for a backend that streams from them after the clip is gone.
    const std::shared_ptr<const std::vector<std::uint8_t>>& SharedBytes() const { return m_Bytes; }

    AudioDataLoadState LoadState() const;
    // Makes the audio data ready for the current main loop's sound output; true when it is.
    bool LoadAudioData();
    void UnloadAudioData();

    // The data made ready for `backend`, or null.
    AudioClipData* DataFor(const AudioBackend& backend) const;

private:
    friend class AudioBackend;
    AudioClip(std::string name, std::vector<std::uint8_t> bytes, AudioClipLoadType type);

    std::string m_Name;
    AudioClipLoadType m_LoadType;
    std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
    AudioFileInfo m_Info;
    std::shared_ptr<AudioClipData> m_Data;
    // The backend that could not load this clip, so that it is not retried on every play.
    std::weak_ptr<const AudioBackend> m_FailedFor;
};

} // namespace Engine
