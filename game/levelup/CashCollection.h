#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"

#include <memory>

namespace Engine {
class Component;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Tesselle::Upgrade {

// The two reward animations the cash popups share: coins flying into the game page's cash
// bar while the displayed balance counts up, and the energy icon flying to its place when a
// unit is spent.
class CashCollection {
public:
    static constexpr int MinCoins = 30;
    static constexpr int MaxCoinsExclusive = 40;
    static constexpr int Scatter = 300;
    static constexpr double ScatterSeconds = 0.2;
    // A coin flies to the cash bar at this many world units a second, a unit being a hundred
    // reference pixels.
    static constexpr float CoinSpeed = 21;
    static constexpr float PixelsPerUnit = 100;
    static constexpr double CountUpSeconds = 1.2;
    static constexpr double TextScaleSeconds = 0.2;
    static constexpr float CashTextScale = 1.1f;

    // Flies the coins from the middle of the popup layer to the game page's cash icon; once
    // the first lands, counts the displayed balance up by `amount` over 1.2 s on `owner`'s
    // clock (the server's balance is not touched). Nothing flies without the game page.
    static Engine::Task<void> PlayCashCollectionAnimation(Engine::Ref<Engine::Component> owner, float amount);
    // One coin; `arrived` counts the coins that landed.
    template <class T>
    static Engine::Task<void> PlayCollectAnimation(Engine::Vector2 endPos, std::shared_ptr<int> arrived);

    // `objCount` copies of `icon` fly from it to `endTransform` on the top layer, growing and
    // then shrinking to the target's size; they then move under `endParent` (when given) and,
    // with `autoDestroy`, go a second later. The sequence plays at once.
    static Engine::Sequence PlayEnergyCostAnimate(Engine::GameObject& icon,
                                                  Engine::RectTransform& endTransform,
                                                  Engine::RectTransform* endParent, int objCount,
                                                  bool autoDestroy);

private:
    static int Range(int minInclusive, int maxExclusive);
    static Engine::Task<void> FinishEnergyCost(std::vector<Engine::Ref<Engine::GameObject>> copies,
                                               Engine::Ref<Engine::RectTransform> endParent,
                                               bool autoDestroy);
};

} // namespace Tesselle::Upgrade
