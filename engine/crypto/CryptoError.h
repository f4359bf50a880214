#pragma once

#include <stdexcept>

namespace Engine {

// Raised for input that cannot be decoded or decrypted (bad Base64, bad padding, bad key).
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Engine
