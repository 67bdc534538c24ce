#include "rompack/RomListing.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "png/PngFile.hpp"
#include "rompack/OutputFile.hpp"
#include "vek/audio/AudioData.hpp"
#include "vek/display/Sprite.hpp"
#include "vek/rom/AudioChunk.hpp"
#include "vek/rom/Rom.hpp"
#include "vek/rom/RomBudget.hpp"
#include "vek/rom/SpriteChunk.hpp"
#include "vek/rom/TilesetChunk.hpp"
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

struct Glyphs {
    std::shared_ptr<vek::tiles::Tileset> tileset;
    std::u16string characters;
};

// One labelled block of the sheet.
struct Item {
    std::string label;
    U64 width = 0;
    U64 height = 0;
    std::function<void(Canvas&, int, int)> draw;
};

}  // namespace

RomView readImage(std::span<const std::uint8_t> image) {
    RomView v;
    vek::tools::ByteReader in(image);
    if (in.i32() != vek::rom::Rom::MAGIC_NUMBER) throw vek::Error("Invalid magic number");
    const int n = in.u8();
    for (int i = 0; i < n; ++i) v.palette.push_back(in.u24());
    // The listing and the sheet decode what they show: a ROM the game would refuse to build is refused here.
    vek::rom::RomBudget budget;
    while (!in.atEnd()) {
        const std::size_t at = in.position();
        const int type = image[at];
        auto chunk = vek::rom::RomChunk::read(in, &budget);
        if (chunk)
            v.chunks.push_back(std::move(chunk));
        else
            v.unknownTypes.push_back(type);
    }
    return v;
}

std::string listRom(const RomView& rom) {
    std::ostringstream out;
    out << "palette " << rom.palette.size() << " colours\n";
    for (const auto& c : rom.chunks) {
        // Names are bytes from the file: a control byte written raw would reach the terminal.
        out << vek::rom::RomChunk::kindName(c->chunkType) << " \"" << vek::rom::RomChunk::shown(c->name) << "\" "
            << c->data.size() << " bytes";
        switch (c->chunkType) {
            case vek::rom::RomChunk::TILESET: {
                const auto ts = vek::rom::TilesetChunk(c->name, c->data).getTileset();
                out << ": " << ts->numTiles() << " tiles of " << ts->tileSize << " x " << ts->tileSize;
                break;
            }
            case vek::rom::RomChunk::SPRITE: {
                const auto s = vek::rom::SpriteChunk(c->name, c->data).getSprite();
                out << ": " << s->width << " x " << s->height << ", " << s->frames.size() << " frames (ms";
                for (const auto& f : s->frames) out << " " << f.duration;
                out << ")";
                for (const auto& [name, a] : s->animations)
                    out << ", \"" << vek::rom::RomChunk::shown(name) << "\" " << a->from << "-" << a->to << " "
                        << directionName(a->direction);
                break;
            }
            case vek::rom::RomChunk::FONT: {
                const std::string utf8(c->data.begin(), c->data.end());
                out << ": " << vek::utf8ToU16(utf8).size() << " characters";
                break;
            }
            case vek::rom::RomChunk::AUDIO: {
                const auto a = vek::rom::AudioChunk(c->name, c->data).getAudio();
                char buf[96];
                std::snprintf(buf, sizeof buf, ": %d ch, %d Hz, %d bit, %.3f s", a->channels, a->rate, a->bps,
                              a->rate > 0 ? static_cast<double>(a->length) / a->rate : 0.0);
                out << buf;
                break;
            }
            default: break;
        }
        out << "\n";
    }
    for (int t : rom.unknownTypes) out << "unknown chunk type " << t << " skipped\n";
    return out.str();
}

Picture contactSheet(const RomView& rom, int scale) {
    if (scale < 1) throw vek::Error("the contact sheet's scale must be at least 1, not " + std::to_string(scale));
    auto colour = [&](int index) -> std::uint32_t {
        return index >= 0 && index < static_cast<int>(rom.palette.size()) ? rom.palette[static_cast<std::size_t>(index)]
                                                                          : 0xFF00FFu;
    };
    const std::uint32_t bg = colour(1);
    const std::uint32_t frameColour = colour(4);

    // The labels are written with the ROM's own font, when it has one.
    Glyphs pen;
    std::map<std::string, std::shared_ptr<vek::tiles::Tileset>> tilesets;
    for (const auto& c : rom.chunks)
        if (c->chunkType == vek::rom::RomChunk::TILESET)
            tilesets[c->name] = vek::rom::TilesetChunk(c->name, c->data).getTileset();
    for (const auto& c : rom.chunks)
        if (c->chunkType == vek::rom::RomChunk::FONT && tilesets.count("font:" + c->name)) {
            pen.tileset = tilesets["font:" + c->name];
            pen.characters = vek::utf8ToU16(std::string(c->data.begin(), c->data.end()));
            if (c->name == "russian") break;
        }
    auto drawTile = [&](Canvas& cv, const vek::tiles::Tile& t, int x, int y) {
        for (int j = 0; j < t.size; ++j)
            for (int i = 0; i < t.size; ++i) {
                const int v = t.indecies[static_cast<std::size_t>(j * t.size + i)];
                if (v != 0) cv.put(x + i, y + j, colour(v));
            }
    };
    auto drawLabel = [&](Canvas& cv, const std::string& text, int x, int y) {
        if (!pen.tileset) return;
        const std::u16string u = vek::utf8ToU16(text);
        for (std::size_t k = 0; k < u.size(); ++k) {
            const auto pos = pen.characters.rfind(u[k]);
            if (pos == std::u16string::npos) continue;
            if (const auto* t = pen.tileset->get(static_cast<int>(pos)))
                drawTile(cv, *t, x + static_cast<int>(k) * pen.tileset->tileSize, y);
        }
    };
    const int labelH = pen.tileset ? pen.tileset->tileSize + 1 : 0;
    const int labelW = pen.tileset ? pen.tileset->tileSize : 0;

    std::vector<Item> items;
    // The palette, one swatch per index.
    {
        Item it;
        it.label = "palette";
        const int n = static_cast<int>(rom.palette.size());
        it.width = U64(std::min(n, 16)) * 10;
        it.height = rowsOf(U64(n), 16) * 10;
        it.draw = [&, n](Canvas& cv, int x, int y) {
            for (int i = 0; i < n; ++i) cv.rect(x + (i % 16) * 10, y + (i / 16) * 10, 9, 9, colour(i));
        };
        items.push_back(std::move(it));
    }
    for (const auto& c : rom.chunks) {
        if (c->chunkType == vek::rom::RomChunk::TILESET) {
            const auto ts = tilesets[c->name];
            if (!ts) continue;
            const int s = ts->tileSize;
            const int across = s <= 8 ? 16 : 8;
            const int n = ts->numTiles();
            Item it;
            it.label = c->name;
            it.width = saturatingMul(U64(std::min(n, across)), U64(s) + 1);
            it.height = saturatingMul(rowsOf(U64(std::max(n, 0)), U64(across)), U64(s) + 1);
            it.draw = [&, ts, s, across, n](Canvas& cv, int x, int y) {
                for (int i = 0; i < n; ++i) {
                    const int tx = x + (i % across) * (s + 1), ty = y + (i / across) * (s + 1);
                    cv.rect(tx, ty, s, s, colour(0) == bg ? frameColour : bg);
                    drawTile(cv, *ts->get(i), tx, ty);
                }
            };
            items.push_back(std::move(it));
        } else if (c->chunkType == vek::rom::RomChunk::SPRITE) {
            const auto sp = vek::rom::SpriteChunk(c->name, c->data).getSprite();
            const U64 frames = sp->frames.size();
            const int across = static_cast<int>(std::max<U64>(1, std::min<U64>(frames, 240 / U64(sp->width + 2))));
            Item it;
            it.label = c->name;
            it.width = saturatingMul(U64(across), U64(sp->width) + 2);
            it.height = saturatingMul(rowsOf(frames, U64(across)), U64(sp->height) + 2);
            // Drawn only within the sheet's limits, so the frame count then fits an int.
            it.draw = [&, sp, across](Canvas& cv, int x, int y) {
                const int n = static_cast<int>(sp->frames.size());
                for (int f = 0; f < n; ++f) {
                    const int fx = x + (f % across) * (sp->width + 2), fy = y + (f / across) * (sp->height + 2);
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
            };
            items.push_back(std::move(it));
        }
    }
    // Flow the items into rows of at most this width.
    const U64 pageW = 400;
    const U64 gap = 6;
    U64 x = gap, y = gap, rowH = 0, maxW = 0;
    std::vector<std::pair<U64, U64>> at;
    for (const Item& it : items) {
        const U64 w = std::max(it.width, saturatingMul(vek::utf8ToU16(it.label).size(), U64(labelW)));
        const U64 h = saturatingAdd(it.height, U64(labelH));
        if (x > gap && saturatingAdd(x, w) > pageW) {
            x = gap;
            y = saturatingAdd(y, saturatingAdd(rowH, gap));
            rowH = 0;
        }
        at.emplace_back(x, y);
        x = saturatingAdd(x, saturatingAdd(w, gap));
        rowH = std::max(rowH, h);
        maxW = std::max(maxW, x);
    }
    const U64 logicalW = std::max<U64>(maxW, 64), logicalH = saturatingAdd(y, saturatingAdd(rowH, gap));
    // Checked before anything is drawn: a ROM of a few hundred kilobytes can ask for a picture of gigabytes.
    const U64 width = saturatingMul(logicalW, U64(scale)), height = saturatingMul(logicalH, U64(scale));
    if (width > kMaxSheetSide || height > kMaxSheetSide || saturatingMul(width, height) > kMaxSheetPixels)
        throw vek::Error("the contact sheet would be " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels, over the limit of " + std::to_string(kMaxSheetSide) + " pixels a side and " +
                         std::to_string(kMaxSheetPixels) + " in all");
    Canvas cv(static_cast<int>(logicalW), static_cast<int>(logicalH), bg);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int ix = static_cast<int>(at[k].first), iy = static_cast<int>(at[k].second);
        drawLabel(cv, items[k].label, ix, iy);
        items[k].draw(cv, ix, iy + labelH + 1);
    }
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
