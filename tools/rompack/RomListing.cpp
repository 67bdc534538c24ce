#include "rompack/RomListing.hpp"

#include <algorithm>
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

// A minimal pen over the sheet: draws palette pixels, treating index 0 as see-through.
class Canvas {
public:
    Canvas(int w, int h, std::uint32_t bg) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), bg) {}
    void put(int x, int y, std::uint32_t rgb) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = rgb;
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
    int width = 0;
    int height = 0;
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
        it.width = std::min(n, 16) * 10;
        it.height = ((n + 15) / 16) * 10;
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
            it.width = std::min(n, across) * (s + 1);
            it.height = ((n + across - 1) / across) * (s + 1);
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
            const int n = static_cast<int>(sp->frames.size());
            const int across = std::max(1, std::min(n, 240 / std::max(1, sp->width + 2)));
            Item it;
            it.label = c->name;
            it.width = across * (sp->width + 2);
            it.height = ((n + across - 1) / across) * (sp->height + 2);
            it.draw = [&, sp, n, across](Canvas& cv, int x, int y) {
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
    const int pageW = 400;
    const int gap = 6;
    int x = gap, y = gap, rowH = 0, maxW = 0;
    std::vector<std::pair<int, int>> at;
    for (const Item& it : items) {
        const int w = std::max(it.width, static_cast<int>(vek::utf8ToU16(it.label).size()) * labelW);
        const int h = it.height + labelH;
        if (x > gap && x + w > pageW) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        at.emplace_back(x, y);
        x += w + gap;
        rowH = std::max(rowH, h);
        maxW = std::max(maxW, x);
    }
    const int logicalW = std::max(maxW, 64), logicalH = y + rowH + gap;
    Canvas cv(logicalW, logicalH, bg);
    for (std::size_t k = 0; k < items.size(); ++k) {
        drawLabel(cv, items[k].label, at[k].first, at[k].second);
        items[k].draw(cv, at[k].first, at[k].second + labelH + 1);
    }
    Picture p;
    p.width = logicalW * scale;
    p.height = logicalH * scale;
    p.pixels.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height));
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i)
            p.pixels[static_cast<std::size_t>(j * p.width + i)] =
                cv.pixels()[static_cast<std::size_t>((j / scale) * logicalW + i / scale)];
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
