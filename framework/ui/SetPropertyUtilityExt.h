#pragma once

#include "engine/core/Color.h"

#include <utility>

namespace KorvoFramework::UI {

// Setters for widget properties that tell whether anything changed, so a widget redraws only
// when a value really moved.
struct SetPropertyUtilityExt {
    // Colours compare channel by channel, exactly.
    static bool SetColor(Engine::Color& current, Engine::Color value) {
        if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a)
            return false;
        current = value;
        return true;
    }

    template <class T> static bool SetStruct(T& current, T value) {
        if (current == value)
            return false;
        current = std::move(value);
        return true;
    }

    // For nullable handles (pointers, Ref<T>, shared_ptr): two nulls, or the same object, are unchanged.
    template <class T> static bool SetClass(T& current, T value) {
        if ((!current && !value) || (current && current == value))
            return false;
        current = std::move(value);
        return true;
    }
};

} // namespace KorvoFramework::UI
