/*
 * Holds one score value, shows it as text and plays its entrance.
 */
#include "game/board/CleanBlockScoreItem.h"

#include "engine/scene/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenRunner.h"

#include <string>

namespace Tesselle::UI::Game {

void CleanBlockScoreItem::SetScore(int value) {
    // Kept even when there is no text to show it, so score() still answers.
    m_score = value;
    if (scoreText)
        scoreText->SetText("+" + std::to_string(value));
}

void CleanBlockScoreItem::OnScoreItemShow() {
    Engine::RectTransform& transform = Transform();
    // The steps play one after the other, 0.5 seconds in all; the call does not wait for them.
    Engine::TweenRunner::Current()
        .NewSequence(transform)
        .Append(Engine::TransformTweens::Scale(transform, {0.8f, 0.8f}, 0.25).SetEase(Engine::Ease::Linear))
        .Append(Engine::TransformTweens::Scale(transform, {1.0f, 1.0f}, 0.25).SetEase(Engine::Ease::Linear));
    GetGameObject().SetActive(true);
}

void CleanBlockScoreItem::DeclareFields(Engine::FieldList<CleanBlockScoreItem>& fields) {
    fields.Add("scoreText", &CleanBlockScoreItem::scoreText);
}

} // namespace Tesselle::UI::Game
