/*
 * Opens a regular file and refuses it when it is larger than twice the inflate limit. Otherwise it
 * streams the file in 64 KiB blocks into an Inflater until the stream ends or the file does, then
 * returns the inflated image. Open and read failures are wrapped as CannotRead, naming the path.
 */
#include "vek/rom/RomFile.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "plat/Printable.hpp"
#include "vek/Error.hpp"
#include "vek/rom/Inflater.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/RegularFile.hpp"

namespace vek::rom {

namespace {
// Past this no ROM could be inflated anyway: the file is refused before it is read.
constexpr std::uint64_t kMaxFileBytes = 2 * std::uint64_t{Rom::kMaxInflatedBytes};
constexpr std::size_t kReadBlock = std::size_t{64} << 10;
}  // namespace

InflatedImage inflateRomFile(const std::filesystem::path& path, tools::RegularFile::Id* opened) {
    const auto cannotRead = [&](const std::string& why) {
        return CannotRead("Cannot read " + plat::printable(path.string()) + ": " + why);
    };
    std::optional<tools::RegularFile> file;
    try {
        file.emplace(path);
    } catch (const Error& e) {
        throw cannotRead(e.what());
    }
    // Set as soon as the file opens, before any size or content check can throw.
    if (opened) *opened = file->id();
    if (file->size() > kMaxFileBytes) throw cannotRead(std::strerror(EFBIG));
    Inflater inflater(Rom::kMaxInflatedBytes);
    const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(kReadBlock);
    std::uint64_t total = 0;
    // Stops as soon as the stream ends, so bytes after it are never read.
    while (!inflater.done()) {
        std::size_t n = 0;
        try {
            n = file->readSome(std::span(block.get(), kReadBlock));
        } catch (const Error& e) {
            throw cannotRead(e.what());
        }
        // End of file: what was fed so far is handed to finish().
        if (n == 0) break;
        total += n;
        if (total > kMaxFileBytes) throw cannotRead(std::strerror(EFBIG));  // it grew while read
        inflater.feed(std::span(block.get(), n));
    }
    return inflater.finish();
}

}  // namespace vek::rom
