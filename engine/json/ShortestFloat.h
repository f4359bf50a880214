#pragma once

namespace Engine::Json {

// The double whose shortest text is the shortest text that reads back as `value`.
// nlohmann stores numbers as doubles, so a float written as is comes out widened
// (0.05f as 0.05000000074505806). Going through the float's own shortest text first
// makes the JSON read 0.05 for 0.05f, 6.6 for 6.6f, 100.0 for 100.0f (nlohmann always
// writes a point or an exponent for a double) and 1e-07 for 1e-7f. NaN and the infinities
// pass through unchanged; nlohmann writes them as null.
double ShortestFloat(float value);

} // namespace Engine::Json
