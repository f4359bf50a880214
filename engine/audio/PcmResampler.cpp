/*
 * Builds each output frame by stepping through the input at the pitch and blending the two frames
 * around that position, channel by channel. Four frames become two at pitch 2 and eight at pitch
 * 0.5.
 */
#include "engine/audio/PcmResampler.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

std::vector<std::int16_t> PcmResampler::Stretch(std::span<const std::int16_t> samples, int channels,
                                                double pitch) {
    // Written as a negation so that NaN is refused too.
    if (channels <= 0 || !(pitch > 0))
        throw std::invalid_argument("PcmResampler: channels and pitch must be positive");
    auto stride = static_cast<std::size_t>(channels);
    std::size_t frames = samples.size() / stride;
    auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / pitch));
    std::vector<std::int16_t> out(outFrames * stride);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        double position = static_cast<double>(frame) * pitch;
        auto left = static_cast<std::size_t>(position);
        // The last frame has no successor and is blended with itself, which avoids reading past
        // the end.
        std::size_t right = left + 1 < frames ? left + 1 : left;
        double weight = position - static_cast<double>(left);
        for (std::size_t c = 0; c < stride; ++c) {
            double a = samples[left * stride + c], b = samples[right * stride + c];
            out[frame * stride + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

} // namespace Engine
