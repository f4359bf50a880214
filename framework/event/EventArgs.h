#pragma once

#include "framework/core/BoxedValues.h"

#include <cstddef>
#include <optional>

namespace KorvoFramework::Event {

// The values of one publication, as the handlers receive them.
struct EventArgs {
    Objects args;

    // See Unbox: none past the end or for a none value, std::bad_any_cast for a wrong type.
    template <class T> std::optional<T> Argument(std::size_t argIndex) const {
        return Unbox<T>(args, argIndex);
    }
};

} // namespace KorvoFramework::Event
