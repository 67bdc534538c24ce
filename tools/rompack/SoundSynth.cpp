#include "rompack/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "plat/Printable.hpp"
#include "rompack/LineWalker.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"

namespace rompack {

namespace {

constexpr long long kMax24 = 0xFFFFFF;
// Synthesis costs a tone's frames for each tone: a sound's tones together may take this many, the frames
// of the longest sound the format holds twice over. A few kilobytes of tones could otherwise ask for
// hours of work.
constexpr long long kMaxToneFrames = 1LL << 24;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Tone {
    double start = 0;
    double duration = 0;
    Wave wave = Wave::Square;
    double f0 = 440;
    double f1 = 440;
    double volume = 0.5;
    bool flat = false;
};

// The frames a tone is rendered for.
long long framesOf(const Tone& t, int rate) { return std::llround(t.duration * rate); }

Wave waveNamed(std::string_view w, const std::string& path, int line) {
    if (w == "square") return Wave::Square;
    if (w == "triangle") return Wave::Triangle;
    if (w == "saw") return Wave::Saw;
    if (w == "sine") return Wave::Sine;
    if (w == "noise") return Wave::Noise;
    throw PackError(path, line, "unknown wave \"" + plat::printable(w) + "\"");
}

std::vector<double> render(const std::vector<Tone>& tones, int rate, std::size_t frames) {
    std::vector<double> mix(frames, 0.0);
    std::uint32_t seed = 0x2545F491u;
    for (const Tone& tone : tones) {
        // A copy: pow and sin may set errno, so the loop would read a tone in memory again each frame.
        const Tone t = tone;
        const auto first = static_cast<std::size_t>(std::llround(t.start * rate));
        const auto count = static_cast<std::size_t>(framesOf(t, rate));
        const std::size_t last = std::min(count, frames > first ? frames - first : 0);
        double phase = 0;
        double held = 0;
        const bool glides = t.f0 != t.f1;
        const double ratio = t.f1 / t.f0;
        for (std::size_t n = 0; n < last; ++n) {
            const double u = count > 1 ? static_cast<double>(n) / static_cast<double>(count - 1) : 0.0;
            // Exponential glide: equal steps in pitch, as the ear hears them. A held pitch needs no pow,
            // which gives exactly 1 for it.
            const double f = glides ? t.f0 * std::pow(ratio, u) : t.f0;
            const double before = phase;
            phase += f / rate;
            // The phase is never negative: below 1 its floor is 0.
            if (phase >= 1.0) phase -= std::floor(phase);
            double v = 0;
            switch (t.wave) {
                case Wave::Square: v = phase < 0.5 ? 1.0 : -1.0; break;
                case Wave::Triangle: v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
                case Wave::Saw: v = 2 * phase - 1; break;
                case Wave::Sine: v = std::sin(2 * std::numbers::pi * phase); break;
                case Wave::Noise:
                    if (phase < before || n == 0) {
                        seed = seed * 1664525u + 1013904223u;
                        held = static_cast<double>(seed >> 8) / static_cast<double>(1u << 23) - 1.0;
                    }
                    v = held;
                    break;
            }
            const double secs = static_cast<double>(n) / rate;
            const double left = t.duration - secs;
            double env = std::min(1.0, secs / 0.003);
            if (t.flat)
                env *= std::min(1.0, left / 0.02);
            else
                env *= std::max(0.0, 1.0 - u);
            mix[first + n] += v * env * t.volume;
        }
    }
    return mix;
}

// A sound's header and what its tones need, read in one pass over its lines.
struct SoundShape {
    SoundSource sound;  // without samples
    double end = 0;     // where the last tone ends, in seconds
    std::size_t tones = 0;
    long long toneFrames = 0;   // the frames of every tone: the work of synthesis
    int pastTheWork = 0;        // the line of the tone that takes it past kMaxToneFrames, or 0
    long long framesThere = 0;  // the frames of the tones up to that one
};

// The name of a "sound" line of the right shape.
std::string_view soundName(const Words& w, const SourceLine& line, const std::string& path) {
    if (w.size() < 2 || w.size() % 2 != 0)
        throw PackError(path, line.number, "expected \"sound NAME [rate HZ] [channels N]\"");
    return w[1];
}

SoundSource readHeader(const Words& w, const SourceLine& line, const std::string& path) {
    soundName(w, line, path);
    SoundSource s;
    s.name = w[1];
    s.line = line.number;
    for (std::size_t k = 2; k + 1 < w.size(); k += 2) {
        const long long v = toInteger(w[k + 1], path, line.number, w[k]);
        if (w[k] == "rate") {
            if (v < 1 || v > kMax24)
                throw PackError(path, line.number,
                                "rate " + plat::printable(w[k + 1]) + " Hz is outside 1 to 16777215");
            s.rate = static_cast<int>(v);
        } else if (w[k] == "channels") {
            if (v > 2)
                throw PackError(path, line.number,
                                plat::printable(w[k + 1]) + " channels: only mono and stereo sounds are played");
            if (v < 1) throw PackError(path, line.number, "a sound needs at least one channel");
            s.channels = static_cast<int>(v);
        } else {
            throw PackError(path, line.number, "unknown setting \"" + plat::printable(w[k]) + "\"");
        }
    }
    return s;
}

Tone readTone(const Words& w, const SourceLine& line, const std::string& path) {
    if (w.size() != 7 && !(w.size() == 8 && w[7] == "flat"))
        throw PackError(path, line.number, "expected \"tone START DUR WAVE F0 F1 VOLUME [flat]\"");
    Tone t;
    t.start = toNumber(w[1], path, line.number, "the start");
    t.duration = toNumber(w[2], path, line.number, "the duration");
    t.wave = waveNamed(w[3], path, line.number);
    t.f0 = toNumber(w[4], path, line.number, "the first frequency");
    t.f1 = toNumber(w[5], path, line.number, "the last frequency");
    t.volume = toNumber(w[6], path, line.number, "the volume");
    t.flat = w.size() == 8;
    if (t.start < 0 || t.duration <= 0 || t.start + t.duration > 60)
        throw PackError(path, line.number, "a tone lies within the first 60 s and lasts more than 0 s");
    if (t.f0 <= 0 || t.f1 <= 0 || t.f0 > 100000 || t.f1 > 100000)
        throw PackError(path, line.number, "frequencies lie above 0 and up to 100000 Hz");
    if (t.volume < 0 || t.volume > 1) throw PackError(path, line.number, "the volume lies from 0 to 1");
    return t;
}

long long frameCount(const SoundShape& shape) {
    return static_cast<long long>(std::ceil(shape.end * shape.sound.rate));
}

bool isSoundLine(const SourceLine& line) { return firstWord(line.text) == "sound"; }

// Reads the tone lines after a sound's header, up to the next sound or the end; `tones` gets them when
// given, so a sound the manifest does not name is checked and never kept.
SoundShape readBody(LineWalker& lines, SoundSource header, const std::string& path, std::vector<Tone>* tones) {
    SoundShape shape{std::move(header), 0, 0};
    for (SourceLine line; lines.nextInSection(line, isSoundLine);) {
        const auto w = words(line.text);
        if (w[0] != "tone")
            throw PackError(path, line.number, "expected \"sound\" or \"tone\", not \"" + plat::printable(w[0]) + "\"");
        const Tone t = readTone(w, line, path);
        shape.end = std::max(shape.end, t.start + t.duration);
        ++shape.tones;
        shape.toneFrames += framesOf(t, shape.sound.rate);
        if (shape.toneFrames > kMaxToneFrames && shape.pastTheWork == 0) {
            shape.pastTheWork = line.number;
            shape.framesThere = shape.toneFrames;
        }
        if (tones) tones->push_back(t);
    }
    return shape;
}

// The refusal of a sound whose size is wrong, known from its tones alone, before it is rendered.
std::optional<PackError> sizeRefusal(const SoundShape& shape, const std::string& path) {
    const SoundSource& s = shape.sound;
    if (shape.tones == 0) return PackError(path, s.line, "sound \"" + plat::printable(s.name) + "\" has no tones");
    const long long bytes = frameCount(shape) * s.channels * 2;
    if (bytes > kMax24)
        return PackError(path, s.line,
                         "sound \"" + plat::printable(s.name) + "\" holds " + std::to_string(bytes) +
                             " bytes, over the limit of 16777215");
    if (shape.pastTheWork != 0)
        return PackError(path, shape.pastTheWork,
                         "sound \"" + plat::printable(s.name) + "\" takes " + std::to_string(shape.framesThere) +
                             " frames of synthesis up to this tone (the frames of its tones together), over the "
                             "limit of " +
                             std::to_string(kMaxToneFrames));
    return std::nullopt;
}

}  // namespace

double SoundSource::seconds() const {
    const int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 ? static_cast<double>(samples.size() / static_cast<std::size_t>(frameBytes)) / rate : 0.0;
}

SoundFile parseSounds(const std::string& path, vek::Bytes text) {
    SoundFile file;
    file.path = path;
    file.text = std::make_unique<const vek::Bytes>(std::move(text));
    LineWalker lines(path, asText(*file.text));
    // Sizes are checked once every line is, in the order of the sounds: the first wrong one is named.
    std::optional<PackError> firstWrongSize;
    for (LineWalker::Mark at = lines.mark();; at = lines.mark()) {
        SourceLine line;
        if (!lines.next(line)) break;
        const Words w = words(line.text);
        if (!isSoundLine(line)) {
            if (w[0] != "tone")
                throw PackError(path, line.number,
                                "expected \"sound\" or \"tone\", not \"" + plat::printable(w[0]) + "\"");
            throw PackError(path, line.number, "a tone before any \"sound NAME\"");
        }
        // The manifest takes the first sound of a name, so a second could never be packed. Sorted, so
        // crafted names cannot make the check quadratic as colliding hashes would.
        const std::string_view name = soundName(w, line, path);
        if (const auto [same, added] = file.sounds.try_emplace(name, at); !added)
            throw PackError(path, line.number,
                            "sound \"" + plat::printable(name) + "\" is defined twice, first at line " +
                                std::to_string(same->second.number));
        const SoundShape shape = readBody(lines, readHeader(w, line, path), path, nullptr);
        if (!firstWrongSize) firstWrongSize = sizeRefusal(shape, path);
    }
    if (firstWrongSize) throw *firstWrongSize;
    return file;
}

std::optional<SoundSource> synthesise(const SoundFile& file, std::string_view name) {
    const auto it = file.sounds.find(name);
    if (it == file.sounds.end()) return std::nullopt;
    LineWalker lines(asText(*file.text), it->second);
    SourceLine head;
    lines.next(head);
    std::vector<Tone> tones;
    SoundShape shape = readBody(lines, readHeader(words(head.text), head, file.path), file.path, &tones);
    const auto frames = frameCount(shape);
    const std::vector<double> mix = render(tones, shape.sound.rate, static_cast<std::size_t>(frames));
    SoundSource s = std::move(shape.sound);
    s.samples.resize(static_cast<std::size_t>(frames * s.channels * 2));
    std::uint8_t* out = s.samples.data();
    for (double v : mix) {
        const auto q =
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32000.0)));
        for (int c = 0; c < s.channels; ++c) {
            *out++ = static_cast<std::uint8_t>(q & 0xFF);
            *out++ = static_cast<std::uint8_t>(q >> 8);
        }
    }
    return s;
}

}  // namespace rompack
