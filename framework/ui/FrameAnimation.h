#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/task/CancellationTokenSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

namespace KorvoFramework::UI {

// A one-shot flip-book: shows each sprite in turn for `space` seconds of game time on the
// image of its object, then hides the object. Starts by itself when the object is created.
class FrameAnimation : public Engine::Component {
public:
    std::vector<std::shared_ptr<const Engine::Sprite>> animationSprites;
    float space = 0.03f;

    int AnimationAmount() const { return static_cast<int>(animationSprites.size()); }
    // Shows the object and plays the frames from the first (again, if it was playing).
    void PlayAnimation();

    static void DeclareFields(Engine::FieldList<FrameAnimation>& fields);

protected:
    void Awake() override { PlayAnimation(); }
    void OnDestroy() override { m_Playing.Cancel(); }

private:
    Engine::Ref<Engine::Image> m_Image;
    // Stops the run in progress. The run itself is left to the task scheduler rather than held
    // here, so that it never outlives the scheduler when the loop is torn down.
    Engine::CancellationTokenSource m_Playing;
};

} // namespace KorvoFramework::UI
