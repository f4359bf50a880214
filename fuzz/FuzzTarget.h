#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// The entry point every harness in this folder defines: libFuzzer calls it with each input it
// tries, the corpus replay with each committed file. Any crash, sanitizer report or uncaught
// exception is a finding; a handled error is not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Tesselle::Fuzz {

// A property the code under test must keep for every input; aborts (a finding) when it fails.
inline void Expect(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what);
        std::abort();
    }
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Tesselle::Fuzz
