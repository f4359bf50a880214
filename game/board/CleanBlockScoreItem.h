#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace Tesselle::UI::Game {

// The floating "+30" of one removed block: it pops up where the block was, then flies to the
// page's score counter, whose score only rises when it lands.
class CleanBlockScoreItem : public Engine::Component {
public:
    int score() const { return m_score; }
    // Keeps the value and shows it as "+value".
    void SetScore(int value);

    // Pops the label in (scale 0.8 then 1.0, a quarter second each) and shows it; it was made
    // hidden where its block stood.
    void OnScoreItemShow();

    Engine::Ref<Engine::Text> scoreText;

    static void DeclareFields(Engine::FieldList<CleanBlockScoreItem>& fields);

private:
    int m_score = 0;
};

} // namespace Tesselle::UI::Game
