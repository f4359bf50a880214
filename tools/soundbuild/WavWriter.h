#pragma once

#include <string>
#include <vector>

namespace Tools {

// Writes interleaved stereo float samples (-1..1) as a 16-bit PCM WAV file. Throws on I/O failure.
void WriteWav(const std::string& path, const std::vector<float>& interleavedStereo, int sampleRate);

} // namespace Tools
