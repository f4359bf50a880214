#pragma once

#include <exception>
#include <string>

namespace KorvoFramework {

// What a caught failure says, for a log line: its what(), or "unknown error" for a throw of
// something that is no std::exception.
inline std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace KorvoFramework
