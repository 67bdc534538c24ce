// libFuzzer entry: any bytes at all go to the ROM reader. A vek::Error is the expected answer to
// junk; anything else (another exception, a sanitizer report, a crash) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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

void parse(std::span<const std::uint8_t> bytes, bool compressed) {
    try {
        use(*vek::rom::Rom::fromBytes(bytes, compressed));
    } catch (const vek::Error&) {}
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vek::setTraceSink([](const std::string&) {});  // skipped chunks would flood the output
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    parse(bytes, false);
    if (size >= 2 && data[0] == 0x78) parse(bytes, true);  // looks like a zlib header
    return 0;
}
