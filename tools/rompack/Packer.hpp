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
// Paths are relative to the manifest. A kind and name is listed once; kinds may share a name. Only the
// sprites and sounds the manifest names are built; the rest of their files is checked.
// Every refusal is a PackError naming the file, and the line where there is one. What a pack builds is
// held to the reader's budget: an allocation past it is refused at the manifest line being built. The
// file written is then read back as the game reads rom.bin, before it is handed out (GameStart::start and
// checkPlay: read in the room the game has, its boot's checks, its words, and what a game refuses as it
// starts or cannot be played without, RomNeeds), so a ROM the game would refuse is refused here, in the
// game's words, at the manifest line of the chunk at fault when there is one.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameStart.hpp"
#include "rompack/ImageSources.hpp"
#include "rompack/LineWalker.hpp"
#include "rompack/PaletteSource.hpp"
#include "rompack/SoundSynth.hpp"
#include "rompack/SourceText.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/tools/ByteReader.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace rompack {

class Packer {
public:
    // `readerBudget`: the heap the image may take as it is built, and the game's start on the file beyond
    // its image; the game's own by default (GameStart::kBudgetBytes).
    explicit Packer(std::string manifestPath, std::uint64_t readerBudget = GameStart::kBudgetBytes);

    // The ROM into `out`: the image built and compressed, written beside it (writeOutputFile), the game
    // started on the file written, and only then renamed over `out`. An output that is one of the sources
    // is refused before anything is written (refuseToOverwrite); what the output refuses is a vek::Error.
    void pack(const std::string& out);
    // The same, into a part file in `folder` that is removed once the game has started on it.
    void check(const std::string& folder);

    // What the game goes without in the ROM last packed: each asset of RomNeeds it plays without and that
    // the ROM lacks, as "No sound \"hit\" in the ROM".
    const std::vector<std::string>& lacking() const { return lacking_; }

    // Every file the last pack opened, once each, the manifest first: an output must be none of them.
    const std::vector<FileIdentity>& sources() const { return sources_; }

private:
    struct Building;
    using FileKey = std::pair<dev_t, ino_t>;

    vek::Bytes build();
    // The image built and compressed, the file's bytes.
    vek::Bytes romFile();
    // The game's start on the file, as the game starts on rom.bin; PackError for what it refuses.
    void startOn(const std::string& file);
    void forgetSources();
    void addLine(const SourceLine& line, vek::tools::ByteWriter& out, Building& building);
    // The file a manifest line names, checked and joined to the manifest's folder.
    std::string pathAt(std::string_view written, int line) const;
    // A source opened, and known as one of the pack's; one that cannot be opened or read is refused at
    // the manifest line that names it.
    SourceFile open(const std::string& path, int line);
    vek::Bytes read(SourceFile& file, int line);
    vek::Bytes source(const std::string& path, int line);
    // A source file parsed once, however often and by whatever path the manifest names it.
    template <class Parsed, class Parse>
    const Parsed& parsed(std::map<FileKey, Parsed>& files, const std::string& path, int line, Parse parse);

    std::string manifest_;
    std::size_t readerBudget_;
    std::unique_ptr<PaletteSource> palette_;
    std::map<FileKey, TilesetSource> tilesetFiles_;
    std::map<FileKey, SpriteFile> spriteFiles_;
    std::map<FileKey, SoundFile> soundFiles_;
    std::vector<FileIdentity> sources_;
    std::vector<std::string> lacking_;
    // Chunk type and name -> the manifest line that wrote it.
    std::map<std::pair<int, std::string>, int> written_;
    std::set<FileKey> known_;  // the files in sources_
};

}  // namespace rompack
