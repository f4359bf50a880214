/*
 * Keeps a sound file's bytes together with its parsed header and the data a backend has made
 * ready. Both factories end in the private constructor, so a clip exists only once its header has
 * been read. Loading goes through the current main loop's backend, which writes its result or its
 * failure back into the clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MainLoop.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Engine {

// The header is parsed from m_Bytes and m_Name, not from the moved-from arguments; this relies on
// both being declared before m_Info.
AudioClip::AudioClip(std::string name, std::vector<std::uint8_t> bytes, AudioClipLoadType type)
    : m_Name(std::move(name)), m_LoadType(type),
      m_Bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))),
      m_Info(AudioFileInfo::Read(*m_Bytes, m_Name)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file, AudioClipLoadType type) {
    // Checked here: the mixer's own message for a missing file says nothing about the file.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("audio clip '" + file.string() + "': cannot open the file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("audio clip '" + file.string() + "': read error");
    return FromBytes(file.string(), std::move(bytes), type);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<std::uint8_t> bytes,
                                                AudioClipLoadType type) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(bytes), type));
}

// Not tied to the current backend: data or a failure from any backend that still exists counts
// here, while DataFor asks about one in particular.
AudioDataLoadState AudioClip::LoadState() const {
    if (m_Data && m_Data->Ready())
        return AudioDataLoadState::Loaded;
    if (!m_FailedFor.expired())
        return AudioDataLoadState::Failed;
    return AudioDataLoadState::Unloaded;
}

bool AudioClip::LoadAudioData() {
    return MainLoop::Get().Service<AudioSystem>().Backend()->LoadAudioData(*this);
}

// Forgetting the failure as well lets the next load try again.
void AudioClip::UnloadAudioData() {
    m_Data.reset();
    m_FailedFor.reset();
}

AudioClipData* AudioClip::DataFor(const AudioBackend& backend) const {
    if (m_Data && m_Data->Owner() == &backend && m_Data->Ready())
        return m_Data.get();
    return nullptr;
}

} // namespace Engine
