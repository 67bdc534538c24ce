#pragma once
// A grid of cells naming tiles of one tileset, drawn line by line with scroll, wrap and a per-line hook.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "vek/tiles/TilemapCell.hpp"
#include "vek/tiles/Tileset.hpp"

namespace vek::display {
class FrameBuffer;
}

namespace vek::tiles {

// Handed to a scan-line function: replaces the scroll values given and keeps the others, for the
// current line and every later line of the same draw.
class ScrollSetter {
public:
    ScrollSetter(double& scrollX, double& scrollY) : x_(scrollX), y_(scrollY) {}
    void operator()(std::optional<double> scrollX, std::optional<double> scrollY = std::nullopt) {
        if (scrollX) x_ = *scrollX;
        if (scrollY) y_ = *scrollY;
    }

private:
    double& x_;
    double& y_;
};

class Tilemap {
public:
    using Cell = std::shared_ptr<TilemapCell>;
    using ScanlineFunc = std::function<void(int line, ScrollSetter& setScroll)>;

    // map[row][col]; a null entry, or a column past the end of its row, is an empty cell.
    std::vector<std::vector<Cell>> map;
    std::shared_ptr<Tileset> tileset;
    int hTiles = 0;
    int vTiles = 0;
    ScanlineFunc scanlineFunc;                 // empty: no per-line call
    std::shared_ptr<ColorMap> colorMap;        // for cells without a map of their own
    std::optional<std::vector<int>> indexMap;  // cell index -> tile number, when present
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double scrollX = 0;
    double scrollY = 0;
    bool wrap = true;

    // Width and height default to the grid's pixel size; a null colour map becomes a new empty one.
    // Throws vek::Error for a null tileset.
    Tilemap(std::shared_ptr<Tileset> tileset, int hTiles, int vTiles, std::optional<double> width = std::nullopt,
            std::optional<double> height = std::nullopt, std::shared_ptr<ColorMap> colorMap = nullptr);
    virtual ~Tilemap() = default;
    Tilemap(const Tilemap&) = default;
    Tilemap& operator=(const Tilemap&) = default;

    int pixelWidth() const { return tileset->tileSize * hTiles; }
    int pixelHeight() const { return tileset->tileSize * vTiles; }

    // Rows are cut or added; existing rows keep their cells and length, so a narrowed width hides
    // cells that come back when it widens again. Negative sizes count as 0.
    void resize(int hTiles, std::optional<int> vTiles = std::nullopt);
    virtual void clear();
    bool inBounds(int col, int row) const { return col >= 0 && col < hTiles && row >= 0 && row < vTiles; }
    // nullptr outside the grid or for an empty cell.
    Cell get(int col, int row) const;
    // Throws vek::Error "Out of tile map bounds (...)" outside the grid; the map is then unchanged.
    void place(int col, int row, Cell cell);
    // A cell of these values in (col, row): the record there is rewritten when nothing else holds it.
    void set(int col, int row, int index, bool flipX = false, bool flipY = false, bool rot90cw = false,
             std::shared_ptr<ColorMap> colorMap = nullptr, std::any data = {});
    void empty(int col, int row);  // outside the grid: nothing
    void fill(int index);          // every occupied cell, out-of-reach ones included
    // Same tileset, size and colour-map object; cells copied; position, scroll and the rest at defaults.
    std::shared_ptr<Tilemap> clone() const;
    // The index the cell shows at (px, py) of its square, before colour maps; 0 for no cell or tile.
    int readTilePixel(int col, int row, int px, int py) const;

    void render(display::FrameBuffer& fb);
    // Width and height default to the frame buffer's, the scroll to the map's own.
    static void drawTilemap(display::FrameBuffer& fb, const Tilemap& tilemap, int x = 0, int y = 0,
                            std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                            std::optional<double> scrollX = std::nullopt, std::optional<double> scrollY = std::nullopt,
                            bool wrap = true, const ScanlineFunc& scanlineFunc = nullptr);

private:
    const TilemapCell* cellAt(int col, int row) const;
    // The entry of (col, row), the row grown to reach it; throws place's bounds error outside the grid.
    Cell& slot(int col, int row);
};

}  // namespace vek::tiles
