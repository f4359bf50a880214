#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// A clip whose bytes are not a sound file we can play, or that is cut short.
class AudioFileError : public std::runtime_error {
public:
    AudioFileError(const std::string& name, const std::string& problem)
        : std::runtime_error("audio clip '" + name + "': " + problem) {}
};

} // namespace Engine
