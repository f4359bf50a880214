/*
 * Plays one clip at a time on its own object. Every start goes through Begin, which notes the name
 * and hands the clip to the playback that Step then moves on. The UI system is told of the
 * component on enable and forgets it on disable.
 */
#include "engine/ui/Animation.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Animation::DeclareFields(FieldList<Animation>& fields) {
    fields.Add("clip", &Animation::m_Clip);
    fields.Add("clips", &Animation::m_Clips);
    fields.Add("playAutomatically", &Animation::m_PlayAutomatically);
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    m_Added[name] = std::move(clip);
}

// Clips from AddClip come first, so they hide a listed clip of the same name; the default clip
// comes last. A null clip added under a name also ends the search, and Play then returns false.
std::shared_ptr<const AnimationClip> Animation::GetClip(const std::string& name) const {
    if (auto added = m_Added.find(name); added != m_Added.end())
        return added->second;
    for (const auto& clip : m_Clips)
        if (clip && clip->name == name)
            return clip;
    if (m_Clip && m_Clip->name == name)
        return m_Clip;
    return nullptr;
}

bool Animation::Play() {
    return Begin(m_Clip ? m_Clip->name : std::string(), m_Clip);
}

bool Animation::Play(const std::string& name) {
    return Begin(name, GetClip(name));
}

bool Animation::Begin(const std::string& name, std::shared_ptr<const AnimationClip> clip) {
    if (!clip)
        return false;
    // Keeps the name asked for, which for an added clip may differ from the clip's own.
    m_PlayingName = name;
    m_Playback.Start(std::move(clip), GetGameObject());
    return true;
}

void Animation::Stop() {
    m_Playback.Stop();
}

bool Animation::IsPlaying(const std::string& name) const {
    // Stop leaves the name behind, so the name counts only during playback.
    return m_Playback.Playing() && m_PlayingName == name;
}

void Animation::Step(float deltaTime) {
    m_Playback.Advance(GetGameObject(), deltaTime, false);
}

void Animation::OnEnable() {
    GetWorld().Loop().Service<UiSystem>().Register(static_cast<Animated&>(*this));
    if (m_PlayAutomatically)
        Play();
}

void Animation::OnDisable() {
    if (auto* ui = GetWorld().Loop().FindService<UiSystem>())
        ui->Unregister(static_cast<Animated&>(*this));
}

} // namespace Engine
