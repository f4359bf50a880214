// Synthesizes the game's sounds and music into WAV files; tools/build-assets encodes them.
// Usage: tesselle-soundbuild OUTPUT_FOLDER

#include "Synth.h"
#include "WavWriter.h"

#include <array>
#include <cstdio>
#include <exception>
#include <string>

namespace {

using Tools::Synth;
using Voice = Synth::Voice;

double Note(int midi) {
    return Synth::NoteFrequency(midi);
}

// A soft wooden tap: the UI click.
Synth Click() {
    Synth s(0.12);
    Voice tap;
    tap.length = 0.08;
    tap.frequency = 1500;
    tap.endFrequency = 700;
    tap.gain = 0.5;
    tap.attack = 0.001;
    tap.decay = 60;
    tap.partials = {1.0, 0.25};
    s.Add(tap);
    s.AddNoise(0, 0.02, 0.15, 200, 0.5);
    s.Normalize(0.7);
    return s;
}

// A block bursting: a low thump under a bright crackle.
Synth Boom() {
    Synth s(0.45);
    Voice thump;
    thump.length = 0.35;
    thump.frequency = 180;
    thump.endFrequency = 55;
    thump.gain = 0.7;
    thump.attack = 0.002;
    thump.decay = 11;
    thump.partials = {1.0, 0.35, 0.1};
    s.Add(thump);
    s.AddNoise(0, 0.3, 0.5, 14, 0.35);
    Voice sparkle;
    sparkle.start = 0.01;
    sparkle.length = 0.2;
    sparkle.frequency = Note(96);
    sparkle.gain = 0.08;
    sparkle.decay = 18;
    sparkle.partials = {1.0, 0.0, 0.3};
    s.Add(sparkle);
    s.Normalize(0.8);
    return s;
}

// Bell partials: bright and round, used for fanfares and stings.
Voice Bell(double start, int midi, double gain, double length, double pan) {
    Voice v;
    v.start = start;
    v.length = length;
    v.frequency = Note(midi);
    v.gain = gain;
    v.attack = 0.004;
    v.decay = 3.5;
    v.pan = pan;
    v.partials = {1.0, 0.45, 0.22, 0.1, 0.05};
    return v;
}

// Level passed: a rising arpeggio landing on a held major chord.
Synth Success() {
    Synth s(2.2);
    const std::array<int, 4> run{72, 76, 79, 84};
    for (std::size_t i = 0; i < run.size(); ++i)
        s.Add(Bell(0.11 * static_cast<double>(i), run[i], 0.3, 0.6, -0.3 + 0.2 * static_cast<double>(i)));
    for (int note : {72, 76, 79, 84, 88})
        s.Add(Bell(0.5, note, 0.18, 1.6, 0));
    Voice bass;
    bass.start = 0.5;
    bass.length = 1.5;
    bass.frequency = Note(48);
    bass.gain = 0.3;
    bass.decay = 2;
    bass.partials = {1.0, 0.4};
    s.Add(bass);
    s.AddRoom(0.09, 0.3, 0.5);
    s.Normalize(0.8);
    return s;
}

// Combo stings: each one climbs higher and longer than the last.
Synth Sting(int steps, int baseNote) {
    Synth s(0.5 + 0.12 * steps);
    const std::array<int, 5> rise{0, 4, 7, 12, 16};
    for (int i = 0; i < steps; ++i)
        s.Add(Bell(0.07 * i, baseNote + rise[static_cast<std::size_t>(i)], 0.32, 0.5, -0.4 + 0.25 * i));
    Voice shimmer = Bell(0.07 * steps, baseNote + 24, 0.12, 0.4, 0.3);
    shimmer.vibrato = 0.3;
    s.Add(shimmer);
    s.AddRoom(0.07, 0.25, 0.4);
    s.Normalize(0.75);
    return s;
}

// Background music: 16 bars at 80 beats a minute in C major, pads, bass, a quiet arpeggio and
// a pentatonic melody, all soft-edged and low in the treble so that it sits behind the game
// for a long session. The tail is folded onto the start, so the loop has no seam.
Synth Music() {
    constexpr double beat = 0.75;
    constexpr double bar = 4 * beat;
    constexpr int bars = 16;
    Synth s(bars * bar + 4);
    // Chord roots and qualities: I vi IV V | I iii IV V, twice, the second time ending on I.
    const std::array<std::array<int, 3>, 8> chords{{
        {60, 64, 67},
        {57, 60, 64},
        {53, 57, 60},
        {55, 59, 62},
        {60, 64, 67},
        {52, 55, 59},
        {53, 57, 60},
        {55, 59, 62},
    }};
    // The melody, one note per half bar (0 rests), on the C major pentatonic scale.
    const std::array<int, 32> melody{
        76, 79, 81, 79, 76, 74, 72, 0, 74, 76, 79, 76, 74, 72, 74, 0,
        79, 81, 84, 81, 79, 76, 74, 0, 76, 74, 72, 74, 76, 74, 72, 0,
    };
    for (int b = 0; b < bars; ++b) {
        const auto& chord = chords[static_cast<std::size_t>(b % 8)];
        const double t0 = b * bar;
        for (int note : chord) {
            Voice pad;
            pad.start = t0;
            pad.length = bar + 0.6;
            pad.frequency = Note(note - 12);
            pad.gain = 0.05;
            pad.attack = 0.5;
            pad.decay = 0.35;
            pad.partials = {1.0, 0.25, 0.08};
            pad.vibrato = 0.04;
            s.Add(pad);
        }
        for (int half = 0; half < 2; ++half) {
            Voice bass;
            bass.start = t0 + half * 2 * beat;
            bass.length = 2 * beat;
            bass.frequency = Note(chord[0] - 24);
            bass.gain = 0.16;
            bass.attack = 0.01;
            bass.decay = 1.8;
            bass.partials = {1.0, 0.3, 0.05};
            s.Add(bass);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chord[static_cast<std::size_t>(eighth % 3)] + (eighth >= 4 ? 12 : 0);
            Voice arp = Bell(t0 + eighth * beat / 2, note, 0.035, 0.5, eighth % 2 ? 0.35 : -0.35);
            arp.decay = 6;
            s.Add(arp);
        }
        for (int half = 0; half < 2; ++half) {
            const int note = melody[static_cast<std::size_t>((b * 2 + half) % 32)];
            if (note == 0)
                continue;
            Voice lead;
            lead.start = t0 + half * 2 * beat;
            lead.length = 1.6;
            lead.frequency = Note(note);
            lead.gain = 0.07;
            lead.attack = 0.02;
            lead.decay = 2.2;
            lead.partials = {1.0, 0.0, 0.12, 0.0, 0.03};
            lead.vibrato = 0.08;
            s.Add(lead);
        }
    }
    s.AddRoom(beat / 2, 0.35, 0.35);
    s.WrapTail(bars * bar);
    s.Normalize(0.6);
    return s;
}

void Write(const std::string& folder, const std::string& name, const Synth& synth) {
    Tools::WriteWav(folder + "/" + name + ".wav", synth.Samples(), Synth::SampleRate);
    std::printf("%s/%s.wav\n", folder.c_str(), name.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        Write(folder, "sound_click", Click());
        Write(folder, "sound_boom", Boom());
        Write(folder, "sound_success", Success());
        Write(folder, "sound_five_bounus", Sting(3, 72));
        Write(folder, "sound_six_bounus", Sting(4, 74));
        Write(folder, "sound_seven_bounus", Sting(5, 76));
        Write(folder, "music_bg", Music());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
