#pragma once

#include <stdexcept>

namespace Tesselle {

// The game's server settings are missing or unusable: a start-up error for online play.
class GameSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tesselle
