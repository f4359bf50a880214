/*
 * Fills strings from the kernel's random source and, for text, maps those bytes onto an alphabet,
 * so a failing source throws out of the text methods too.
 */
#include "engine/crypto/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Engine {

std::string SecureRandom::Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // carries on from `filled`; a count of 0 makes no call.
    while (filled < count) {
        const ssize_t got = getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::string SecureRandom::Alphanumeric(std::size_t count) {
    return FromAlphabet(count, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

std::string SecureRandom::FromAlphabet(std::size_t count, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256) {
        throw std::invalid_argument("SecureRandom alphabet must have 1 to 256 characters");
    }
    // Rejection sampling: bytes at or above the largest multiple of the alphabet size would
    // favour the first characters.
    const std::size_t limit = 256 - 256 % alphabet.size();
    std::string text;
    text.reserve(count);
    while (text.size() < count) {
        // With 62 characters the limit is 248: byte 247 maps to index 61, and 248 to 255 are
        // dropped. The 8 spare bytes make a second round rarer.
        for (unsigned char byte : Bytes(count - text.size() + 8)) {
            if (byte < limit && text.size() < count) {
                text.push_back(alphabet[byte % alphabet.size()]);
            }
        }
    }
    return text;
}

} // namespace Engine
