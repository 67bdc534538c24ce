// Reading the ROM at start-up: parsing an image the size of the game's against copying the same
// bytes, and inflating the compressed file first.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace {

using vek::Bytes;
using vek::rom::Rom;
using vek::rom::RomChunk;
using vek::tools::ByteWriter;

// Each byte is (i*7 + seed*13 + i/32) % 16, so it is always 0..15. For seed 0: i=0 gives 0, i=1
// gives 7, and i=32 gives 225 % 16 = 1. Different seeds keep different chunks from being
// identical.
Bytes pattern(std::size_t n, unsigned seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 7 + seed * 13 + (i >> 5)) % 16);
    return b;
}

// The payload is size written twice as u8, then the tile count as i32, then size*size*count
// pattern bytes seeded by the count. It is wrapped in a TILESET chunk and appended to w.
void tileset(ByteWriter& w, const std::string& name, int size, int count) {
    ByteWriter p;
    p.u8(size);
    p.u8(size);
    p.i32(count);
    p.bytes(pattern(std::size_t(size * size * count), count));
    RomChunk(RomChunk::TILESET, name, p.take()).write(w);
}

// The payload is width, height and frame count. Each frame is a 125 followed by width*height
// pattern bytes. Then comes a u16 animation count and three animations.
void sprite(ByteWriter& w, const std::string& name, int width, int height, int frames) {
    ByteWriter p;
    p.u8(width);
    p.u8(height);
    p.i32(frames);
    for (int f = 0; f < frames; ++f) {
        p.i32(125);
        p.bytes(pattern(std::size_t(width * height), f));
    }
    const char* names[] = {"idle", "run", "shot"};
    p.u16(3);
    for (int a = 0; a < 3; ++a) {
        // strlen gives the name's length in bytes, which is written before the name itself.
        p.u16(static_cast<std::uint32_t>(std::strlen(names[a])));
        p.string(names[a]);
        p.u24(0);
        // Every animation spans frame 0 to frames-1, so frames must be at least 1 to keep this
        // value from wrapping.
        p.u24(static_cast<std::uint32_t>(frames - 1));
        p.i8(a);
    }
    RomChunk(RomChunk::SPRITE, name, p.take()).write(w);
}

void font(ByteWriter& w, const std::string& name) {
    std::string characters;
    for (char c = ' '; c <= '~'; ++c) characters += c;
    characters += "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    // The 95 printable ASCII characters plus 33 upper-case and 33 lower-case Cyrillic letters make
    // 161 glyphs of 8 px.
    tileset(w, "font:" + name, 8, 95 + 66);
    // The FONT chunk holds the character string's raw bytes, not one byte per glyph.
    RomChunk(RomChunk::FONT, name, Bytes(characters.begin(), characters.end())).write(w);
}

void sound(ByteWriter& w, const std::string& name, std::size_t bytes) {
    ByteWriter p;
    p.u8(1);
    p.u24(22050);
    p.u8(16);
    // The length field is a u24, so bytes must stay below 16,777,216; 13000 fits.
    p.u24(static_cast<std::uint32_t>(bytes));
    p.bytes(pattern(bytes, 3));
    RomChunk(RomChunk::AUDIO, name, p.take()).write(w);
}

void text(ByteWriter& w, const std::string& name, std::size_t bytes) {
    const std::string line = "слово\n";
    std::string t;
    while (t.size() < bytes) t += line;
    // Whole lines are appended, so the text is the first multiple of the line's byte length that
    // is not below bytes.
    RomChunk(RomChunk::DATA, name, Bytes(t.begin(), t.end())).write(w);
}

// About what the game's ROM holds: a 40-tile 16 px tileset, twenty sprites, two fonts, nine short
// sounds and two text files.
const Bytes& gameSizedImage() {
    // The static lambda builds the image once, on the first call, and every benchmark shares it,
    // so building is never timed.
    static const Bytes image = [] {
        ByteWriter w;
        w.i32(Rom::MAGIC_NUMBER);
        w.u8(16);
        // These are the 16 u24 values 0x000000 to 0xF0F0F0 in steps of 0x101010, after their
        // count.
        for (int i = 0; i < 16; ++i) w.u24(static_cast<std::uint32_t>(i * 0x101010));
        tileset(w, "dungeon", 16, 40);
        // The 17 sprites here, plus mega_skelet, logo and vek_logo, make twenty sprites.
        for (int i = 0; i < 17; ++i) sprite(w, "sprite" + std::to_string(i), 16, 16, 6);
        sprite(w, "mega_skelet", 96, 96, 2);
        sprite(w, "logo", 128, 64, 1);
        sprite(w, "vek_logo", 128, 64, 1);
        font(w, "kernal");
        font(w, "russian");
        const char* sounds[] = {"shot", "hurt", "hit", "collect", "key", "died", "puff", "step", "unlock"};
        for (const char* s : sounds) sound(w, s, 13000);
        text(w, "russian.txt", 30000);
        text(w, "quotes.txt", 10000);
        return w.take();
    }();
    return image;
}

void BM_RomMemcpy(benchmark::State& state) {
    const Bytes& image = gameSizedImage();
    Bytes copy(image.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    // This reports throughput in image bytes per second, the baseline for BM_RomParse and
    // BM_RomInflate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_RomMemcpy);

// Parsing only: the ROM lives for the whole run, so freeing it afterwards is left out of the time.
// The same bytes are copied in each iteration too, so "parse_per_copy" compares like with like in one
// run; it should stay within 20.
void BM_RomParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const Bytes& image = gameSizedImage();
    Bytes copy(image.size());
    // The copy time per iteration is the mean of eight copies.
    constexpr int kCopies = 8;
    double parseSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kCopies; ++i) {
            std::memcpy(copy.data(), image.data(), image.size());
            benchmark::DoNotOptimize(copy.data());
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        // rom is destroyed when the loop body ends, after t2 is read, so freeing it falls outside
        // the measured span.
        auto rom = Rom::fromBytes(image);
        benchmark::DoNotOptimize(rom.get());
        const auto t2 = Clock::now();
        copySeconds += std::chrono::duration<double>(t1 - t0).count() / kCopies;
        parseSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Only the parse goes into the reported time, because of UseManualTime below. The copies
        // are timed only for the ratio.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
    state.counters["image_bytes"] = static_cast<double>(image.size());
    // parse_per_copy is total parse time over total mean copy time. It is 0 if no copy time was
    // measured.
    state.counters["parse_per_copy"] = copySeconds > 0 ? parseSeconds / copySeconds : 0;
}
BENCHMARK(BM_RomParse)->UseManualTime();

void BM_RomInflate(benchmark::State& state) {
    // The image is deflated once, outside the loop, so only inflate is timed.
    static const Bytes compressed = Rom::deflate(gameSizedImage());
    for (auto _ : state) benchmark::DoNotOptimize(Rom::inflate(compressed));
    // The rate counts uncompressed output bytes, while file_bytes gives the compressed size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gameSizedImage().size()));
    state.counters["file_bytes"] = static_cast<double>(compressed.size());
}
BENCHMARK(BM_RomInflate);

}  // namespace
