#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

namespace KorvoFramework::UI {

// Binds buttons and observable values to the UI.
struct UIExtensionBinding {
    // Calls `onClick` for the first click and ignores the clicks that follow within `skip`
    // seconds of real time (the game's time scale does not touch it). The binding ends when
    // `owner` is destroyed.
    static void AddButtonClickListenner(Engine::Button* button, std::function<void()> onClick,
                                        Engine::Component* owner, double skip);

    // Each value of `source` (the current one at once) sets the text to its string form.
    template <class T>
    static Engine::Subscription SubscribeToRichText(Engine::ReactiveProperty<T>& source, Engine::Text* text) {
        return Bind(source, text, [](const T& value) { return ToText(value); });
    }
    // ... to `selector(value)`.
    template <class T, class Selector>
    requires std::is_invocable_r_v<std::string, Selector, const T&>
    static Engine::Subscription SubscribeToRichText(Engine::ReactiveProperty<T>& source, Engine::Text* text,
                                                    Selector selector) {
        return Bind(source, text, std::function<std::string(const T&)>(std::move(selector)));
    }
    // ... to `format` with every "{0}" replaced by the value's string form.
    template <class T>
    static Engine::Subscription SubscribeToRichText(Engine::ReactiveProperty<T>& source, Engine::Text* text,
                                                    std::string format) {
        return Bind(source, text, [format](const T& value) { return FormatWith(format, ToText(value)); });
    }
    // ... to `formatFunc(value)`.
    template <class T>
    static Engine::Subscription
    SubscribeToRichTextFormat(Engine::ReactiveProperty<T>& source, Engine::Text* text,
                              std::type_identity_t<std::function<std::string(const T&)>> formatFunc) {
        return Bind(source, text, std::move(formatFunc));
    }

    // A value's string form: texts as they are, "True"/"False", numbers in their shortest form.
    template <class T> static std::string ToText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            static_assert(std::is_arithmetic_v<T>, "a bound value must be a text, a bool or a number");
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        }
    }
    static std::string FormatWith(const std::string& format, const std::string& argument);

private:
    template <class T>
    static Engine::Subscription Bind(Engine::ReactiveProperty<T>& source, Engine::Text* text,
                                     std::type_identity_t<std::function<std::string(const T&)>> show) {
        Engine::Ref<Engine::Text> target(text);
        return source.Subscribe([target, show = std::move(show)](const T& value) {
            if (target)
                target->SetText(show(value));
        });
    }
};

} // namespace KorvoFramework::UI
