/*
 * Keeps a burst as a few flags, a clock and a particle list, which Step advances. Play only sets
 * the flags and reseeds; the next Step sends out the burst, moves the particles, drops the dead
 * ones and then decides whether another burst is due. m_Emitting means that bursts may still come,
 * while m_Playing also covers particles still in flight. OnEnable registers the system with
 * UiSystem as an Animated, and OnDisable takes it out again.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <numbers>

namespace Engine {

void ParticleSystem::DeclareFields(FieldList<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::m_Duration);
    fields.Add("looping", &ParticleSystem::m_Looping);
    fields.Add("startLifetime", &ParticleSystem::m_StartLifetime);
    fields.Add("startSpeed", &ParticleSystem::m_StartSpeed);
    fields.Add("startSize", &ParticleSystem::m_StartSize);
    fields.Add("startColor", &ParticleSystem::m_StartColor);
    fields.Add("burstCount", &ParticleSystem::m_BurstCount);
    fields.Add("gravity", &ParticleSystem::m_Gravity);
    fields.Add("spread", &ParticleSystem::m_Spread);
    fields.Add("playOnAwake", &ParticleSystem::m_PlayOnAwake);
    fields.Add("randomSeed", &ParticleSystem::m_RandomSeed);
    fields.Add("sprite", &ParticleSystem::m_Sprite);
    fields.Add("sortingLayerName", &ParticleSystem::m_SortingLayerName);
    fields.Add("sortingOrder", &ParticleSystem::m_SortingOrder);
}

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
    std::vector<ParticleSystem*> children = GetGameObject().GetComponentsInChildren<ParticleSystem>();
    // Were this system left in its own list, Play would restart it a second time.
    std::erase(children, this);
    return children;
}

void ParticleSystem::Play(bool withChildren) {
    m_Playing = true;
    m_Emitting = true;
    m_BurstDue = true;
    m_Time = 0;
    // Each play draws its own burst, the same one every run.
    m_Random.seed(m_RandomSeed + m_Plays++);
    // Passing false keeps a child from going on to start its own children.
    if (withChildren)
        for (ParticleSystem* child : ChildSystems())
            child->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    m_Emitting = false;
    m_BurstDue = false;
    // Particles still out keep the system playing; Step clears the flag once the last one dies.
    m_Playing = !m_Particles.empty();
    if (withChildren)
        for (ParticleSystem* child : ChildSystems())
            child->Stop(false);
}

void ParticleSystem::Clear() {
    m_Particles.clear();
    m_Playing = m_Emitting;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_Playing)
        return true;
    if (withChildren)
        for (const ParticleSystem* child : ChildSystems())
            if (child->IsPlaying())
                return true;
    return false;
}

void ParticleSystem::Emit() {
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < m_BurstCount; ++i) {
        // A spread of 60 gives angles from 60 to 120 degrees, with 90 straight up. Angle, speed
        // and lifetime are drawn from one generator, so changing their order changes the burst a
        // seed gives.
        const double degrees = 90.0 + (unit(m_Random) - 0.5) * m_Spread;
        const double radians = degrees * std::numbers::pi / 180.0;
        const float speed = m_StartSpeed * (0.5f + 0.5f * unit(m_Random));
        Particle particle;
        particle.velocity =
            Vector2(static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))) * speed;
        particle.lifetime = m_StartLifetime * (0.8f + 0.2f * unit(m_Random));
        particle.size = m_StartSize;
        particle.color = m_StartColor;
        m_Particles.push_back(particle);
    }
}

void ParticleSystem::Step(float deltaTime) {
    if (!m_Playing)
        return;
    if (m_BurstDue) {
        m_BurstDue = false;
        Emit();
    }
    for (Particle& particle : m_Particles) {
        particle.age += deltaTime;
        particle.velocity.y -= m_Gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (m_Emitting) {
        m_Time += deltaTime;
        if (m_Time >= m_Duration) {
            if (m_Looping) {
                // Carries the excess over: with a duration of 1, a clock at 1.02 goes on from
                // 0.02, so loops do not drift.
                m_Time -= m_Duration;
                m_BurstDue = true;
            } else {
                m_Emitting = false;
            }
        }
    }
    m_Playing = m_Emitting || !m_Particles.empty();
    // Also reached on the step that removes the last particle, so its disappearance counts as a
    // change.
    GetWorld().MarkChanged();
}

void ParticleSystem::OnEnable() {
    GetWorld().Loop().Service<UiSystem>().Register(static_cast<Animated&>(*this));
    // Children are left out because each one's own OnEnable goes by its own playOnAwake.
    if (m_PlayOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    if (auto* ui = GetWorld().Loop().FindService<UiSystem>())
        ui->Unregister(static_cast<Animated&>(*this));
}

} // namespace Engine
