#pragma once

#include <any>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace KorvoFramework {

// A positional array of boxed values: the arguments a page is opened with, the values an
// event carries. An empty std::any (or a boxed nullptr) stands for "none".
using Objects = std::vector<std::any>;

// Boxes one value. Texts are boxed as std::string whatever form they come in, so readers
// only ever ask for std::string.
template <class V> std::any Box(V&& value) {
    using Plain = std::decay_t<V>;
    if constexpr (std::is_same_v<Plain, const char*> || std::is_same_v<Plain, char*> ||
                  std::is_same_v<Plain, std::string_view>)
        return std::any(std::string(value));
    else
        return std::any(std::forward<V>(value));
}

template <class... V> Objects BoxAll(V&&... values) {
    Objects boxed;
    boxed.reserve(sizeof...(values));
    (boxed.push_back(Box(std::forward<V>(values))), ...);
    return boxed;
}

// The value at `index` as a T: none when the index is past the end or the value is none; the
// value when it is a T; otherwise std::bad_any_cast (a wrong type is the caller's fault).
template <class T> std::optional<T> Unbox(const Objects& values, std::size_t index) {
    if (index >= values.size())
        return std::nullopt;
    const std::any& value = values[index];
    if (!value.has_value() || value.type() == typeid(std::nullptr_t))
        return std::nullopt;
    return std::any_cast<T>(value);
}

} // namespace KorvoFramework
