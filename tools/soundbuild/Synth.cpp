/*
 * Mixes voices and noise additively into one interleaved buffer, left sample first, then reshapes
 * the whole buffer. Sources go in first, because echoes, tail folding and peak scaling work only
 * on what is already there. Folding follows the echoes so that their tail wraps too, and scaling
 * comes last because the earlier steps change the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools {

// Half a second gives 22050 frames, so 44100 floats.
Synth::Synth(double seconds) : m_Samples(static_cast<std::size_t>(seconds * SampleRate) * 2, 0.0f) {}

double Synth::NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void Synth::Add(const Voice& v) {
    const std::size_t frames = m_Samples.size() / 2;
    const auto first = static_cast<std::size_t>(v.start * SampleRate);
    const auto count = static_cast<std::size_t>(v.length * SampleRate);
    // Equal-power panning: the squares of the two gains add up to 1, and the centre gives each
    // side about 0.707.
    const double left = std::sqrt((1 - v.pan) / 2), right = std::sqrt((1 + v.pan) / 2);
    // Phase is accumulated because the frequency can change from sample to sample; this keeps the
    // wave continuous through glides and vibrato.
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < frames; ++i) {
        double t = static_cast<double>(i) / SampleRate;
        double progress = t / v.length;
        // The glide is even in pitch, not in hertz: from 180 to 55 it passes about 99.5 halfway.
        double frequency =
            v.endFrequency > 0 ? v.frequency * std::pow(v.endFrequency / v.frequency, progress) : v.frequency;
        if (v.vibrato > 0)
            frequency *= std::pow(2.0, v.vibrato * std::sin(2 * std::numbers::pi * 5.5 * t) / 12.0);
        phase += 2 * std::numbers::pi * frequency / SampleRate;
        double envelope = t < v.attack ? t / v.attack : std::exp(-v.decay * (t - v.attack));
        // A short release at the end avoids a click when the voice stops.
        double tail = std::min(1.0, (v.length - t) / 0.01);
        double sample = 0;
        for (std::size_t h = 0; h < v.partials.size(); ++h)
            sample += v.partials[h] * std::sin(phase * static_cast<double>(h + 1));
        sample *= v.gain * envelope * tail;
        m_Samples[2 * (first + i)] += static_cast<float>(sample * left);
        m_Samples[2 * (first + i) + 1] += static_cast<float>(sample * right);
    }
}

void Synth::AddNoise(double start, double length, double gain, double decay, double smoothing) {
    const std::size_t frames = m_Samples.size() / 2;
    const auto first = static_cast<std::size_t>(start * SampleRate);
    const auto count = static_cast<std::size_t>(length * SampleRate);
    double filtered = 0;
    for (std::size_t i = 0; i < count && first + i < frames; ++i) {
        // The state carries over between calls, so the order of bursts affects their samples.
        // Unsigned overflow wraps by design.
        m_Noise = m_Noise * 1664525u + 1013904223u;
        double white = (static_cast<double>(m_Noise >> 8) / (1 << 24)) * 2 - 1;
        filtered += (white - filtered) * smoothing; // one-pole low-pass: smaller is darker
        double t = static_cast<double>(i) / SampleRate;
        double sample = filtered * gain * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        m_Samples[2 * (first + i)] += static_cast<float>(sample);
        m_Samples[2 * (first + i) + 1] += static_cast<float>(sample);
    }
}

void Synth::AddRoom(double delaySeconds, double feedback, double mix) {
    // Doubling after truncation keeps the offset even, so stepping back by it stays on the same
    // channel.
    const auto delay = static_cast<std::size_t>(delaySeconds * SampleRate) * 2;
    // Echoes build up apart from the dry signal; with feedback 0.3 they come at 0.3, 0.09 and
    // 0.027 before the mix.
    std::vector<float> wet(m_Samples.size(), 0.0f);
    for (std::size_t i = delay; i < m_Samples.size(); ++i)
        // Cross the channels on each echo for width.
        wet[i] = static_cast<float>((m_Samples[i - delay + ((i % 2) ? -1 : 1)] + wet[i - delay]) * feedback);
    for (std::size_t i = 0; i < m_Samples.size(); ++i)
        m_Samples[i] += static_cast<float>(wet[i] * mix);
}

void Synth::WrapTail(double loopSeconds) {
    const auto loop = static_cast<std::size_t>(loopSeconds * SampleRate) * 2;
    // A 52 second buffer with a 48 second loop adds its last 4 seconds to the first 4. The tail
    // must not exceed the loop's length, or the excess is cut off.
    for (std::size_t i = loop; i < m_Samples.size(); ++i)
        m_Samples[i - loop] += m_Samples[i];
    m_Samples.resize(loop);
}

void Synth::Normalize(double peak) {
    float highest = 0;
    for (float s : m_Samples)
        highest = std::max(highest, std::abs(s));
    // Silence has no peak to divide by and stays as it is.
    if (highest <= 0)
        return;
    const float scale = static_cast<float>(peak / highest);
    for (float& s : m_Samples)
        s *= scale;
}

} // namespace Tools
