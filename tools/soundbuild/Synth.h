#pragma once

#include <cstdint>
#include <vector>

namespace Tools {

// A small additive synthesizer for the game's sounds: every voice is a sum of sine partials
// under an attack/decay envelope, mixed into a stereo buffer. Deterministic: noise comes from
// a fixed-seed generator, so rebuilding the sounds gives the same files.
class Synth {
public:
    static constexpr int SampleRate = 44100;

    explicit Synth(double seconds);

    struct Voice {
        double start = 0;    // seconds
        double length = 0.3; // seconds until the release ends
        double frequency = 440;
        double endFrequency = 0; // a glide target; 0 keeps the pitch
        double gain = 0.3;
        double attack = 0.005;
        double decay = 4;                  // exponential decay rate per second after the attack
        double pan = 0;                    // -1 left .. 1 right
        std::vector<double> partials{1.0}; // amplitudes of harmonics 1, 2, 3...
        double vibrato = 0;                // depth in semitones
    };

    void Add(const Voice& voice);
    // A burst of filtered noise (the crack of a block breaking).
    void AddNoise(double start, double length, double gain, double decay, double smoothing);
    // Soft feedback echoes that glue notes together (music only).
    void AddRoom(double delaySeconds, double feedback, double mix);
    // Folds everything past `loopSeconds` back onto the start, so a looping track has no seam.
    void WrapTail(double loopSeconds);
    void Normalize(double peak);

    const std::vector<float>& Samples() const { return m_Samples; }

    static double NoteFrequency(int midiNote);

private:
    std::vector<float> m_Samples; // interleaved stereo
    std::uint32_t m_Noise = 0x12345678u;
};

} // namespace Tools
