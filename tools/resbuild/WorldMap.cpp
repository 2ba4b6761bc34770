#include "WorldMap.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "TextFile.h"
#include "engine/tilemap/TileData.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;

constexpr int kMapSide = 1200;
constexpr int kTileWidth = 256;
constexpr int kTileHeight = 128;
constexpr std::uint64_t kGroundSeed = 20261228;
constexpr const char* kMapFile = "WorldMap1.tmx";
constexpr const char* kSheetFolder = "worldmap";
// The terrain pictures, in the order of their numbers; the first is the plain ground most tiles show.
constexpr std::array<const char*, 4> kGroundPictures = {"ground_plain", "ground_dust", "ground_stars", "ground_haze"};
// Outline tiles: four blocks of eight (own guild active, own guild inactive, another active, another inactive).
constexpr int kOutlineTiles = 32;
constexpr int kOutlineColumns = 4;
// Clear pixels between a sheet's tiles, so that filtering at a tile's edge never picks up its neighbour.
constexpr int kSpacing = 2;

// A sheet of that many tiles across or down, with the spacing between them.
constexpr int sheetLength(int tiles, int tile) {
    return tiles * tile + (tiles - 1) * kSpacing;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Surface rasteriseText(const std::string& svg) {
    SDL_RWops* memory = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (memory == nullptr) return nullptr;
    Surface drawn(IMG_LoadSizedSVG_RW(memory, kTileWidth, kTileHeight));
    SDL_RWclose(memory);
    if (!drawn) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// ---- The outline tiles ----

struct Point {
    double x = 0;
    double y = 0;
};

// The diamond's corners in the picture (y downwards): top, right, bottom, left.
constexpr Point kTop{kTileWidth / 2.0, 0};
constexpr Point kRight{kTileWidth, kTileHeight / 2.0};
constexpr Point kBottom{kTileWidth / 2.0, kTileHeight};
constexpr Point kLeft{0, kTileHeight / 2.0};
constexpr Point kCentre{kTileWidth / 2.0, kTileHeight / 2.0};

// What each of the eight tiles of a block draws, as a path along the diamond's sides. On the map a tile's
// upper-right side faces lower y, its lower-right side higher x, its lower-left side higher y, its upper-left side
// lower x; a border tile draws the sides that face out of its territory.
const std::array<std::vector<Point>, 8> kPieces = {{
    {kBottom, kLeft},          // 0: the edge along the highest y
    {kRight, kBottom},         // 1: the edge along the highest x
    {kLeft, kTop},             // 2: the edge along the lowest x
    {kTop, kRight},            // 3: the edge along the lowest y
    {kBottom, kLeft, kTop},    // 4: the corner of lowest x and highest y
    {kTop, kRight, kBottom},   // 5: the corner of highest x and lowest y
    {kLeft, kTop, kRight},     // 6: the corner of lowest x and lowest y
    {kRight, kBottom, kLeft},  // 7: the corner of highest x and highest y
}};

// The unit normal of a side, pointing into the diamond.
Point inward(Point a, Point b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    Point normal{-(b.y - a.y) / length, (b.x - a.x) / length};
    if (normal.x * (kCentre.x - a.x) + normal.y * (kCentre.y - a.y) < 0) normal = {-normal.x, -normal.y};
    return normal;
}

// The path moved into the diamond by `depth`, its sides kept parallel: neighbouring tiles' paths meet end to end.
std::string insetPoints(const std::vector<Point>& path, double depth) {
    std::vector<Point> moved;
    const Point first = inward(path[0], path[1]);
    moved.push_back({path[0].x + first.x * depth, path[0].y + first.y * depth});
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        // Where the two moved sides cross: m . n1 = depth and m . n2 = depth.
        const Point n1 = inward(path[i - 1], path[i]);
        const Point n2 = inward(path[i], path[i + 1]);
        const double determinant = n1.x * n2.y - n1.y * n2.x;
        const Point m{depth * (n2.y - n1.y) / determinant, depth * (n1.x - n2.x) / determinant};
        moved.push_back({path[i].x + m.x, path[i].y + m.y});
    }
    const Point last = inward(path[path.size() - 2], path.back());
    moved.push_back({path.back().x + last.x * depth, path.back().y + last.y * depth});
    std::ostringstream text;
    for (const Point& point : moved) text << point.x << ',' << point.y << ' ';
    return text.str();
}

// Own guild in the accent blue, everyone else in red; an inactive territory dashed and dimmer.
std::string outlineSvg(int offset) {
    const bool inactive = (offset & 8) != 0;
    const bool other = (offset & 16) != 0;
    const std::vector<Point>& path = kPieces[offset & 7];
    const char* colour = other ? "#FF6B5C" : "#3FA7FF";
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kTileWidth << "\" height=\"" << kTileHeight
        << "\" viewBox=\"0 0 " << kTileWidth << ' ' << kTileHeight << "\">\n"
        << "  <polyline points=\"" << insetPoints(path, 13) << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-opacity=\"" << (inactive ? 0.10 : 0.22) << "\" stroke-width=\"12\" stroke-linejoin=\"round\"/>\n"
        << "  <polyline points=\"" << insetPoints(path, 6) << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-opacity=\"" << (inactive ? 0.6 : 1.0)
        << "\" stroke-width=\"4\" stroke-linecap=\"round\" stroke-linejoin=\"round\""
        // A side is 143.1 long: six dashes to a side, so that they run on across tiles.
        << (inactive ? " stroke-dasharray=\"14.3 9.55\"" : "") << "/>\n</svg>\n";
    return svg.str();
}

// ---- The terrain ----

std::uint64_t mix(std::uint64_t value) {
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// A number in [0, 1) for a lattice point.
double noiseAt(int x, int y, std::uint64_t seed) {
    const std::uint64_t hash = mix(seed ^ mix((static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint32_t>(y)));
    return static_cast<double>(hash >> 11) / static_cast<double>(1ull << 53);
}

// Smooth value noise over a lattice of `cell` tiles.
double smoothNoise(int x, int y, int cell, std::uint64_t seed) {
    const int cx = x / cell;
    const int cy = y / cell;
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = ease(static_cast<double>(x % cell) / cell);
    const double fy = ease(static_cast<double>(y % cell) / cell);
    const double top = noiseAt(cx, cy, seed) * (1 - fx) + noiseAt(cx + 1, cy, seed) * fx;
    const double bottom = noiseAt(cx, cy + 1, seed) * (1 - fx) + noiseAt(cx + 1, cy + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

// ---- Writing ----

bool writeSheet(const std::vector<Surface>& tiles, int columns, const fs::path& file) {
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, sheetLength(columns, kTileWidth), sheetLength(rows, kTileHeight),
                                                 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) return false;
    SDL_FillRect(sheet.get(), nullptr, 0);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SDL_SetSurfaceBlendMode(tiles[i].get(), SDL_BLENDMODE_NONE);
        SDL_Rect where{static_cast<int>(i) % columns * (kTileWidth + kSpacing),
                       static_cast<int>(i) / columns * (kTileHeight + kSpacing), kTileWidth, kTileHeight};
        SDL_BlitSurface(tiles[i].get(), nullptr, sheet.get(), &where);
    }
    fs::create_directories(file.parent_path());
    return IMG_SavePNG(sheet.get(), file.c_str()) == 0;
}

std::string tileSetXml(const char* name, int firstGid, int count, int columns) {
    const int rows = (count + columns - 1) / columns;
    std::ostringstream xml;
    xml << " <tileset firstgid=\"" << firstGid << "\" name=\"" << name << "\" tilewidth=\"" << kTileWidth
        << "\" tileheight=\"" << kTileHeight << "\" spacing=\"" << kSpacing << "\" tilecount=\"" << count
        << "\" columns=\"" << columns << "\">\n"
        << "  <image source=\"" << kSheetFolder << '/' << name << ".png\" width=\"" << sheetLength(columns, kTileWidth)
        << "\" height=\"" << sheetLength(rows, kTileHeight) << "\"/>\n </tileset>\n";
    return xml.str();
}

std::string layerXml(int id, const char* name, const std::vector<std::uint32_t>& gids) {
    std::ostringstream xml;
    xml << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << kMapSide << "\" height=\"" << kMapSide
        << "\">\n  <data encoding=\"base64\" compression=\"zlib\">\n   "
        << engine::tiledata::encodeBase64(engine::tiledata::compressZlib(gids)) << "\n  </data>\n </layer>\n";
    return xml.str();
}

}  // namespace

std::vector<std::uint32_t> worldGround(int width, int height, int kinds, std::uint64_t seed) {
    std::vector<std::uint32_t> gids(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1);
    const auto haze = static_cast<std::uint32_t>(kinds);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint32_t& gid = gids[static_cast<std::size_t>(y) * width + x];
            // Broad drifts of haze, and now and then dust or a few stars on the plain ground.
            if (kinds >= 4 && smoothNoise(x, y, 36, seed) > 0.72) {
                gid = haze;
                continue;
            }
            const double chance = noiseAt(x, y, seed + 1);
            if (kinds >= 3 && chance < 0.03) {
                gid = 3;
            } else if (kinds >= 2 && chance < 0.08) {
                gid = 2;
            }
        }
    }
    return gids;
}

bool buildWorldMap(const fs::path& source, const fs::path& target) {
    const fs::path sheets = target / kSheetFolder;
    std::vector<Surface> ground;
    for (const char* name : kGroundPictures) {
        const fs::path file = source / "art" / kSheetFolder / (std::string(name) + ".svg");
        const auto text = readText(file);
        Surface tile = text ? rasteriseText(*text) : nullptr;
        if (!tile) {
            std::cerr << file.string() << ": cannot draw: " << SDL_GetError() << '\n';
            return false;
        }
        ground.push_back(std::move(tile));
    }
    std::vector<Surface> outlines;
    for (int offset = 0; offset < kOutlineTiles; ++offset) {
        Surface tile = rasteriseText(outlineSvg(offset));
        if (!tile) {
            std::cerr << "cannot draw the outline tile " << offset << ": " << SDL_GetError() << '\n';
            return false;
        }
        outlines.push_back(std::move(tile));
    }
    const int groundCount = static_cast<int>(ground.size());
    if (!writeSheet(ground, groundCount, sheets / "ground.png") ||
        !writeSheet(outlines, kOutlineColumns, sheets / "range.png")) {
        std::cerr << "cannot write the world map's sheets: " << SDL_GetError() << '\n';
        return false;
    }

    std::ostringstream map;
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"isometric\" renderorder=\"right-down\" "
        << "width=\"" << kMapSide << "\" height=\"" << kMapSide << "\" tilewidth=\"" << kTileWidth << "\" tileheight=\""
        << kTileHeight << "\" infinite=\"0\" nextlayerid=\"3\" nextobjectid=\"1\">\n"
        << tileSetXml("ground", 1, groundCount, groundCount)
        << tileSetXml("range", 1 + groundCount, kOutlineTiles, kOutlineColumns)
        << layerXml(1, "ground", worldGround(kMapSide, kMapSide, groundCount, kGroundSeed))
        << layerXml(2, "range", std::vector<std::uint32_t>(static_cast<std::size_t>(kMapSide) * kMapSide, 0))
        << "</map>\n";
    return writeText(target / kMapFile, map.str());
}

}  // namespace resbuild
