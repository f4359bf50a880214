#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// An asset file that cannot be read as what it should be: which file, where in it (a line
// and column for JSON syntax, a JSON pointer for a wrong value; empty when the whole file is
// wrong) and what is wrong.
class AssetFormatError : public std::runtime_error {
public:
    AssetFormatError(std::string file, std::string position, const std::string& message)
        : std::runtime_error(file + (position.empty() ? "" : ":" + position) + ": " + message),
          m_File(std::move(file)), m_Position(std::move(position)) {}

    const std::string& File() const { return m_File; }
    const std::string& Position() const { return m_Position; }

private:
    std::string m_File;
    std::string m_Position;
};

} // namespace Engine
