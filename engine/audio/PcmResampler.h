#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Changes the speed of interleaved 16-bit samples by linear interpolation: a pitch of 2 gives
// half as many frames, played an octave up. The mixer has no speed control of its own, so a
// pitched sound is a stretched copy of the decoded one.
struct PcmResampler {
    static std::vector<std::int16_t> Stretch(std::span<const std::int16_t> samples, int channels,
                                             double pitch);
};

} // namespace Engine
