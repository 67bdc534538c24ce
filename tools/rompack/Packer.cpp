#include "rompack/Packer.hpp"

#include "QuoteBook.hpp"
#include "WordProvider.hpp"

#include <map>
#include <new>
#include <utility>

#include "plat/Heap.hpp"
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
        const std::string who = g < ts.characters.size()
                                    ? "glyph '" + shown(vek::u16ToUtf8(std::u16string(1, ts.characters[g]))) + "'"
                                    : "glyph " + std::to_string(g);
        for (int i = 0; i < ts.size * ts.size; ++i) {
            const int v = t.pixels[static_cast<std::size_t>(i)];
            if (v != 0 && v != kInk)
                throw PackError(ts.path, t.line,
                                who + " of font \"" + shown(fontName) + "\": ink must be palette index 8");
            if (v != 0 && i < ts.size)
                throw PackError(
                    ts.path, t.line,
                    who + " of font \"" + shown(fontName) + "\" inks its top row, where the word box border runs");
        }
    }
}

}  // namespace

Packer::Packer(std::string manifestPath, std::uint64_t readerBudget)
    : manifest_(std::move(manifestPath)), readerBudget_(readerBudget) {}

const TilesetSource& Packer::tilesetFile(const std::string& path) {
    auto it = tilesetFiles_.find(path);
    if (it == tilesetFiles_.end()) it = tilesetFiles_.emplace(path, parseTileset(path, *palette_)).first;
    return it->second;
}

const NamedList<SpriteSource>& Packer::spriteFile(const std::string& path) {
    auto it = spriteFiles_.find(path);
    if (it == spriteFiles_.end())
        it = spriteFiles_.emplace(path, NamedList<SpriteSource>(parseSprites(path, *palette_))).first;
    return it->second;
}

const NamedList<SoundSource>& Packer::soundFile(const std::string& path) {
    auto it = soundFiles_.find(path);
    if (it == soundFiles_.end()) it = soundFiles_.emplace(path, NamedList<SoundSource>(parseSounds(path))).first;
    return it->second;
}

vek::Bytes Packer::image() {
    summary_.clear();
    vek::tools::ByteWriter out;
    std::map<std::string, std::u16string> fonts;           // font name -> characters
    std::map<std::string, const TilesetSource*> tilesets;  // written so far, by name
    std::map<std::pair<int, std::string>, int> written;    // chunk type and name -> manifest line
    bool first = true;
    for (const SourceLine& line : readSourceLines(manifest_)) {
        const auto w = words(line.text);
        const std::string& kind = w[0];
        auto need = [&](std::size_t n, const char* form) {
            if (w.size() != n) throw PackError(manifest_, line.number, std::string("expected \"") + form + "\"");
        };
        if (kind == "palette") {
            need(2, "palette FILE");
            if (!first) throw PackError(manifest_, line.number, "the palette comes first");
            palette_ = std::make_unique<PaletteSource>(PaletteSource::parse(besides(manifest_, w[1])));
            out.i32(vek::rom::Rom::MAGIC_NUMBER);
            out.u8(static_cast<std::uint32_t>(palette_->rgb.size()));
            for (std::uint32_t c : palette_->rgb) out.u24(c);  // little-endian: blue, green, red
            first = false;
            continue;
        }
        if (first) throw PackError(manifest_, line.number, "the palette comes first");
        if (w.size() < 3) throw PackError(manifest_, line.number, "expected \"" + shown(kind) + " NAME FILE\"");
        const std::string& name = w[1];
        const std::string file = besides(manifest_, w[2]);
        if (name.size() > kMaxName)
            throw PackError(manifest_, line.number,
                            "a name of " + std::to_string(name.size()) + " bytes is over the limit of 255");
        // The ROM's strings are UTF-8, and the game looks its assets up by name.
        if (!isUtf8(name)) throw PackError(manifest_, line.number, "the name \"" + shown(name) + "\" is not UTF-8");
        int type = 0;
        vek::Bytes payload;
        if (kind == "tileset") {
            need(3, "tileset NAME FILE");
            const TilesetSource& ts = tilesetFile(file);
            type = vek::rom::RomChunk::TILESET;
            payload =
                vek::rom::payload::tileset(ts.size, ts.size, static_cast<std::int32_t>(ts.tiles.size()), ts.tiles);
            tilesets[name] = &ts;
        } else if (kind == "font") {
            need(3, "font NAME FILE");
            const TilesetSource& ts = tilesetFile(file);
            if (!ts.glyphs) throw PackError(manifest_, line.number, shown(w[2]) + " is a tile file, not a glyph file");
            // The font's glyphs are the tileset "font:NAME", itself a name of at most 255 bytes.
            const std::string glyphsName = kFontTilesetPrefix + name;
            if (glyphsName.size() > kMaxName)
                throw PackError(manifest_, line.number,
                                "the font's tileset name \"" + shown(glyphsName) + "\" is " +
                                    std::to_string(glyphsName.size()) + " bytes, over the limit of 255");
            const auto tsIt = tilesets.find(glyphsName);
            if (tsIt == tilesets.end())
                throw PackError(manifest_, line.number,
                                "the tileset \"" + shown(glyphsName) + "\" must come before the font");
            const TilesetSource& glyphs = *tsIt->second;
            if (ts.characters.size() > glyphs.tiles.size())
                throw PackError(ts.path, ts.characterLines[glyphs.tiles.size()],
                                "glyph " + std::to_string(glyphs.tiles.size()) + " is past the " +
                                    std::to_string(glyphs.tiles.size()) + " tiles of \"" + shown(glyphsName) + "\"");
            checkGlyphs(glyphs, name);
            type = vek::rom::RomChunk::FONT;
            const std::string utf8 = vek::u16ToUtf8(ts.characters);
            payload.assign(utf8.begin(), utf8.end());
            fonts[name] = ts.characters;
        } else if (kind == "sprite") {
            need(3, "sprite NAME FILE");
            const SpriteSource* s = spriteFile(file).find(name);
            if (!s) throw PackError(manifest_, line.number, "no sprite \"" + shown(name) + "\" in " + shown(w[2]));
            type = vek::rom::RomChunk::SPRITE;
            payload = vek::rom::payload::sprite(s->width, s->height, static_cast<std::int32_t>(s->frames.size()),
                                                s->frames, s->animations);
        } else if (kind == "sound") {
            need(3, "sound NAME FILE");
            const SoundSource* s = soundFile(file).find(name);
            if (!s) throw PackError(manifest_, line.number, "no sound \"" + shown(name) + "\" in " + shown(w[2]));
            type = vek::rom::RomChunk::AUDIO;
            payload = vek::rom::payload::sound(s->channels, s->rate, s->bitsPerSample, s->samples);
        } else if (kind == "data") {
            if (w.size() != 3 && w.size() != 5)
                throw PackError(manifest_, line.number, "expected \"data NAME FILE [words FONT | quotes FONT]\"");
            payload = readFile(file);
            if (w.size() == 5) {
                const auto f = fonts.find(w[4]);
                if (f == fonts.end())
                    throw PackError(manifest_, line.number,
                                    "the font \"" + shown(w[4]) + "\" must come before its texts");
                if (w[3] == "words")
                    checkWordList(payload, file, f->second, w[4]);
                else if (w[3] == "quotes")
                    checkQuotes(payload, file, f->second, w[4]);
                else
                    throw PackError(manifest_, line.number, "unknown text check \"" + shown(w[3]) + "\"");
            }
            type = vek::rom::RomChunk::DATA;
        } else {
            throw PackError(manifest_, line.number, "unknown chunk kind \"" + shown(kind) + "\"");
        }
        // The game keeps one chunk of a kind and name, so a second would be lost; kinds may share a name.
        if (const auto [at, added] = written.try_emplace({type, name}, line.number); !added)
            throw PackError(
                manifest_, line.number,
                kind + " \"" + shown(name) + "\" is listed twice, first at line " + std::to_string(at->second));
        const vek::rom::RomChunk chunk(type, name, std::move(payload));
        // The game refuses an image past the reader's limit, so the packer must not write one.
        const std::uint64_t total = out.size() + chunk.writtenSize();
        if (total > vek::rom::Rom::kMaxInflatedBytes)
            throw PackError(manifest_, line.number,
                            "with " + kind + " \"" + shown(name) + "\" the ROM image holds " + std::to_string(total) +
                                " bytes, over the reader's limit of " +
                                std::to_string(vek::rom::Rom::kMaxInflatedBytes));
        chunk.write(out);
        summary_.push_back(kind + " " + name);
    }
    if (first) throw PackError(manifest_, 0, "no palette");
    vek::Bytes img = out.take();
    // Read back as the game reads it: what its reader would refuse, its memory limit included, is
    // refused here, under the reader's own words, which name the chunk. The words and quotes the game
    // builds from its texts when it starts are held to the same limit.
    try {
        const plat::heap::Limit limit(readerBudget_);
        const std::shared_ptr<vek::rom::Rom> rom = vek::rom::Rom::fromBytes(img, false, readerBudget_);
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
