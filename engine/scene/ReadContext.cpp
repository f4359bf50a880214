/*
 * Turns the steps kept by live Scope objects, outermost first, into a JSON pointer and throws it
 * with a message as a FieldError. With no step the pointer is empty, meaning the whole document.
 */
#include "engine/scene/ReadContext.h"

#include "engine/scene/FieldError.h"

namespace Engine {

std::string ReadContext::Pointer() const {
    std::string pointer;
    for (const std::string& step : m_Path) {
        pointer += '/';
        // JSON pointer escapes: "~" as "~0", "/" as "~1".
        for (char c : step) {
            if (c == '~')
                pointer += "~0";
            else if (c == '/')
                pointer += "~1";
            else
                pointer += c;
        }
    }
    return pointer;
}

void ReadContext::Fail(const std::string& message) const {
    throw FieldError(Pointer(), message);
}

} // namespace Engine
