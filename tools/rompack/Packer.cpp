#include "rompack/Packer.hpp"

#include "GameStart.hpp"
#include "RomNeeds.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <utility>

#include "plat/Heap.hpp"
#include "plat/Printable.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"
#include "rompack/TextChecks.hpp"
#include "rompack/ToolPlatform.hpp"
#include "vek/rom/Payloads.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tools/ByteWriter.hpp"

namespace rompack {

namespace {

constexpr int kInk = 8;                // every font is inked in this index: the game's colour maps recolour only it
constexpr std::size_t kMaxName = 255;  // a chunk name's length is one byte
const std::string kFontTilesetPrefix = "font:";

void checkGlyphs(const TilesetSource& ts, const std::string& fontName) {
    for (std::size_t g = 0; g < ts.tiles.size(); ++g) {
        const TileSource& t = ts.tiles[g];
        const std::string who =
            g < ts.characters.size()
                ? "glyph '" + plat::printable(vek::u16ToUtf8(std::u16string(1, ts.characters[g]))) + "'"
                : "glyph " + std::to_string(g);
        for (int i = 0; i < ts.size * ts.size; ++i) {
            const int v = t.pixels[static_cast<std::size_t>(i)];
            if (v != 0 && v != kInk)
                throw PackError(ts.path, t.line,
                                who + " of font \"" + plat::printable(fontName) + "\": ink must be palette index 8");
            if (v != 0 && i < ts.size)
                throw PackError(ts.path, t.line,
                                who + " of font \"" + plat::printable(fontName) +
                                    "\" inks its top row, where the word box border runs");
        }
    }
}

}  // namespace

// What the pack has built so far, and what it is building, for the message when memory runs out.
struct Packer::Building {
    std::map<std::string, std::u16string> fonts;           // font name -> characters
    std::map<std::string, const TilesetSource*> tilesets;  // written so far, by name
    int paletteLine = 0;
    std::string what;   // "sprite \"x\"", escaped
    std::string where;  // the source and its line where one is at hand, escaped
};

Packer::Packer(std::string manifestPath, std::uint64_t readerBudget)
    : manifest_(std::move(manifestPath)),
      readerBudget_(static_cast<std::size_t>(std::min<std::uint64_t>(readerBudget, SIZE_MAX))) {}

std::string Packer::pathAt(std::string_view written, int line) const {
    // The system would read the path only up to the NUL, a file other than the one written.
    if (written.find('\0') != std::string_view::npos)
        throw PackError(manifest_, line, "the path \"" + plat::printable(written) + "\" holds a NUL byte");
    return besides(manifest_, written);
}

SourceFile Packer::open(const std::string& path, int line) {
    try {
        SourceFile file(path);
        if (known_.insert(file.identity().key()).second) sources_.push_back(file.identity());
        return file;
    } catch (const PackError& e) {
        throw PackError(manifest_, line, e.what());
    }
}

vek::Bytes Packer::read(SourceFile& file, int line) {
    try {
        return file.read();
    } catch (const PackError& e) {
        throw PackError(manifest_, line, e.what());
    }
}

vek::Bytes Packer::source(const std::string& path, int line) {
    SourceFile file = open(path, line);
    return read(file, line);
}

template <class Parsed, class Parse>
const Parsed& Packer::parsed(std::map<FileKey, Parsed>& files, const std::string& path, int line, Parse parse) {
    SourceFile file = open(path, line);
    auto it = files.find(file.identity().key());
    if (it == files.end()) it = files.emplace(file.identity().key(), parse(read(file, line))).first;
    return it->second;
}

void Packer::addLine(const SourceLine& line, vek::tools::ByteWriter& out, Building& b) {
    b.what = "the ROM image";
    b.where.clear();
    const auto w = words(line.text);
    const std::string kind(w[0]);
    auto need = [&](std::size_t n, const char* form) {
        if (w.size() != n) throw PackError(manifest_, line.number, std::string("expected \"") + form + "\"");
    };
    if (kind == "palette") {
        need(2, "palette FILE");
        if (b.paletteLine != 0)
            throw PackError(manifest_, line.number,
                            "palette is listed twice, first at line " + std::to_string(b.paletteLine));
        b.what = "the palette";
        const std::string file = pathAt(w[1], line.number);
        const vek::Bytes text = source(file, line.number);
        palette_ = std::make_unique<PaletteSource>(PaletteSource::parse(file, asText(text)));
        out.i32(vek::rom::Rom::MAGIC_NUMBER);
        out.u8(static_cast<std::uint32_t>(palette_->rgb.size()));
        for (std::uint32_t c : palette_->rgb) out.u24(c);  // little-endian: blue, green, red
        b.paletteLine = line.number;
        return;
    }
    if (b.paletteLine == 0) throw PackError(manifest_, line.number, "the palette comes first");
    if (w.size() < 3) throw PackError(manifest_, line.number, "expected \"" + plat::printable(kind) + " NAME FILE\"");
    const std::string name(w[1]);
    b.what = plat::printable(kind) + " \"" + plat::printable(name) + "\"";
    const std::string file = pathAt(w[2], line.number);
    if (name.size() > kMaxName)
        throw PackError(manifest_, line.number,
                        "a name of " + std::to_string(name.size()) + " bytes is over the limit of 255");
    // The ROM's strings are UTF-8, and the game looks its assets up by name.
    if (!isUtf8(name))
        throw PackError(manifest_, line.number, "the name \"" + plat::printable(name) + "\" is not UTF-8");
    // A tile or glyph file, parsed once for its tilesets and fonts.
    auto tileFile = [&]() -> const TilesetSource& {
        return parsed(tilesetFiles_, file, line.number,
                      [&](vek::Bytes text) { return parseTileset(file, asText(text), *palette_); });
    };
    int type = 0;
    vek::Bytes payload;
    if (kind == "tileset") {
        need(3, "tileset NAME FILE");
        b.where = plat::printable(file);
        const TilesetSource& ts = tileFile();
        type = vek::rom::RomChunk::TILESET;
        payload = vek::rom::payload::tileset(ts.size, ts.size, static_cast<std::int32_t>(ts.tiles.size()), ts.tiles);
        b.tilesets[name] = &ts;
    } else if (kind == "font") {
        need(3, "font NAME FILE");
        b.where = plat::printable(file);
        const TilesetSource& ts = tileFile();
        if (!ts.glyphs)
            throw PackError(manifest_, line.number, plat::printable(w[2]) + " is a tile file, not a glyph file");
        // The font's glyphs are the tileset "font:NAME", itself a name of at most 255 bytes.
        const std::string glyphsName = kFontTilesetPrefix + name;
        if (glyphsName.size() > kMaxName)
            throw PackError(manifest_, line.number,
                            "the font's tileset name \"" + plat::printable(glyphsName) + "\" is " +
                                std::to_string(glyphsName.size()) + " bytes, over the limit of 255");
        const auto tsIt = b.tilesets.find(glyphsName);
        if (tsIt == b.tilesets.end())
            throw PackError(manifest_, line.number,
                            "the tileset \"" + plat::printable(glyphsName) + "\" must come before the font");
        const TilesetSource& glyphs = *tsIt->second;
        if (ts.characters.size() > glyphs.tiles.size())
            throw PackError(ts.path, ts.characterLines[glyphs.tiles.size()],
                            "glyph " + std::to_string(glyphs.tiles.size()) + " is past the " +
                                std::to_string(glyphs.tiles.size()) + " tiles of \"" + plat::printable(glyphsName) +
                                "\"");
        checkGlyphs(glyphs, name);
        type = vek::rom::RomChunk::FONT;
        const std::string utf8 = vek::u16ToUtf8(ts.characters);
        payload.assign(utf8.begin(), utf8.end());
        b.fonts[name] = ts.characters;
    } else if (kind == "sprite") {
        need(3, "sprite NAME FILE");
        b.where = plat::printable(file);
        const SpriteFile& sprites = parsed(spriteFiles_, file, line.number, [&](vek::Bytes text) {
            return parseSprites(file, std::move(text), *palette_);
        });
        const auto at = sprites.sprites.find(name);
        if (at == sprites.sprites.end())
            throw PackError(manifest_, line.number,
                            "no sprite \"" + plat::printable(name) + "\" in " + plat::printable(w[2]));
        b.where += ":" + std::to_string(at->second.number);
        const std::optional<SpriteSource> s = drawSprite(sprites, name, *palette_);
        type = vek::rom::RomChunk::SPRITE;
        payload = vek::rom::payload::sprite(s->width, s->height, static_cast<std::int32_t>(s->frames.size()), s->frames,
                                            s->animations);
    } else if (kind == "sound") {
        need(3, "sound NAME FILE");
        b.where = plat::printable(file);
        const SoundFile& sounds =
            parsed(soundFiles_, file, line.number, [&](vek::Bytes text) { return parseSounds(file, std::move(text)); });
        const auto at = sounds.sounds.find(name);
        if (at == sounds.sounds.end())
            throw PackError(manifest_, line.number,
                            "no sound \"" + plat::printable(name) + "\" in " + plat::printable(w[2]));
        b.where += ":" + std::to_string(at->second.number);
        const std::optional<SoundSource> s = synthesise(sounds, name);
        type = vek::rom::RomChunk::AUDIO;
        payload = vek::rom::payload::sound(s->channels, s->rate, s->bitsPerSample, s->samples);
    } else if (kind == "data") {
        if (w.size() != 3 && w.size() != 5)
            throw PackError(manifest_, line.number, "expected \"data NAME FILE [words FONT | quotes FONT]\"");
        b.where = plat::printable(file);
        payload = source(file, line.number);
        if (w.size() == 5) {
            const auto f = b.fonts.find(std::string(w[4]));
            if (f == b.fonts.end())
                throw PackError(manifest_, line.number,
                                "the font \"" + plat::printable(w[4]) + "\" must come before its texts");
            if (w[3] == "words")
                checkWordList(payload, file, f->second, std::string(w[4]));
            else if (w[3] == "quotes")
                checkQuotes(payload, file, f->second, std::string(w[4]));
            else
                throw PackError(manifest_, line.number, "unknown text check \"" + plat::printable(w[3]) + "\"");
        }
        type = vek::rom::RomChunk::DATA;
    } else {
        throw PackError(manifest_, line.number, "unknown chunk kind \"" + plat::printable(kind) + "\"");
    }
    // The game keeps one chunk of a kind and name, so a second would be lost; kinds may share a name.
    if (const auto [at, added] = written_.try_emplace({type, name}, line.number); !added)
        throw PackError(
            manifest_, line.number,
            kind + " \"" + plat::printable(name) + "\" is listed twice, first at line " + std::to_string(at->second));
    const vek::rom::RomChunk chunk(type, name, std::move(payload));
    // The game refuses an image past the reader's limit, so the packer must not write one.
    const std::uint64_t total = out.size() + chunk.writtenSize();
    if (total > vek::rom::Rom::kMaxInflatedBytes)
        throw PackError(manifest_, line.number,
                        "with " + kind + " \"" + plat::printable(name) + "\" the ROM image holds " +
                            std::to_string(total) + " bytes, over the reader's limit of " +
                            std::to_string(vek::rom::Rom::kMaxInflatedBytes));
    chunk.write(out);
}

vek::Bytes Packer::build() {
    sources_.clear();
    known_.clear();
    written_.clear();
    // A pack refused part-way may have left sources read with another palette.
    forgetSources();
    // Everything the pack builds, the sources it holds and the image included, counts against the
    // reader's budget: the allocation that would pass it is refused, at the line being built.
    const plat::heap::Limit limit(readerBudget_);
    vek::tools::ByteWriter out;
    Building b;
    vek::Bytes manifest;
    try {
        const plat::heap::Task stage("reading the manifest");
        SourceFile file(manifest_);
        known_.insert(file.identity().key());
        sources_.push_back(file.identity());
        manifest = file.read();
    } catch (const std::bad_alloc& e) {
        throw PackError(manifest_, plat::heap::describe(e));
    }
    LineWalker lines(manifest_, asText(manifest));
    for (SourceLine line; lines.next(line);) {
        try {
            addLine(line, out, b);
        } catch (const std::bad_alloc&) {
            // The message is made in the room the refusal gave: what the pack holds may leave none.
            std::string said = "Out of memory while building " + b.what;
            if (!b.where.empty()) said += " from " + b.where;
            throw PackError(manifest_, line.number, said);
        }
    }
    if (b.paletteLine == 0) throw PackError(manifest_, "no palette");
    // The sources are not needed past here: the read-back has the memory they held.
    forgetSources();
    return out.take();
}

void Packer::forgetSources() {
    tilesetFiles_.clear();
    spriteFiles_.clear();
    soundFiles_.clear();
}

namespace {

int chunkType(RomNeeds::Kind kind) {
    switch (kind) {
        case RomNeeds::Kind::Sprite: return vek::rom::RomChunk::SPRITE;
        case RomNeeds::Kind::Tileset: return vek::rom::RomChunk::TILESET;
        case RomNeeds::Kind::Font: return vek::rom::RomChunk::FONT;
        case RomNeeds::Kind::Data: return vek::rom::RomChunk::DATA;
        case RomNeeds::Kind::Sound: return vek::rom::RomChunk::AUDIO;
    }
    return -1;
}

}  // namespace

void Packer::startOn(const std::string& file) {
    lacking_.clear();
    const std::string said = "the game could not start on the packed ROM: ";
    const ToolPlatform platform;
    // Read as the game reads rom.bin, the reader's refusals and its memory limit included, in their own
    // words, which name the chunk; then what the game builds and checks as it starts, under that limit.
    try {
        const GameStart::Started started = GameStart::start(file, readerBudget_);
        GameStart::checkPlay(started,
                             [&](const RomNeeds::Asset& asset) { lacking_.push_back(RomNeeds::missing(asset)); });
    } catch (const RomNeeds::Refusal& e) {
        // At the line of the chunk at fault; one the ROM lacks has none.
        const auto at = written_.find({chunkType(e.asset.kind), e.asset.name});
        if (at == written_.end()) throw PackError(manifest_, said + e.what());
        throw PackError(manifest_, at->second, said + e.what());
    } catch (const vek::Error& e) {
        throw PackError(manifest_, said + e.what());
    } catch (const std::bad_alloc& e) {
        throw PackError(manifest_, said + plat::heap::describe(e));
    }
}

vek::Bytes Packer::romFile() {
    const vek::Bytes img = build();
    // Compressed under the same budget, zlib's own memory included.
    const plat::heap::Limit limit(readerBudget_);
    try {
        const plat::heap::Task stage("compressing the ROM");
        return vek::rom::Rom::deflate(img);
    } catch (const std::bad_alloc& e) {
        throw PackError(manifest_, plat::heap::describe(e));
    }
}

void Packer::pack(const std::string& out) {
    vek::Bytes file = romFile();
    refuseToOverwrite(out, sources_);
    // The bytes are freed once written: the start has the room the game has.
    writeOutputFile(out, std::move(file), [&](const std::string& part) { startOn(part); });
}

void Packer::check(const std::string& folder) {
    writeAndRemove(folder, romFile(), [&](const std::string& part) { startOn(part); });
}

}  // namespace rompack
