#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/ui/Animated.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Engine {

// One particle, in its system's own space.
struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

// A burst emitter: on its first step after Play it throws out `burstCount` particles (again
// each `duration` when looping), each flying outward at up to `startSpeed` within `spread`
// degrees of straight up, falling by `gravity`, for up to `startLifetime` seconds. It plays
// until its duration has passed and its last particle has died. Child objects with particle
// systems are its child systems: Play and Stop reach them too. With `playOnAwake` it plays
// each time it is enabled. Stepped in FramePhase::Animations; the same seed gives the same
// burst.
class ParticleSystem : public Component, public Animated {
public:
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on.
    void Stop(bool withChildren = true);
    void Clear();
    bool IsPlaying() const { return m_Playing; }
    // Whether it, or with `withChildren` any of its child systems, still plays.
    bool IsAlive(bool withChildren = true) const;

    Color StartColor() const { return m_StartColor; }
    // The colour of the particles emitted from now on.
    void SetStartColor(Color color) { m_StartColor = color; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    int BurstCount() const { return m_BurstCount; }
    void SetBurstCount(int count) { m_BurstCount = count; }
    float StartLifetime() const { return m_StartLifetime; }
    void SetStartLifetime(float seconds) { m_StartLifetime = seconds; }
    bool Looping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    const std::shared_ptr<const Sprite>& GetSprite() const { return m_Sprite; }
    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    int SortingOrder() const { return m_SortingOrder; }

    const std::vector<Particle>& Particles() const { return m_Particles; }

    void Step(float deltaTime) override;

    static void DeclareFields(FieldList<ParticleSystem>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<ParticleSystem*> ChildSystems() const;
    void Emit();

    float m_Duration = 1;
    bool m_Looping = false;
    float m_StartLifetime = 1;
    float m_StartSpeed = 300;
    float m_StartSize = 24;
    Color m_StartColor = Color::White();
    int m_BurstCount = 20;
    float m_Gravity = 0;
    float m_Spread = 360;
    bool m_PlayOnAwake = true;
    std::uint32_t m_RandomSeed = 1;
    std::shared_ptr<const Sprite> m_Sprite;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;

    bool m_Playing = false;
    bool m_Emitting = false;
    bool m_BurstDue = false;
    float m_Time = 0;
    std::uint32_t m_Plays = 0;
    std::mt19937 m_Random;
    std::vector<Particle> m_Particles;
};

} // namespace Engine
