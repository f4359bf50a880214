/*
 * Runs the coin flight that ends in the cash bar and the icon flight that shows energy being
 * spent. The cash animation starts many coin tasks without awaiting them and shares one landing
 * counter with them; the first increment releases the count-up of the displayed balance. The
 * energy animation builds one tween sequence, whose completion hands the copies to a separate
 * clean-up task. Objects can go during any wait, so references are tested again after a wait
 * before they are used.
 */
#include "game/levelup/CashCollection.h"

#include "engine/core/MainLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RectTransform.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIManager.h"
#include "game/board/DollorCollect.h"
#include "game/board/GameRandom.h"
#include "game/data/PlayerData.h"
#include "game/home/UIGamePage.h"

#include <functional>

namespace Tesselle::Upgrade {

using KorvoFramework::UI::E_UILayer;
using KorvoFramework::UI::UIManager;

namespace {

// Null when the layer has no canvas; the energy animation then creates its copies without a
// parent.
Engine::RectTransform* LayerOf(E_UILayer layer) {
    Engine::Canvas* canvas = UIManager::Instance()->GetCanvas(layer);
    return canvas ? &canvas->Transform() : nullptr;
}

} // namespace

int CashCollection::Range(int minInclusive, int maxExclusive) {
    return Engine::MainLoop::Get().Service<UI::Game::GameRandom>().Range(minInclusive, maxExclusive);
}

Engine::Task<void> CashCollection::PlayCashCollectionAnimation(Engine::Ref<Engine::Component> owner,
                                                               float amount) {
    Engine::Ref<UI::Game::UIGamePage> game =
        UIManager::Instance()->FindUI("UIGamePage").As<UI::Game::UIGamePage>();
    if (!game || !owner)
        co_return;
    const Engine::Vector2 target = game->PandaBar->DollorImage->Transform().Position();
    auto arrived = std::make_shared<int>(0);
    // The upper bound is exclusive, so 30 to 39 coins fly.
    const int coins = Range(MinCoins, MaxCoinsExclusive);
    for (int i = 0; i < coins; ++i)
        PlayCollectAnimation<UI::Effects::DollorCollect>(target, arrived).Forget();
    std::function<bool()> landed = [arrived] { return *arrived > 0; };
    co_await Engine::WaitUntil(std::move(landed));
    // Either object may have gone while the coins were flying, and the tween below needs the owner
    // alive.
    if (!owner || !game)
        co_return;
    game->PandaBar->ScaleDollorText(CashTextScale, TextScaleSeconds);
    // The balance grows by each step of the count, so what arrives meanwhile stays counted.
    auto counted = std::make_shared<float>(0.0f);
    // Adds only the difference from the last step: for an amount of 12, values 5 and then 12 add 5
    // and then 7. `counted` is shared because the tween keeps the callback.
    auto addStep = [counted](Engine::Component&, float value) {
        Data::PlayerData& player = Data::PlayerData::Instance();
        player.ViewCash().SetValue(player.ViewCash().Value() + (value - *counted));
        *counted = value;
    };
    Engine::Tween count =
        Engine::TweenRunner::Current().FromTo<float>(*owner, addStep, 0.0f, amount, CountUpSeconds);
    // With auto-kill off, the tween is ended by the explicit Kill after the wait.
    count.SetAutoKill(false);
    co_await count.WaitForCompletion();
    count.Kill();
    if (game)
        game->PandaBar->ScaleDollorText(1, TextScaleSeconds);
}

template <class T>
Engine::Task<void> CashCollection::PlayCollectAnimation(Engine::Vector2 endPos,
                                                        std::shared_ptr<int> arrived) {
    // An offset from -300 to 299 on each axis, used as the coin's local position in the popup
    // layer.
    const Engine::Vector2 scatter{static_cast<float>(Range(-Scatter, Scatter)),
                                  static_cast<float>(Range(-Scatter, Scatter))};
    Engine::Task<Engine::Ref<T>> loading = UI::Effects::Effect::Load<T>(LayerOf(E_UILayer::Popup), {0, 0});
    Engine::Ref<T> coin = co_await loading;
    if (!coin) {
        // A coin that could not be loaded counts as landed, so the caller's wait still ends when
        // no coin loads.
        ++*arrived;
        co_return;
    }
    // A random start up to 199 ms late keeps the coins from moving in step.
    co_await Engine::Delay(Range(0, 200));
    if (!coin)
        co_return;
    Engine::Tween out = Engine::TransformTweens::LocalMove(coin->Transform(), scatter, ScatterSeconds);
    out.SetEase(Engine::Ease::OutCubic).SetAutoKill(false);
    co_await out.WaitForCompletion();
    out.Kill();
    if (!coin)
        co_return;
    // Measured after the scatter, so nearer coins take less time: 1050 pixels are 10.5 units, and
    // at 21 units a second the flight lasts 0.5 s.
    const float distance = (endPos - coin->Transform().Position()).Length() / PixelsPerUnit;
    Engine::Tween in = Engine::TransformTweens::Move(coin->Transform(), endPos, distance / CoinSpeed);
    in.SetEase(Engine::Ease::InCubic).SetAutoKill(false).SetDelay(Range(100, 200) / 1000.0);
    co_await in.WaitForCompletion();
    in.Kill();
    if (coin)
        coin->Destroy();
    ++*arrived;
}

Engine::Sequence CashCollection::PlayEnergyCostAnimate(Engine::GameObject& icon,
                                                       Engine::RectTransform& endTransform,
                                                       Engine::RectTransform* endParent, int objCount,
                                                       bool autoDestroy) {
    Engine::RectTransform* top = LayerOf(E_UILayer::Top);
    // Appended moves run on from the sequence's end, while inserted scales sit at absolute times.
    // For the first copy, the long move takes 0 to 0.67 s and the short one 0.67 to 0.75 s; the
    // growth runs from 0 to 0.5 s and the shrinking from 0.5 to 0.74 s.
    Engine::Sequence sequence = Engine::TweenRunner::Current().NewSequence(endTransform);
    std::vector<Engine::Ref<Engine::GameObject>> copies;
    const Engine::Vector2 end = endTransform.Position();
    const Engine::Vector2 endSize = endTransform.rect().Size();
    const Engine::Vector2 iconSize = icon.Transform().rect().Size();
    for (int i = 0; i < objCount; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(icon, top ? &top->GetGameObject() : nullptr);
        Engine::RectTransform& transform = copy->Transform();
        transform.SetPosition(icon.Transform().Position());
        transform.SetLocalRotation(0);
        sequence.Append(
            Engine::TransformTweens::Move(transform, {end.x, end.y - 0.1f * PixelsPerUnit}, 0.67));
        sequence.Insert(0, Engine::TransformTweens::Scale(transform, {2.5f, 2.5f}, 0.5));
        sequence.Append(Engine::TransformTweens::Move(transform, end, 0.08));
        // The final scale is the ratio of the two sizes: a 50-wide icon going to a 100-wide target
        // ends at 2. The icon's size must not be zero.
        sequence.Insert(0.5, Engine::TransformTweens::Scale(
                                 transform, {endSize.x / iconSize.x, endSize.y / iconSize.y}, 0.24));
        copies.emplace_back(copy);
    }
    // Held as a reference so that the completion callback can tell whether the parent still
    // exists.
    Engine::Ref<Engine::RectTransform> parent(endParent);
    sequence.OnComplete(
        [copies, parent, autoDestroy] { FinishEnergyCost(copies, parent, autoDestroy).Forget(); });
    return sequence;
}

// The parameters are taken by value because the task outlives the callback that starts it;
// references to the callback's captures could dangle after the delay.
Engine::Task<void> CashCollection::FinishEnergyCost(std::vector<Engine::Ref<Engine::GameObject>> copies,
                                                    Engine::Ref<Engine::RectTransform> endParent,
                                                    bool autoDestroy) {
    if (endParent)
        for (const Engine::Ref<Engine::GameObject>& copy : copies)
            if (copy)
                copy->Transform().SetParent(endParent.Get());
    co_await Engine::Delay(1000);
    // Without autoDestroy the copies stay under the parent they were given.
    if (!autoDestroy)
        co_return;
    for (const Engine::Ref<Engine::GameObject>& copy : copies)
        if (copy)
            Engine::Destroy(*copy);
}

} // namespace Tesselle::Upgrade
