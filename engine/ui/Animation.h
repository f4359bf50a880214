#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Animated.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/ClipPlayback.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Plays named clips on its object, one at a time, stepped in FramePhase::Animations. The
// default clip (`clip`) plays by itself whenever the object becomes active when
// `playAutomatically` is set. A clip that plays Once stops on its last frame.
class Animation : public Component, public Animated {
public:
    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the clip of that name from its start; false (and nothing changes) when there is none.
    bool Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return m_Playback.Playing(); }
    bool IsPlaying(const std::string& name) const;

    // Adds (or replaces) a clip under `name`.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name);
    std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
    const std::shared_ptr<const AnimationClip>& DefaultClip() const { return m_Clip; }
    void SetDefaultClip(std::shared_ptr<const AnimationClip> clip) { m_Clip = std::move(clip); }
    bool PlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }

    void Step(float deltaTime) override;

    static void DeclareFields(FieldList<Animation>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Begin(const std::string& name, std::shared_ptr<const AnimationClip> clip);

    std::shared_ptr<const AnimationClip> m_Clip;
    std::vector<std::shared_ptr<const AnimationClip>> m_Clips;
    bool m_PlayAutomatically = true;

    std::map<std::string, std::shared_ptr<const AnimationClip>> m_Added;
    std::string m_PlayingName;
    ClipPlayback m_Playback;
};

} // namespace Engine
