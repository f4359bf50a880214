/*
 * Round-trips a finite float through its shortest decimal text.
 */
#include "engine/json/ShortestFloat.h"

#include <charconv>
#include <cmath>

namespace Engine::Json {

double ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        return value;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = 0;
    // to_chars writes no terminator, so written.ptr marks the end.
    std::from_chars(text, written.ptr, result);
    return result;
}

} // namespace Engine::Json
