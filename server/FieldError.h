#pragma once

#include <stdexcept>

namespace Tesselle::GameServer {

// A record field that is missing or malformed; answered with code 1002 and the message.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tesselle::GameServer
