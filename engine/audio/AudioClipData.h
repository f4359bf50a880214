#pragma once

#include <memory>

namespace Engine {

class AudioBackend;

// A clip's audio data made ready for one backend (decoded samples, an open stream, or nothing
// for the silent backend). It dies with the clip, or is released earlier when its backend
// shuts down; it never keeps the backend alive.
class AudioClipData {
public:
    explicit AudioClipData(const AudioBackend& owner);
    virtual ~AudioClipData() = default;
    AudioClipData(const AudioClipData&) = delete;
    AudioClipData& operator=(const AudioClipData&) = delete;

    // For identity only: may point to a backend that is gone.
    const AudioBackend* Owner() const { return m_OwnerIdentity; }
    // Whether its backend is still up and the data still held.
    bool Ready() const;

protected:
    virtual bool Holds() const = 0;

private:
    const AudioBackend* m_OwnerIdentity;
    std::weak_ptr<const AudioBackend> m_Owner;
};

} // namespace Engine
