#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A field value that cannot be read: where it is (a JSON pointer such as
// "/children/0/components/1/color") and what is wrong with it.
class FieldError : public std::runtime_error {
public:
    FieldError(std::string pointer, std::string message)
        : std::runtime_error("at " + (pointer.empty() ? std::string("/") : pointer) + ": " + message),
          m_Pointer(std::move(pointer)), m_Message(std::move(message)) {}

    const std::string& Pointer() const { return m_Pointer; }
    const std::string& Message() const { return m_Message; }

private:
    std::string m_Pointer;
    std::string m_Message;
};

} // namespace Engine
