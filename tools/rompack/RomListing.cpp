#include "rompack/RomListing.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "GameStart.hpp"
#include "RomNeeds.hpp"
#include "plat/Printable.hpp"
#include "png/PngFile.hpp"
#include "rompack/OutputFile.hpp"
#include "rompack/ToolPlatform.hpp"
#include "vek/Palette.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomChunk.hpp"
#include "vek/rom/RomFile.hpp"
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"
#include "vek/text/Font.hpp"
#include "vek/text/Utf16.hpp"
#include "vek/tiles/Tile.hpp"
#include "vek/tiles/Tileset.hpp"
#include "vek/tools/ByteReader.hpp"
#include "vek/tools/Saturating.hpp"

namespace rompack {

namespace {

const char* directionName(int d) {
    switch (d) {
        case 0: return "forward";
        case 1: return "backward";
        case 2: return "pingpong";
        default: return "forward (other)";
    }
}

using U64 = std::uint64_t;
using vek::tools::saturatingAdd;
using vek::tools::saturatingMul;

U64 rowsOf(U64 count, U64 across) { return count / across + (count % across != 0); }

// A minimal pen over the sheet: draws palette pixels, treating index 0 as see-through. Made only
// once the sheet's size is known to be within its limits, so every offset fits.
class Canvas {
public:
    Canvas(int w, int h, std::uint32_t bg)
        : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), bg) {}
    void put(int x, int y, std::uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            px_[static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)] = rgb;
    }
    void rect(int x, int y, int w, int h, std::uint32_t rgb) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) put(x + i, y + j, rgb);
    }
    int width() const { return w_; }
    int height() const { return h_; }
    std::vector<std::uint32_t>& pixels() { return px_; }

private:
    int w_, h_;
    std::vector<std::uint32_t> px_;
};

// The game's boot on the file, as far as its words: what it would refuse is refused here, in its words.
// `seen` hears of each chunk as the game reads it; `keep` sees the ROM before all the boot built is let go.
void bootAsTheGame(
    const std::filesystem::path& file, const vek::rom::Rom::Seen& seen,
    const std::function<void(const vek::rom::Rom&)>& keep = [](const vek::rom::Rom&) {}) {
    const ToolPlatform platform;
    const GameStart::Started started = GameStart::start(file, GameStart::kBudgetBytes, seen);
    keep(*started.rom);
}

// The palette as stored, 0xRRGGBB; the image has been read whole, so it is there.
std::vector<std::uint32_t> paletteOf(std::span<const std::uint8_t> image) {
    vek::tools::ByteReader in(image);
    in.skip(4);
    std::vector<std::uint32_t> colours(in.u8());
    for (std::uint32_t& c : colours) c = in.u24();
    return colours;
}

// Each chunk in stored order, one alive at a time, with its type byte; null for an unknown type.
void eachChunk(std::span<const std::uint8_t> image, const std::function<void(int, const vek::rom::RomChunk*)>& f) {
    vek::tools::ByteReader in(image);
    in.skip(4);
    in.skip(std::size_t{in.u8()} * 3);
    while (!in.atEnd()) {
        const int type = image[in.position()];
        const std::unique_ptr<vek::rom::RomChunk> chunk = vek::rom::RomChunk::read(in);
        f(type, chunk.get());
    }
}

// A chunk as the game read it, with what it built of it: a chunk refused is never begun.
void listChunk(const vek::rom::Rom::ChunkRead& read, std::ostream& out) {
    using vek::rom::RomChunk;
    if (!read.chunk) {
        out << "unknown chunk type " << read.type << " skipped\n";
        return;
    }
    const RomChunk& c = *read.chunk;
    const vek::tiles::Tileset* ts = read.tileset;
    const vek::display::Sprite* s = read.sprite;
    const vek::audio::AudioData* a = read.audio;
    // Names are bytes from the file: a control byte written raw would reach the terminal.
    out << RomChunk::kindName(c.chunkType) << " \"" << plat::printable(c.name) << "\" " << c.data.size() << " bytes";
    if (ts) out << ": " << ts->numTiles() << " tiles of " << ts->tileSize << " x " << ts->tileSize;
    if (s) {
        out << ": " << s->width << " x " << s->height << ", " << s->frames.size() << " frames (ms";
        for (const auto& f : s->frames) out << " " << f.duration;
        out << ")";
        for (const auto& [name, anim] : s->animations)
            out << ", \"" << plat::printable(name) << "\" " << anim->from << "-" << anim->to << " "
                << directionName(anim->direction);
    }
    if (c.chunkType == RomChunk::FONT)
        out << ": " << vek::utf16Length(std::string_view(reinterpret_cast<const char*>(c.data.data()), c.data.size()))
            << " characters";
    if (a) {
        char buf[96];
        std::snprintf(buf, sizeof buf, ": %d ch, %d Hz, %d bit, %.3f s", a->channels, a->rate, a->bps,
                      a->rate > 0 ? static_cast<double>(a->length) / a->rate : 0.0);
        out << buf;
    }
    out << "\n";
}

// Lays the sheet's blocks out in rows of at most the page's width, in the order they come.
class Flow {
public:
    static constexpr U64 kPageWidth = 400;
    static constexpr U64 kGap = 6;

    // Where the next block of that size goes.
    std::pair<U64, U64> place(U64 w, U64 h) {
        if (x_ > kGap && saturatingAdd(x_, w) > kPageWidth) {
            x_ = kGap;
            y_ = saturatingAdd(y_, saturatingAdd(rowH_, kGap));
            rowH_ = 0;
        }
        const std::pair<U64, U64> at{x_, y_};
        x_ = saturatingAdd(x_, saturatingAdd(w, kGap));
        rowH_ = std::max(rowH_, h);
        maxW_ = std::max(maxW_, x_);
        return at;
    }
    U64 width() const { return std::max<U64>(maxW_, 64); }
    U64 height() const { return saturatingAdd(y_, saturatingAdd(rowH_, kGap)); }

private:
    U64 x_ = kGap, y_ = kGap, rowH_ = 0, maxW_ = 0;
};

// The sheet's pictures: the palette, then each tileset and sprite in stored order, decoded one at a time.
class Sheet {
public:
    using Draw = std::function<void(Canvas&, int, int)>;
    // Called with each block's label, size and pen; the pen draws it while the call lasts.
    using Block = std::function<void(std::string_view, U64, U64, const Draw&)>;

    Sheet(std::span<const std::uint8_t> image, std::shared_ptr<const vek::text::Font> pen)
        : image_(image), palette_(paletteOf(image)), pen_(std::move(pen)) {}

    std::uint32_t colour(int index) const {
        return index >= 0 && index < static_cast<int>(palette_.size()) ? palette_[static_cast<std::size_t>(index)]
                                                                       : 0xFF00FFu;
    }
    int labelHeight() const { return pen_ ? pen_->tileset->tileSize + 1 : 0; }
    int labelWidth() const { return pen_ ? pen_->tileset->tileSize : 0; }

    void drawTile(Canvas& cv, const vek::tiles::Tile& t, int x, int y) const {
        for (int j = 0; j < t.size; ++j)
            for (int i = 0; i < t.size; ++i) {
                const int v = t.indecies[static_cast<std::size_t>(j * t.size + i)];
                if (v != 0) cv.put(x + i, y + j, colour(v));
            }
    }
    // In the ROM's own font, when it has one.
    void drawLabel(Canvas& cv, std::string_view text, int x, int y) const {
        if (!pen_) return;
        const std::u16string u = vek::utf8ToU16(text);
        for (std::size_t k = 0; k < u.size(); ++k) {
            const auto pos = pen_->characters.rfind(u[k]);
            if (pos == std::u16string::npos) continue;
            if (const auto* t = pen_->tileset->get(static_cast<int>(pos)))
                drawTile(cv, *t, x + static_cast<int>(k) * pen_->tileset->tileSize, y);
        }
    }

    void eachBlock(const Block& block) const {
        const std::uint32_t bg = colour(1);
        const std::uint32_t frameColour = colour(4);
        const int n = static_cast<int>(palette_.size());
        block("palette", U64(std::min(n, 16)) * 10, rowsOf(U64(n), 16) * 10, [&](Canvas& cv, int x, int y) {
            for (int i = 0; i < n; ++i) cv.rect(x + (i % 16) * 10, y + (i / 16) * 10, 9, 9, colour(i));
        });
        eachChunk(image_, [&](int, const vek::rom::RomChunk* c) {
            if (c && c->chunkType == vek::rom::RomChunk::TILESET) {
                const auto ts = static_cast<const vek::rom::TilesetChunk&>(*c).getTileset();
                const int s = ts->tileSize;
                const int across = s <= 8 ? 16 : 8;
                const int tiles = ts->numTiles();
                block(c->name, saturatingMul(U64(std::min(tiles, across)), U64(s) + 1),
                      saturatingMul(rowsOf(U64(std::max(tiles, 0)), U64(across)), U64(s) + 1),
                      [&](Canvas& cv, int x, int y) {
                          for (int i = 0; i < tiles; ++i) {
                              const int tx = x + (i % across) * (s + 1), ty = y + (i / across) * (s + 1);
                              cv.rect(tx, ty, s, s, colour(0) == bg ? frameColour : bg);
                              drawTile(cv, *ts->get(i), tx, ty);
                          }
                      });
            } else if (c && c->chunkType == vek::rom::RomChunk::SPRITE) {
                const auto sp = static_cast<const vek::rom::SpriteChunk&>(*c).getSprite();
                const U64 frames = sp->frames.size();
                const int across = static_cast<int>(std::max<U64>(1, std::min<U64>(frames, 240 / U64(sp->width + 2))));
                // Drawn only within the sheet's limits, so the frame count then fits an int.
                block(c->name, saturatingMul(U64(across), U64(sp->width) + 2),
                      saturatingMul(rowsOf(frames, U64(across)), U64(sp->height) + 2), [&](Canvas& cv, int x, int y) {
                          for (int f = 0; f < static_cast<int>(frames); ++f) {
                              const int fx = x + (f % across) * (sp->width + 2);
                              const int fy = y + (f / across) * (sp->height + 2);
                              // A faint outline marks the frame's extent around see-through pixels.
                              cv.rect(fx - 1, fy - 1, sp->width + 2, sp->height + 2, frameColour);
                              cv.rect(fx, fy, sp->width, sp->height, bg);
                              const auto& d = sp->frames[static_cast<std::size_t>(f)].data;
                              for (int j = 0; j < sp->height; ++j)
                                  for (int i = 0; i < sp->width; ++i) {
                                      const int v = d[static_cast<std::size_t>(j * sp->width + i)];
                                      if (v != 0) cv.put(fx + i, fy + j, colour(v));
                                  }
                          }
                      });
            }
        });
    }

    // A block's room: the picture, or its label when that is wider, with the label above it.
    std::pair<U64, U64> room(std::string_view label, U64 w, U64 h) const {
        return {std::max(w, saturatingMul(vek::utf16Length(label), U64(labelWidth()))),
                saturatingAdd(h, U64(labelHeight()))};
    }

private:
    std::span<const std::uint8_t> image_;
    std::vector<std::uint32_t> palette_;
    std::shared_ptr<const vek::text::Font> pen_;
};

}  // namespace

void listRom(const std::filesystem::path& file, std::ostream& out) {
    // A write that fails ends the listing there: the rest would go nowhere.
    auto written = [&] {
        if (!out) throw vek::Error("the listing could not be written");
    };
    // Each chunk is listed from what the game built of it as it read the file: the file is read once, by
    // the game's reader, in the room the game has.
    vek::rom::Rom::Seen seen;
    seen.palette = [&](const vek::Palette& palette) {
        out << "palette " << palette.size() << " colours\n";
        written();
    };
    seen.chunk = [&](const vek::rom::Rom::ChunkRead& read) {
        listChunk(read, out);
        written();
    };
    bootAsTheGame(file, seen);
}

Picture contactSheet(const std::filesystem::path& file, int scale, FileIdentity* opened) {
    if (scale < 1) throw vek::Error("the contact sheet's scale must be at least 1, not " + std::to_string(scale));
    // The labels are written with the ROM's own font: the game's, else the last one it holds.
    std::shared_ptr<const vek::text::Font> pen;
    bootAsTheGame(file, {}, [&](const vek::rom::Rom& rom) {
        pen = RomNeeds::font(rom, RomNeeds::kGameFont);
        for (const auto& [name, font] : rom.fonts)
            if (!rom.fonts.exists(RomNeeds::kGameFont.name) && font) pen = font;
    });
    vek::tools::RegularFile::Id id;
    const vek::rom::InflatedImage image = vek::rom::inflateRomFile(file, &id);
    if (opened) *opened = {file.string(), static_cast<dev_t>(id.device), static_cast<ino_t>(id.inode)};
    const Sheet sheet(image, pen);
    // First only the sizes, so the sheet's own is known before anything is drawn.
    Flow sizes;
    sheet.eachBlock([&](std::string_view label, U64 w, U64 h, const Sheet::Draw&) {
        const auto [roomW, roomH] = sheet.room(label, w, h);
        sizes.place(roomW, roomH);
    });
    const U64 logicalW = sizes.width(), logicalH = sizes.height();
    // A ROM of a few hundred kilobytes can ask for a picture of gigabytes.
    const U64 width = saturatingMul(logicalW, U64(scale)), height = saturatingMul(logicalH, U64(scale));
    if (width > kMaxSheetSide || height > kMaxSheetSide || saturatingMul(width, height) > kMaxSheetPixels)
        throw vek::Error("the contact sheet would be " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, over the limit of " + std::to_string(kMaxSheetSide) + " pixels a side and " +
                         std::to_string(kMaxSheetPixels) + " in all");
    Canvas cv(static_cast<int>(logicalW), static_cast<int>(logicalH), sheet.colour(1));
    Flow places;
    sheet.eachBlock([&](std::string_view label, U64 w, U64 h, const Sheet::Draw& draw) {
        const auto [roomW, roomH] = sheet.room(label, w, h);
        const auto [x, y] = places.place(roomW, roomH);
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        sheet.drawLabel(cv, label, ix, iy);
        draw(cv, ix, iy + sheet.labelHeight() + 1);
    });
    Picture p;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.pixels.resize(static_cast<std::size_t>(width * height));
    const auto s = static_cast<std::size_t>(scale);
    for (std::size_t j = 0; j < height; ++j)
        for (std::size_t i = 0; i < width; ++i) p.pixels[j * width + i] = cv.pixels()[(j / s) * logicalW + i / s];
    return p;
}

void writePng(const Picture& picture, const std::string& path) {
    vek::Bytes encoded;
    try {
        encoded = plat::png::encodeRgb(picture.width, picture.height, picture.pixels.data());
    } catch (const std::runtime_error& e) {
        throw vek::Error(e.what());
    }
    // The same way out as a packed ROM: never into a device, never half a file in place of a good one.
    writeOutputFile(path, encoded);
}

}  // namespace rompack
