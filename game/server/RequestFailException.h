#pragma once

#include <stdexcept>

namespace Tesselle::Server {

// A request that brought back no usable answer: an HTTP error status or a failed transfer.
class RequestFailException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Tesselle::Server
