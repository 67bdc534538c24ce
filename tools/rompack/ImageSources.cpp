#include "rompack/ImageSources.hpp"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <unordered_map>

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
void checkImageBytes(std::uint64_t bytes, const std::string& path, int line, const std::string& what) {
    if (bytes > vek::rom::Rom::kMaxInflatedBytes)
        throw PackError(path, line,
                        what + " would take " + std::to_string(bytes) + " bytes, over the reader's limit of " +
                            std::to_string(vek::rom::Rom::kMaxInflatedBytes) + " for a whole ROM");
}

// Reads `rows` grid rows of `width` chars starting at lines[i], scaling each pixel `scale` times.
vek::Bytes readGrid(const std::vector<SourceLine>& lines, std::size_t& i, int width, int rows, int scale,
                    const PaletteSource& palette, const std::string& path, int headerLine) {
    vek::Bytes out(static_cast<std::size_t>(width * scale) * static_cast<std::size_t>(rows * scale));
    const int outWidth = width * scale;
    for (int y = 0; y < rows; ++y) {
        if (i >= lines.size())
            throw PackError(path, headerLine,
                            "expected " + std::to_string(rows) + " rows, the file ends after " + std::to_string(y));
        const SourceLine& row = lines[i++];
        if (static_cast<int>(row.text.size()) != width)
            throw PackError(
                path, row.number,
                "a row of " + std::to_string(row.text.size()) + " chars, expected " + std::to_string(width));
        for (int x = 0; x < width; ++x) {
            const int index = palette.indexOf(row.text[static_cast<std::size_t>(x)]);
            if (index < 0)
                throw PackError(
                    path, row.number,
                    "'" + shown(row.text.substr(static_cast<std::size_t>(x), 1)) + "' is not a palette char");
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    out[static_cast<std::size_t>((y * scale + dy) * outWidth + x * scale + dx)] =
                        static_cast<std::uint8_t>(index);
        }
    }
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

int sizeValue(const std::string& word, const std::string& path, int line, const char* what) {
    const long long v = toInteger(word, path, line, what);
    if (v < 1) throw PackError(path, line, std::string(what) + " must be at least 1");
    if (v > kMaxSize) throw PackError(path, line, std::string(what) + " " + shown(word) + " is over the limit of 255");
    return static_cast<int>(v);
}

char16_t glyphCharacter(const std::string& word, const std::string& path, int line) {
    if (word.size() == 6 && word.rfind("U+", 0) == 0) {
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
        throw PackError(path, line, "a glyph is one character in UTF-8, and \"" + shown(word) + "\" is not UTF-8");
    if (static_cast<std::size_t>(n) != word.size() || cp > 0xFFFF || cp == 0)
        throw PackError(path, line, "a glyph is one character of the basic plane, not \"" + shown(word) + "\"");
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

}  // namespace

TilesetSource parseTileset(const std::string& path, const PaletteSource& palette) {
    const std::vector<SourceLine> lines = readSourceLines(path);
    TilesetSource ts;
    ts.path = path;
    std::size_t i = 0;
    if (lines.empty() || words(lines[0].text).size() != 2 || words(lines[0].text)[0] != "size")
        throw PackError(path, lines.empty() ? 0 : lines[0].number, "the file must start with \"size S\"");
    ts.size = sizeValue(words(lines[0].text)[1], path, lines[0].number, "the tile size");
    i = 1;
    std::map<int, TileSource> tiles;
    std::vector<PendingCopy> copies;
    std::unordered_map<char16_t, int> glyphLines;  // character -> the line that draws it
    bool sawTile = false;
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        const auto w = words(head.text);
        if (w.size() == 2 && w[0] == "glyph") {
            if (sawTile) throw PackError(path, head.number, "a file holds tiles or glyphs, not both");
            ts.glyphs = true;
            const char16_t c = glyphCharacter(w[1], path, head.number);
            // The font would keep the later glyph only, so the earlier one could never be shown.
            if (const auto [at, added] = glyphLines.try_emplace(c, head.number); !added)
                throw PackError(
                    path, head.number,
                    "glyph \"" + shown(w[1]) + "\" is drawn twice, first at line " + std::to_string(at->second));
            ts.characters.push_back(c);
            ts.characterLines.push_back(head.number);
            TileSource t{readGrid(lines, i, ts.size, ts.size, 1, palette, path, head.number), head.number};
            tiles[static_cast<int>(tiles.size())] = std::move(t);
            continue;
        }
        if (w.empty() || w[0] != "tile")
            throw PackError(path, head.number, "expected \"tile N\" or \"glyph C\", not \"" + shown(head.text) + "\"");
        if (ts.glyphs) throw PackError(path, head.number, "a file holds tiles or glyphs, not both");
        sawTile = true;
        if (w.size() < 2) throw PackError(path, head.number, "expected \"tile N\"");
        // Checked as read, before narrowing: an index past int would wrap into the valid range.
        long long firstRead = 0, lastRead = 0;
        if (const auto dots = w[1].find(".."); dots != std::string::npos) {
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
                        head.number,
                        "a tileset of " + std::to_string(last + 1) + " tiles of " + std::to_string(ts.size) + " px");
        if (w.size() == 2 && first == last) {
            if (tiles.count(first))
                throw PackError(path, head.number, "tile " + std::to_string(first) + " is defined twice");
            tiles[first] = TileSource{readGrid(lines, i, ts.size, ts.size, 1, palette, path, head.number), head.number};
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
                throw PackError(path, head.number, "unknown transform \"" + shown(w[4]) + "\"");
        }
        copies.push_back({first, last, from, fx, fy, head.number});
    }
    // Copies refer to drawn tiles only, so their order does not matter.
    const std::map<int, TileSource> drawn = tiles;
    for (const PendingCopy& c : copies) {
        // Narrowed only once it is known to be an index: 4294967296 would otherwise be tile 0.
        const auto src = c.from >= 0 && c.from <= kMaxTile ? drawn.find(static_cast<int>(c.from)) : drawn.end();
        if (src == drawn.end())
            throw PackError(path, c.line, "tile " + std::to_string(c.from) + " is past the tileset's drawn tiles");
        for (int n = c.first; n <= c.last; ++n) {
            if (tiles.count(n)) throw PackError(path, c.line, "tile " + std::to_string(n) + " is defined twice");
            tiles[n] = TileSource{transformed(src->second.pixels, ts.size, c.flipX, c.flipY), c.line};
        }
    }
    int expect = 0;
    for (auto& [n, t] : tiles) {
        if (n != expect) throw PackError(path, 0, "tile " + std::to_string(expect) + " is missing");
        ts.tiles.push_back(std::move(t));
        ++expect;
    }
    return ts;
}

std::vector<SpriteSource> parseSprites(const std::string& path, const PaletteSource& palette) {
    const std::vector<SourceLine> lines = readSourceLines(path);
    std::vector<SpriteSource> out;
    // Names seen so far, each with its line: a file of many sprites or animations is checked in one pass.
    std::unordered_map<std::string, int> spriteLines;
    std::unordered_map<std::string, int> animationLines;  // of the sprite being read
    int scale = 1;
    int gridW = 0, gridH = 0;
    auto checkAnimations = [&](const SpriteSource& s) {
        for (const AnimSource& a : s.animations)
            if (a.to >= static_cast<long long>(s.frames.size()))
                throw PackError(path, a.line,
                                "animation \"" + shown(a.name) + "\" runs to frame " + std::to_string(a.to) +
                                    ", past the " + std::to_string(s.frames.size()) + " frames of sprite \"" +
                                    shown(s.name) + "\"");
    };
    std::size_t i = 0;
    while (i < lines.size()) {
        const SourceLine& head = lines[i++];
        const auto w = words(head.text);
        if (!w.empty() && w[0] == "sprite") {
            if (!out.empty()) checkAnimations(out.back());
            if (w.size() != 4 && !(w.size() == 6 && w[4] == "scale"))
                throw PackError(path, head.number, "expected \"sprite NAME W H [scale N]\"");
            scale = w.size() == 6 ? sizeValue(w[5], path, head.number, "the scale") : 1;
            gridW = sizeValue(w[2], path, head.number, "the width");
            gridH = sizeValue(w[3], path, head.number, "the height");
            if (gridW * scale > kMaxSize || gridH * scale > kMaxSize)
                throw PackError(path, head.number,
                                "size " + std::to_string(gridW * scale) + " x " + std::to_string(gridH * scale) +
                                    " is over the limit of 255");
            // The manifest takes the first sprite of a name, so a second could never be packed.
            if (const auto [same, added] = spriteLines.try_emplace(w[1], head.number); !added)
                throw PackError(
                    path, head.number,
                    "sprite \"" + shown(w[1]) + "\" is defined twice, first at line " + std::to_string(same->second));
            animationLines.clear();
            SpriteSource s;
            s.path = path;
            s.name = w[1];
            s.width = gridW * scale;
            s.height = gridH * scale;
            s.line = head.number;
            out.push_back(std::move(s));
            continue;
        }
        if (out.empty()) throw PackError(path, head.number, "expected \"sprite NAME W H\" first");
        SpriteSource& s = out.back();
        if (!w.empty() && w[0] == "anim") {
            if (w.size() != 4 && w.size() != 5)
                throw PackError(path, head.number, "expected \"anim NAME FROM TO [forward|backward|pingpong]\"");
            const std::string& name = w[1];
            // The name's length is 16 bits in the ROM, and the game reads it as UTF-8.
            if (name.size() > kMaxAnimName)
                throw PackError(
                    path, head.number,
                    "an animation name of " + std::to_string(name.size()) + " bytes is over the limit of 65535");
            if (!isUtf8(name))
                throw PackError(path, head.number, "the animation name \"" + shown(name) + "\" is not UTF-8");
            // A sprite keeps one animation of a name.
            if (const auto [same, added] = animationLines.try_emplace(name, head.number); !added)
                throw PackError(path, head.number,
                                "animation \"" + shown(name) + "\" of sprite \"" + shown(s.name) +
                                    "\" is defined twice, first at line " + std::to_string(same->second));
            AnimSource a;
            a.name = name;
            a.line = head.number;
            const long long from = toInteger(w[2], path, head.number, "the first frame");
            const long long to = toInteger(w[3], path, head.number, "the last frame");
            if (from < 0 || to < from)
                throw PackError(path, head.number, "an animation runs from a frame 0 or above to one no lower");
            // Frame numbers are 24-bit: one past it is refused as written, never cut to fit.
            if (to > kMaxFrame)
                throw PackError(path, head.number,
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
                    throw PackError(path, head.number, "unknown direction \"" + shown(w[4]) + "\"");
            }
            if (s.animations.size() >= 65535) throw PackError(path, head.number, "more than 65535 animations");
            s.animations.push_back(std::move(a));
            continue;
        }
        if (w.size() == 2 && w[0] == "frame") {
            const long long ms = toInteger(w[1], path, head.number, "the duration");
            if (ms <= 0)
                throw PackError(path, head.number,
                                "frame duration " + shown(w[1]) + " ms: a played frame needs more than 0");
            if (ms > 0x7FFFFFFF) throw PackError(path, head.number, "frame duration over the int32 limit");
            checkImageBytes((s.frames.size() + 1) * static_cast<std::uint64_t>(s.width * s.height), path, head.number,
                            "sprite \"" + shown(s.name) + "\" with " + std::to_string(s.frames.size() + 1) + " frames");
            FrameSource f;
            f.durationMs = static_cast<int>(ms);
            f.line = head.number;
            f.pixels = readGrid(lines, i, gridW, gridH, scale, palette, path, head.number);
            s.frames.push_back(std::move(f));
            continue;
        }
        throw PackError(path, head.number, "expected \"anim ...\" or \"frame MS\", not \"" + shown(head.text) + "\"");
    }
    if (!out.empty()) checkAnimations(out.back());
    for (const SpriteSource& s : out)
        if (s.frames.empty()) throw PackError(path, s.line, "sprite \"" + shown(s.name) + "\" has no frames");
    return out;
}

}  // namespace rompack
