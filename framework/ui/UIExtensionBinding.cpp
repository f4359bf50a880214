#include "framework/ui/UIExtensionBinding.h"

#include "engine/core/Lifetime.h"
#include "engine/reactive/ThrottleFirst.h"

#include <memory>
#include <stdexcept>

namespace KorvoFramework::UI {

void UIExtensionBinding::AddButtonClickListenner(Engine::Button* button, std::function<void()> onClick,
                                                 Engine::Component* owner, double skip) {
    if (!button || !owner)
        throw std::invalid_argument("a click binding needs a button and an owner");
    Engine::Ref<Engine::Button> target(button);
    // The throttle is shared, not held by value in the listener: the button's event calls a
    // copy of each listener, and a copied throttle would forget the last click it passed.
    auto throttle = std::make_shared<Engine::ThrottleFirst>(skip);
    auto listener = button->onClick.AddListener([throttle, onClick = std::move(onClick)] {
        if (throttle->Pass())
            onClick();
    });
    Engine::Subscription binding([target, listener] {
        if (target)
            target->onClick.RemoveListener(listener);
    });
    std::move(binding).AddTo(owner->GetLifetime());
}

std::string UIExtensionBinding::FormatWith(const std::string& format, const std::string& argument) {
    std::string text;
    std::string::size_type from = 0;
    for (auto at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
        text.append(format, from, at - from).append(argument);
        from = at + 3;
    }
    return text.append(format, from);
}

} // namespace KorvoFramework::UI
