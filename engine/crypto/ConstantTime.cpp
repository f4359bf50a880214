/*
 * Compares byte strings of equal length with nettle's memeql_sec; two empty ones match without it.
 */
#include "engine/crypto/ConstantTime.h"

#include <nettle/memops.h>

namespace Engine {

bool ConstantTime::Equals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || memeql_sec(a.data(), b.data(), a.size()) != 0;
}

} // namespace Engine
