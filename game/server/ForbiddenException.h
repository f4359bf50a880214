#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Tesselle::Server {

// The server refused the request (result code 400): a bad signature, a stale time stamp, an
// unknown package or token. `message` is the server's own text.
class ForbiddenException : public std::runtime_error {
public:
    explicit ForbiddenException(std::string msg) : std::runtime_error(msg), message(std::move(msg)) {}

    std::string message;
};

} // namespace Tesselle::Server
