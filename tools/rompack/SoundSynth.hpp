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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rompack/LineWalker.hpp"
#include "rompack/SourceText.hpp"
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

// A sound file read and checked whole. Its sounds are synthesised one at a time, by name, so a sound
// that the manifest does not name costs no samples.
struct SoundFile {
    std::string path;
    std::unique_ptr<const vek::Bytes> text;               // held apart, so the views below stay put
    std::map<std::string_view, LineWalker::Mark> sounds;  // name -> its "sound" line
};

// PackError at the line for more than two channels, a rate or a data length past the format's
// 24-bit fields, an unknown wave, a sound without tones, a second sound of one name, or tones whose
// frames together pass 16,777,216, the work a sound's synthesis may take (at the tone that passes it).
SoundFile parseSounds(const std::string& path, vek::Bytes text);
// The sound of that name synthesised, or nullopt when the file has none.
std::optional<SoundSource> synthesise(const SoundFile& file, std::string_view name);

}  // namespace rompack
