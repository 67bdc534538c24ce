// libFuzzer entry: any bytes at all go to the ROM reader, under a heap limit that the input chooses
// (4 KiB to 64 MiB), so that refusals are fuzzed as well as junk. A vek::Error is the expected answer to
// junk and an OutOfHeap to a refusal; anything else (another exception, a sanitizer report, a crash) is
// a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "plat/Heap.hpp"
#include "vek/Error.hpp"
#include "vek/Trace.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/audio/AudioDataStream.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/text/Font.hpp"

namespace {

// What the boot does next with a parsed ROM: stream every sound, look up every font glyph.
void use(const vek::rom::Rom& rom) {
    for (const auto& [name, sound] : rom.audio) {
        auto stream = sound->iterator();
        while (stream->hasNext()) stream->next();
    }
    for (const auto& [name, font] : rom.fonts) {
        for (const char16_t c : font->characters) font->getTile(c);
    }
}

std::size_t runs = 0, refused = 0;

// Any bytes, hashed (FNV-1a): an input keeps its limit from run to run.
std::size_t roomFor(std::span<const std::uint8_t> bytes) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return std::size_t{4} << 10 << (h % 15);
}

void parse(std::span<const std::uint8_t> bytes, bool compressed) {
    ++runs;
    const plat::heap::Limit limit(roomFor(bytes));
    try {
        use(*vek::rom::Rom::fromBytes(bytes, compressed));
    } catch (const vek::Error& e) {
        if (std::string_view(e.what()).find("Out of memory") != std::string_view::npos) ++refused;
    } catch (const plat::heap::OutOfHeap&) {
        ++refused;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vek::setTraceSink([](const std::string&) {});  // skipped chunks would flood the output
    // Shows, in the fuzzer's log, that the limits did refuse.
    std::atexit([] { std::fprintf(stderr, "rom fuzz: %zu of %zu reads refused for the heap limit\n", refused, runs); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    parse(bytes, false);
    if (size >= 2 && data[0] == 0x78) parse(bytes, true);  // looks like a zlib header
    return 0;
}
