// Feeds bytes to the audio header reader the asset system runs on every clip it loads (the
// silent backend keeps time by its length). A file that is none of the formats, or is cut
// short, must fail with AudioFileError; one it accepts has a rate, channels and a finite,
// non-negative length.
#include "fuzz/FuzzTarget.h"

#include "engine/audio/AudioFileError.h"
#include "engine/audio/AudioFileInfo.h"

#include <cmath>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Engine::AudioFileInfo info = Engine::AudioFileInfo::Read(std::span(data, size), "fuzz");
        Tesselle::Fuzz::Expect(info.frequency > 0 && info.channels > 0,
                               "an accepted clip has a rate and channels");
        Tesselle::Fuzz::Expect(std::isfinite(info.length) && info.length >= 0,
                               "an accepted clip has a length");
    } catch (const Engine::AudioFileError&) {
    }
    return 0;
}
