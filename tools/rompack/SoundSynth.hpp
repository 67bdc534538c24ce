#pragma once
// Sounds described as a few tones and synthesised here, so the ROM needs no recorded audio and no
// outside tool.
//
//   sound NAME [rate HZ] [channels N]
//   tone START DUR WAVE F0 F1 VOLUME [flat]
//
// START and DUR in seconds; WAVE is square, triangle, saw, sine or noise (for noise F is how often
// the value changes); the pitch glides from F0 to F1. A tone rises in 3 ms and then fades to
// silence over its length, or with "flat" holds and fades in its last 20 ms. Tones are summed.
#include <string>
#include <vector>

#include "vek/tools/ByteReader.hpp"

namespace rompack {

struct SoundSource {
    std::string name;
    int channels = 1;
    int rate = 22050;
    int bitsPerSample = 16;
    vek::Bytes samples;  // signed 16-bit little-endian, frames interleaved
    int line = 0;

    double seconds() const;
};

// PackError at the line for more than two channels, a rate or a data length past the format's
// 24-bit fields, an unknown wave, a sound without tones, or a second sound of one name.
std::vector<SoundSource> parseSounds(const std::string& path);

}  // namespace rompack
