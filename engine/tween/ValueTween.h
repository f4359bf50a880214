#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweenable.h"

#include <functional>

namespace Engine {

// A tween of one value through a setter: from a start (given, or read with the getter when
// the delay ends) to an end, along an ease. Every loop restarts from the same start.
template <Tweenable T> class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : TweenCore(duration), m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_End(end) {}
    ValueTween(Setter setter, T start, T end, double duration)
        : TweenCore(duration), m_Setter(std::move(setter)), m_Start(start), m_End(end), m_HasStart(true) {}

    void SetEase(Ease ease) override { m_Ease = ease; }

    void Rewind() override {
        if (m_HasStart && CanTouchTarget())
            m_Setter(m_Start);
    }

    void Release() override {
        TweenCore::Release();
        m_Getter = nullptr;
        m_Setter = nullptr;
    }

protected:
    void Begin() override {
        if (!m_HasStart) {
            m_Start = m_Getter();
            m_HasStart = true;
        }
    }

    void Advance(double, double to) override {
        // The last step lands on the end exactly, whatever rounding the ease left.
        if (to >= m_Duration)
            m_Setter(m_End);
        else
            m_Setter(Interpolate(m_Start, m_End, ApplyEase(m_Ease, to / m_Duration)));
    }

private:
    Getter m_Getter;
    Setter m_Setter;
    T m_Start{};
    T m_End;
    bool m_HasStart = false;
    Ease m_Ease = DefaultEase;
};

} // namespace Engine
