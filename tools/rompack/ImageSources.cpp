#include "rompack/ImageSources.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "plat/Printable.hpp"
#include "rompack/LineWalker.hpp"
#include "rompack/PackError.hpp"
#include "rompack/SourceText.hpp"
#include "vek/rom/Rom.hpp"

namespace rompack {

namespace {

constexpr int kMaxSize = 255;                 // sizes are single bytes in the ROM
constexpr long long kMaxTile = 65535;         // tile indices, as a tile map's cells store them
constexpr long long kMaxFrame = 0xFFFFFF;     // an animation's frames are 24-bit
constexpr std::size_t kMaxAnimName = 0xFFFF;  // an animation's name has a 16-bit length

// Pictures are checked against the reader's limit before they are built: a range of copied tiles or a
// scaled sprite grows far beyond its text.
// `what` names it, made only for the refusal: it runs once a frame or a tile line.
template <class What>
void checkImageBytes(std::uint64_t bytes, const std::string& path, int line, const What& what) {
    if (bytes > vek::rom::Rom::kMaxInflatedBytes)
        throw PackError(path, line,
                        what() + " would take " + std::to_string(bytes) + " bytes, over the reader's limit of " +
                            std::to_string(vek::rom::Rom::kMaxInflatedBytes) + " for a whole ROM");
}

// Reads `rows` grid rows of `width` chars from `lines`, each pixel scaled `scale` times into `out`; with
// no `out` the rows are checked and nothing is built.
void readGrid(LineWalker& lines, int width, int rows, int scale, const PaletteSource& palette, const std::string& path,
              int headerLine, vek::Bytes* out) {
    if (out) out->assign(static_cast<std::size_t>(width * scale) * static_cast<std::size_t>(rows * scale), 0);
    const int outWidth = width * scale;
    for (int y = 0; y < rows; ++y) {
        SourceLine row;
        if (!lines.next(row))
            throw PackError(path, headerLine,
                            "expected " + std::to_string(rows) + " rows, the file ends after " + std::to_string(y));
        if (static_cast<int>(row.text.size()) != width)
            throw PackError(
                path, row.number,
                "a row of " + std::to_string(row.text.size()) + " chars, expected " + std::to_string(width));
        for (int x = 0; x < width; ++x) {
            const int index = palette.indexOf(row.text[static_cast<std::size_t>(x)]);
            if (index < 0)
                throw PackError(
                    path, row.number,
                    "'" + plat::printable(row.text.substr(static_cast<std::size_t>(x), 1)) + "' is not a palette char");
            if (!out) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    (*out)[static_cast<std::size_t>((y * scale + dy) * outWidth + x * scale + dx)] =
                        static_cast<std::uint8_t>(index);
        }
    }
}

vek::Bytes grid(LineWalker& lines, int size, const PaletteSource& palette, const std::string& path, int headerLine) {
    vek::Bytes out;
    readGrid(lines, size, size, 1, palette, path, headerLine, &out);
    return out;
}

vek::Bytes transformed(const vek::Bytes& src, int size, bool flipX, bool flipY) {
    vek::Bytes out(src.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int sx = flipX ? size - 1 - x : x;
            const int sy = flipY ? size - 1 - y : y;
            out[static_cast<std::size_t>(y * size + x)] = src[static_cast<std::size_t>(sy * size + sx)];
        }
    return out;
}

int sizeValue(std::string_view word, const std::string& path, int line, const char* what) {
    const long long v = toInteger(word, path, line, what);
    if (v < 1) throw PackError(path, line, std::string(what) + " must be at least 1");
    if (v > kMaxSize)
        throw PackError(path, line, std::string(what) + " " + plat::printable(word) + " is over the limit of 255");
    return static_cast<int>(v);
}

char16_t glyphCharacter(std::string_view word, const std::string& path, int line) {
    if (word.size() == 6 && word.starts_with("U+")) {
        // Four hex digits exactly; anything else falls through to the refusal below.
        unsigned v = 0;
        const char* end = word.data() + word.size();
        const auto [at, ec] = std::from_chars(word.data() + 2, end, v, 16);
        if (ec == std::errc() && at == end) {
            if (v > 0 && v < 0xD800) return static_cast<char16_t>(v);
            if (v >= 0xE000 && v <= 0xFFFF) return static_cast<char16_t>(v);
        }
    }
    // Decoded strictly: a lenient decoder would turn a broken byte into U+FFFD, a glyph nobody meant.
    utf8proc_int32_t cp = -1;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(word.data()),
                                    static_cast<utf8proc_ssize_t>(word.size()), &cp);
    if (n <= 0)
        throw PackError(path, line,
                        "a glyph is one character in UTF-8, and \"" + plat::printable(word) + "\" is not UTF-8");
    if (static_cast<std::size_t>(n) != word.size() || cp > 0xFFFF || cp == 0)
        throw PackError(path, line,
                        "a glyph is one character of the basic plane, not \"" + plat::printable(word) + "\"");
    return static_cast<char16_t>(cp);
}

struct PendingCopy {
    int first;
    int last;
    long long from;  // as written: a copy of a tile past the indices is refused with the number asked for
    bool flipX;
    bool flipY;
    int line;
};

// A sprite's header line, checked.
struct SpriteHeader {
    std::string_view name;
    int gridW = 0;
    int gridH = 0;
    int scale = 1;
};

SpriteHeader readHeader(const SourceLine& head, const std::string& path) {
    const auto w = words(head.text);
    if (w.size() != 4 && !(w.size() == 6 && w[4] == "scale"))
        throw PackError(path, head.number, "expected \"sprite NAME W H [scale N]\"");
    SpriteHeader h;
    h.name = w[1];
    h.scale = w.size() == 6 ? sizeValue(w[5], path, head.number, "the scale") : 1;
    h.gridW = sizeValue(w[2], path, head.number, "the width");
    h.gridH = sizeValue(w[3], path, head.number, "the height");
    if (h.gridW * h.scale > kMaxSize || h.gridH * h.scale > kMaxSize)
        throw PackError(path, head.number,
                        "size " + std::to_string(h.gridW * h.scale) + " x " + std::to_string(h.gridH * h.scale) +
                            " is over the limit of 255");
    return h;
}

bool isSpriteLine(const SourceLine& line) { return firstWord(line.text) == "sprite"; }

// Reads a sprite's lines after its header, up to the next sprite or the end, and checks them all.
// `s` gets the animations, and its frames drawn when `draw`: a sprite the manifest does not name is
// checked and never drawn. Returns the sprite's frame count.
std::size_t readBody(LineWalker& lines, const SpriteHeader& h, const PaletteSource& palette, bool draw,
                     SpriteSource& s) {
    const std::string& path = s.path;
    // Checked as the file is read; drawn, it is known to pass. Sorted, in the names' byte order, so
    // crafted names cannot make the check quadratic as colliding hashes would.
    std::map<std::string_view, int> animationLines;
    std::size_t frames = 0;
    for (SourceLine line; lines.nextInSection(line, isSpriteLine);) {
        const auto w = words(line.text);
        if (!w.empty() && w[0] == "anim") {
            if (w.size() != 4 && w.size() != 5)
                throw PackError(path, line.number, "expected \"anim NAME FROM TO [forward|backward|pingpong]\"");
            const std::string_view name = w[1];
            // The name's length is 16 bits in the ROM, and the game reads it as UTF-8.
            if (name.size() > kMaxAnimName)
                throw PackError(
                    path, line.number,
                    "an animation name of " + std::to_string(name.size()) + " bytes is over the limit of 65535");
            if (!isUtf8(name))
                throw PackError(path, line.number, "the animation name \"" + plat::printable(name) + "\" is not UTF-8");
            // A sprite keeps one animation of a name.
            if (const auto [same, added] =
                    draw ? std::pair{animationLines.end(), true} : animationLines.try_emplace(name, line.number);
                !added)
                throw PackError(path, line.number,
                                "animation \"" + plat::printable(name) + "\" of sprite \"" + plat::printable(s.name) +
                                    "\" is defined twice, first at line " + std::to_string(same->second));
            AnimSource a;
            a.name = name;
            a.line = line.number;
            const long long from = toInteger(w[2], path, line.number, "the first frame");
            const long long to = toInteger(w[3], path, line.number, "the last frame");
            if (from < 0 || to < from)
                throw PackError(path, line.number, "an animation runs from a frame 0 or above to one no lower");
            // Frame numbers are 24-bit: one past it is refused as written, never cut to fit.
            if (to > kMaxFrame)
                throw PackError(path, line.number,
                                "frame " + std::to_string(to) + " is past the last frame number, 16777215");
            a.from = from;
            a.to = to;
            if (w.size() == 5) {
                if (w[4] == "forward")
                    a.direction = 0;
                else if (w[4] == "backward")
                    a.direction = 1;
                else if (w[4] == "pingpong")
                    a.direction = 2;
                else
                    throw PackError(path, line.number, "unknown direction \"" + plat::printable(w[4]) + "\"");
            }
            if (s.animations.size() >= 65535) throw PackError(path, line.number, "more than 65535 animations");
            s.animations.push_back(std::move(a));
            continue;
        }
        if (w.size() == 2 && w[0] == "frame") {
            const long long ms = toInteger(w[1], path, line.number, "the duration");
            if (ms <= 0)
                throw PackError(path, line.number,
                                "frame duration " + plat::printable(w[1]) + " ms: a played frame needs more than 0");
            if (ms > 0x7FFFFFFF) throw PackError(path, line.number, "frame duration over the int32 limit");
            checkImageBytes((frames + 1) * static_cast<std::uint64_t>(s.width * s.height), path, line.number, [&] {
                return "sprite \"" + plat::printable(s.name) + "\" with " + std::to_string(frames + 1) + " frames";
            });
            FrameSource f;
            f.durationMs = static_cast<int>(ms);
            f.line = line.number;
            readGrid(lines, h.gridW, h.gridH, h.scale, palette, path, line.number, draw ? &f.pixels : nullptr);
            if (draw) s.frames.push_back(std::move(f));
            ++frames;
            continue;
        }
        throw PackError(path, line.number,
                        "expected \"anim ...\" or \"frame MS\", not \"" + plat::printable(line.text) + "\"");
    }
    for (const AnimSource& a : s.animations)
        if (a.to >= static_cast<long long>(frames))
            throw PackError(path, a.line,
                            "animation \"" + plat::printable(a.name) + "\" runs to frame " + std::to_string(a.to) +
                                ", past the " + std::to_string(frames) + " frames of sprite \"" +
                                plat::printable(s.name) + "\"");
    return frames;
}

SpriteSource startSprite(const std::string& path, const SpriteHeader& h, int line) {
    SpriteSource s;
    s.path = path;
    s.name = h.name;
    s.width = h.gridW * h.scale;
    s.height = h.gridH * h.scale;
    s.line = line;
    return s;
}

}  // namespace

TilesetSource parseTileset(const std::string& path, std::string_view text, const PaletteSource& palette) {
    LineWalker lines(path, text);
    TilesetSource ts;
    ts.path = path;
    SourceLine sizeLine;
    const bool any = lines.next(sizeLine);
    const auto sizeWords = words(sizeLine.text);
    if (!any || sizeWords.size() != 2 || sizeWords[0] != "size")
        throw PackError(path, any ? sizeLine.number : 0, "the file must start with \"size S\"");
    ts.size = sizeValue(sizeWords[1], path, sizeLine.number, "the tile size");
    std::map<int, TileSource> tiles;
    std::vector<PendingCopy> copies;
    std::unordered_map<char16_t, int> glyphLines;  // character -> the line that draws it
    bool sawTile = false;
    for (SourceLine head; lines.next(head);) {
        const auto w = words(head.text);
        if (w.size() == 2 && w[0] == "glyph") {
            if (sawTile) throw PackError(path, head.number, "a file holds tiles or glyphs, not both");
            ts.glyphs = true;
            const char16_t c = glyphCharacter(w[1], path, head.number);
            // The font would keep the later glyph only, so the earlier one could never be shown.
            if (const auto [at, added] = glyphLines.try_emplace(c, head.number); !added)
                throw PackError(path, head.number,
                                "glyph \"" + plat::printable(w[1]) + "\" is drawn twice, first at line " +
                                    std::to_string(at->second));
            ts.characters.push_back(c);
            ts.characterLines.push_back(head.number);
            TileSource t{grid(lines, ts.size, palette, path, head.number), head.number};
            tiles[static_cast<int>(tiles.size())] = std::move(t);
            continue;
        }
        if (w.empty() || w[0] != "tile")
            throw PackError(path, head.number,
                            "expected \"tile N\" or \"glyph C\", not \"" + plat::printable(head.text) + "\"");
        if (ts.glyphs) throw PackError(path, head.number, "a file holds tiles or glyphs, not both");
        sawTile = true;
        if (w.size() < 2) throw PackError(path, head.number, "expected \"tile N\"");
        // Checked as read, before narrowing: an index past int would wrap into the valid range.
        long long firstRead = 0, lastRead = 0;
        if (const auto dots = w[1].find(".."); dots != std::string_view::npos) {
            firstRead = toInteger(w[1].substr(0, dots), path, head.number, "the first tile");
            lastRead = toInteger(w[1].substr(dots + 2), path, head.number, "the last tile");
        } else {
            firstRead = lastRead = toInteger(w[1], path, head.number, "the tile index");
        }
        if (firstRead < 0 || lastRead < firstRead || lastRead > kMaxTile)
            throw PackError(path, head.number, "tile indices run from 0 to 65535, first to last");
        const int first = static_cast<int>(firstRead);
        const int last = static_cast<int>(lastRead);
        checkImageBytes(static_cast<std::uint64_t>(last + 1) * static_cast<std::uint64_t>(ts.size * ts.size), path,
                        head.number, [&] {
                            return "a tileset of " + std::to_string(last + 1) + " tiles of " + std::to_string(ts.size) +
                                   " px";
                        });
        if (w.size() == 2 && first == last) {
            if (tiles.count(first))
                throw PackError(path, head.number, "tile " + std::to_string(first) + " is defined twice");
            tiles[first] = TileSource{grid(lines, ts.size, palette, path, head.number), head.number};
            continue;
        }
        if (w.size() < 4 || w[2] != "=" || w.size() > 5)
            throw PackError(path, head.number, "expected \"tile N = M [flipx|flipy]\"");
        const long long from = toInteger(w[3], path, head.number, "the copied tile");
        bool fx = false, fy = false;
        if (w.size() == 5) {
            if (w[4] == "flipx")
                fx = true;
            else if (w[4] == "flipy")
                fy = true;
            else
                throw PackError(path, head.number, "unknown transform \"" + plat::printable(w[4]) + "\"");
        }
        copies.push_back({first, last, from, fx, fy, head.number});
    }
    // Copies refer to drawn tiles only, so their order does not matter.
    std::vector<bool> drawn(static_cast<std::size_t>(kMaxTile) + 1, false);
    for (const auto& entry : tiles) drawn[static_cast<std::size_t>(entry.first)] = true;
    for (const PendingCopy& c : copies) {
        // Narrowed only once it is known to be an index: 4294967296 would otherwise be tile 0.
        const auto src = c.from >= 0 && c.from <= kMaxTile && drawn[static_cast<std::size_t>(c.from)]
                             ? tiles.find(static_cast<int>(c.from))
                             : tiles.end();
        if (src == tiles.end())
            throw PackError(path, c.line, "tile " + std::to_string(c.from) + " is past the tileset's drawn tiles");
        for (int n = c.first; n <= c.last; ++n) {
            if (tiles.count(n)) throw PackError(path, c.line, "tile " + std::to_string(n) + " is defined twice");
            tiles[n] = TileSource{transformed(src->second.pixels, ts.size, c.flipX, c.flipY), c.line};
        }
    }
    int expect = 0;
    for (auto& [n, t] : tiles) {
        // Named at the line that defines the tile after the gap.
        if (n != expect) throw PackError(path, t.line, "tile " + std::to_string(expect) + " is missing");
        ts.tiles.push_back(std::move(t));
        ++expect;
    }
    return ts;
}

SpriteFile parseSprites(const std::string& path, vek::Bytes text, const PaletteSource& palette) {
    SpriteFile file;
    file.path = path;
    file.text = std::make_unique<const vek::Bytes>(std::move(text));
    const std::string_view all = asText(*file.text);
    LineWalker lines(path, all);
    // The first sprite without frames, named once the whole file is checked.
    std::string_view frameless;
    int framelessLine = 0;
    for (LineWalker::Mark at = lines.mark();; at = lines.mark()) {
        SourceLine head;
        if (!lines.next(head)) break;
        if (!isSpriteLine(head)) throw PackError(path, head.number, "expected \"sprite NAME W H\" first");
        const SpriteHeader h = readHeader(head, path);
        // The manifest takes the first sprite of a name, so a second could never be packed.
        if (const auto [same, added] = file.sprites.try_emplace(h.name, at); !added)
            throw PackError(path, head.number,
                            "sprite \"" + plat::printable(h.name) + "\" is defined twice, first at line " +
                                std::to_string(same->second.number));
        SpriteSource s = startSprite(path, h, head.number);
        if (readBody(lines, h, palette, false, s) == 0 && framelessLine == 0) {
            frameless = h.name;
            framelessLine = head.number;
        }
    }
    if (framelessLine != 0)
        throw PackError(path, framelessLine, "sprite \"" + plat::printable(frameless) + "\" has no frames");
    return file;
}

std::optional<SpriteSource> drawSprite(const SpriteFile& file, std::string_view name, const PaletteSource& palette) {
    const auto it = file.sprites.find(name);
    if (it == file.sprites.end()) return std::nullopt;
    LineWalker lines(asText(*file.text), it->second);
    SourceLine head;
    lines.next(head);
    const SpriteHeader h = readHeader(head, file.path);
    SpriteSource s = startSprite(file.path, h, head.number);
    readBody(lines, h, palette, true, s);
    return s;
}

}  // namespace rompack
