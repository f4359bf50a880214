#pragma once

#include <stdexcept>

namespace KorvoFramework::UI {

// A page's own wait was cut short because the page closed.
class PageCloseException : public std::runtime_error {
public:
    PageCloseException() : std::runtime_error("Page Close Exception") {}
};

} // namespace KorvoFramework::UI
