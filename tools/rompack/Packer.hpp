#pragma once
// Builds a ROM image from a manifest: one line per chunk, in the order the chunks are written.
//
//   palette FILE                    the colours (first: they are the image's header)
//   tileset NAME FILE               a tile file, or a glyph file for a font's "font:NAME"
//   font NAME FILE                  a glyph file; the tileset "font:NAME" must come before it
//   sprite NAME FILE                the sprite of that name in a sprite file
//   data NAME FILE [words FONT | quotes FONT]   bytes as they are, checked as a word list or quotes
//   sound NAME FILE                 the sound of that name in a sound file
//
// Paths are relative to the manifest. A kind and name is listed once; kinds may share a name.
// Every refusal is a PackError naming the file and line. The image is read back through the game's
// reader before it is handed out, so a ROM the game would refuse is refused here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rompack/ImageSources.hpp"
#include "rompack/PaletteSource.hpp"
#include "rompack/SoundSynth.hpp"
#include "rompack/SourceText.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/ByteReader.hpp"

namespace rompack {

class Packer {
public:
    // `readerBudget`: the heap the image may take as it is read back; the game's own by default.
    explicit Packer(std::string manifestPath, std::uint64_t readerBudget = vek::rom::Rom::kBudgetBytes);

    // The uncompressed image: magic, palette, chunks.
    vek::Bytes image();
    // The image as the file holds it: one zlib stream.
    vek::Bytes romFile();

    // "type name bytes" for every chunk written by the last image(), for a build log.
    const std::vector<std::string>& summary() const { return summary_; }

private:
    const TilesetSource& tilesetFile(const std::string& path);
    const NamedList<SpriteSource>& spriteFile(const std::string& path);
    const NamedList<SoundSource>& soundFile(const std::string& path);

    std::string manifest_;
    std::uint64_t readerBudget_;
    std::unique_ptr<PaletteSource> palette_;
    std::map<std::string, TilesetSource> tilesetFiles_;
    std::map<std::string, NamedList<SpriteSource>> spriteFiles_;
    std::map<std::string, NamedList<SoundSource>> soundFiles_;
    std::vector<std::string> summary_;
};

}  // namespace rompack
