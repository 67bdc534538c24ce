#include "rompack/Packer.hpp"

#include "QuoteBook.hpp"
#include "WordProvider.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <utility>

#include "plat/Heap.hpp"
#include "plat/Printable.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"
#include "rompack/TextChecks.hpp"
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
    std::map<std::pair<int, std::string>, int> written;    // chunk type and name -> manifest line
    int paletteLine = 0;
    std::string what;   // "sprite \"x\"", escaped
    std::string where;  // the source and its line where one is at hand, escaped
};

Packer::Packer(std::string manifestPath, std::uint64_t readerBudget)
    : manifest_(std::move(manifestPath)), readerBudget_(readerBudget) {}

std::string Packer::pathAt(std::string_view written, int line) const {
    // The system would read the path only up to the NUL, a file other than the one written.
    if (written.find('\0') != std::string_view::npos)
        throw PackError(manifest_, line, "the path \"" + plat::printable(written) + "\" holds a NUL byte");
    return besides(manifest_, written);
}

vek::Bytes Packer::source(const std::string& path, int line) {
    FileIdentity opened;
    try {
        vek::Bytes bytes = readFile(path, &opened);
        sources_.push_back(std::move(opened));
        return bytes;
    } catch (const PackError& e) {
        throw PackError(manifest_, line, e.what());
    }
}

const TilesetSource& Packer::tilesetFile(const std::string& path, int line) {
    auto it = tilesetFiles_.find(path);
    if (it == tilesetFiles_.end()) {
        const vek::Bytes text = source(path, line);
        it = tilesetFiles_.emplace(path, parseTileset(path, asText(text), *palette_)).first;
    }
    return it->second;
}

const SpriteFile& Packer::spriteFile(const std::string& path, int line) {
    auto it = spriteFiles_.find(path);
    if (it == spriteFiles_.end())
        it = spriteFiles_.emplace(path, parseSprites(path, source(path, line), *palette_)).first;
    return it->second;
}

const SoundFile& Packer::soundFile(const std::string& path, int line) {
    auto it = soundFiles_.find(path);
    if (it == soundFiles_.end()) it = soundFiles_.emplace(path, parseSounds(path, source(path, line))).first;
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
    int type = 0;
    vek::Bytes payload;
    if (kind == "tileset") {
        need(3, "tileset NAME FILE");
        b.where = plat::printable(file);
        const TilesetSource& ts = tilesetFile(file, line.number);
        type = vek::rom::RomChunk::TILESET;
        payload = vek::rom::payload::tileset(ts.size, ts.size, static_cast<std::int32_t>(ts.tiles.size()), ts.tiles);
        b.tilesets[name] = &ts;
    } else if (kind == "font") {
        need(3, "font NAME FILE");
        b.where = plat::printable(file);
        const TilesetSource& ts = tilesetFile(file, line.number);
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
        const SpriteFile& sprites = spriteFile(file, line.number);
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
        const SoundFile& sounds = soundFile(file, line.number);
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
    if (const auto [at, added] = b.written.try_emplace({type, name}, line.number); !added)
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
    summary_.push_back(kind + " " + name);
}

vek::Bytes Packer::build() {
    summary_.clear();
    sources_.clear();
    // A pack refused part-way may have left sources read with another palette.
    forgetSources();
    // Everything the pack builds, the sources it holds and the image included, counts against the
    // reader's budget: the allocation that would pass it is refused, at the line being built.
    std::optional<plat::heap::Limit> limit;
    limit.emplace(static_cast<std::size_t>(std::min<std::uint64_t>(readerBudget_, SIZE_MAX)));
    vek::tools::ByteWriter out;
    Building b;
    vek::Bytes manifest;
    try {
        const plat::heap::Stage stage("reading the manifest");
        FileIdentity opened;
        manifest = readFile(manifest_, &opened);
        sources_.push_back(std::move(opened));
    } catch (const std::bad_alloc& e) {
        throw PackError(manifest_, 0, plat::heap::describe(e));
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
    if (b.paletteLine == 0) throw PackError(manifest_, 0, "no palette");
    // The sources are not needed past here: the read-back has the memory they held.
    forgetSources();
    return out.take();
}

void Packer::forgetSources() {
    tilesetFiles_.clear();
    spriteFiles_.clear();
    soundFiles_.clear();
}

vek::Bytes Packer::image() {
    vek::Bytes img = build();
    // Read back as the game reads it: what its reader would refuse, its memory limit included, is
    // refused here, under the reader's own words, which name the chunk. The words and quotes the game
    // builds from its texts when it starts are held to the same limit.
    try {
        const plat::heap::Limit limit(readerBudget_);
        const std::shared_ptr<vek::rom::Rom> rom = vek::rom::Rom::fromBytes(img);
        WordProvider words;
        words.initFrom(*rom);
        if (const vek::Bytes* quotes = rom->data.find("quotes.txt")) {
            const plat::heap::Stage stage("splitting the quotes");
            (void)QuoteBook::split(*quotes);
        }
    } catch (const vek::Error& e) {
        throw PackError(manifest_, 0, std::string("the game's reader refuses the packed ROM: ") + e.what());
    } catch (const std::bad_alloc& e) {
        throw PackError(manifest_, 0,
                        std::string("the game could not start on the packed ROM: ") + plat::heap::describe(e));
    }
    return img;
}

vek::Bytes Packer::romFile() {
    const vek::Bytes img = image();
    return vek::rom::Rom::deflate(img);
}

}  // namespace rompack
