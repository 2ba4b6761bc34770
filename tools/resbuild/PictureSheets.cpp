/*
 * Draws SVG shapes to pixels and writes them as packed sheets or as single PNG files. The two
 * sheet builders share one path: rasterise gives RGBA surfaces, pack gives each its place and the
 * sheet its height, the surfaces are copied onto a transparent canvas, and a text file listing the
 * places is written after the PNG. They differ in their input and in that text: one reads picture
 * lists with tints and sizes and writes property lists, the other takes a folder of SVG files and
 * writes a region list. rasteriseFolder only draws and copies, without packing.
 */
#include "PictureSheets.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "TextFile.h"
#include "engine/layout/LayoutValues.h"

namespace resbuild {
namespace {

namespace fs = std::filesystem;

// The width is fixed for every sheet; only the height follows from the pictures.
constexpr int kSheetWidth = 1024;
// Space between pictures, so that filtering never bleeds one into the next.
constexpr int kPadding = 2;

// Lets unique_ptr free surfaces through SDL, so early returns need no clean-up of their own.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture and its place on the sheet. x and y mean nothing until pack has set them.
struct Picture {
    std::string name;
    Surface pixels;
    int x = 0;
    int y = 0;
};

// An SVG drawn at the size asked (0: its own), as 8-bit RGBA.
Surface rasterise(const fs::path& svg, int width, int height) {
    SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
    if (file == nullptr) return nullptr;
    // Only the width decides whether a size was asked for.
    Surface drawn(width > 0 ? IMG_LoadSizedSVG_RW(file, width, height) : IMG_LoadSVG_RW(file));
    // The SVG loaders leave the stream open, so it is closed here whether or not the drawing
    // succeeded.
    SDL_RWclose(file);
    if (!drawn) return nullptr;
    // tint steps through four bytes a pixel in the order red, green, blue, alpha, and this
    // conversion guarantees that layout.
    return Surface(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Multiplies each colour channel by the tint and leaves alpha alone, so a white shape takes the
// tint itself and darker parts stay darker in proportion. Under #3FA7FF, whose red is 63, a red of
// 255 becomes 63 and one of 128 becomes 31. The surface must be in the format that rasterise
// returns.
void tint(SDL_Surface& surface, engine::Color color) {
    SDL_LockSurface(&surface);
    for (int row = 0; row < surface.h; ++row) {
        // Rows are found by the pitch, since a row in memory may be longer than its pixels.
        auto* pixel = static_cast<std::uint8_t*>(surface.pixels) + row * surface.pitch;
        for (int column = 0; column < surface.w; ++column, pixel += 4) {
            pixel[0] = static_cast<std::uint8_t>(pixel[0] * color.r / 255);
            pixel[1] = static_cast<std::uint8_t>(pixel[1] * color.g / 255);
            pixel[2] = static_cast<std::uint8_t>(pixel[2] * color.b / 255);
        }
    }
    SDL_UnlockSurface(&surface);
}

// Reads "200x64" as 200 by 64, and a single number such as "64" as a square. Zero and negative
// sizes are refused, and on failure width and height keep their old values.
bool readSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    const std::string first = text.substr(0, cross);
    const std::string second = cross == std::string::npos ? first : text.substr(cross + 1);
    const auto w = engine::layout::readInteger(first);
    const auto h = engine::layout::readInteger(second);
    if (!w || !h || *w <= 0 || *h <= 0) return false;
    width = *w;
    height = *h;
    return true;
}

// Shelves from the top, tallest first; gives the sheet's height, a power of two.
int pack(std::vector<Picture>& pictures) {
    // Sorts pointers, so the pictures themselves stay in list order and the written descriptions
    // follow that order. The vector must not grow while these pointers are in use.
    std::vector<Picture*> order;
    for (Picture& picture : pictures) order.push_back(&picture);
    // Ties keep the list's order, so that a sheet comes out the same every time.
    std::sort(order.begin(), order.end(), [](const Picture* a, const Picture* b) {
        // Both pointers lead into the same vector, so comparing them compares list positions.
        return a->pixels->h != b->pixels->h ? a->pixels->h > b->pixels->h : a < b;
    });
    int x = kPadding;
    int y = kPadding;
    int shelf = 0;
    for (Picture* picture : order) {
        // Starts a new shelf when the picture and the padding after it no longer fit: at x = 900 a
        // picture 200 wide would need 1102 of 1024 pixels. With a shelf 64 high, y moves from 2 to
        // 68.
        if (x + picture->pixels->w + kPadding > kSheetWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        picture->x = x;
        picture->y = y;
        x += picture->pixels->w + kPadding;
        shelf = std::max(shelf, picture->pixels->h);
    }
    // The last shelf counts too: one shelf 64 high needs 2 + 64 + 2 = 68 rows, which gives 128.
    int height = 1;
    while (height < y + shelf + kPadding) height *= 2;
    return height;
}

// Must run after pack, whose positions it writes. Pictures are neither trimmed nor turned, so the
// offset is zero and the source size equals the frame's size.
std::string propertyList(const std::vector<Picture>& pictures, const std::string& texture, int height) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const Picture& picture : pictures) {
        const int w = picture.pixels->w;
        const int h = picture.pixels->h;
        out << "    <key>" << picture.name << "</key>\n    <dict>\n"
            << "      <key>frame</key><string>{{" << picture.x << ',' << picture.y << "},{" << w << ',' << h
            << "}}</string>\n"
            << "      <key>offset</key><string>{0,0}</string>\n"
            << "      <key>rotated</key><false/>\n"
            << "      <key>sourceColorRect</key><string>{{0,0},{" << w << ',' << h << "}}</string>\n"
            << "      <key>sourceSize</key><string>{" << w << ',' << h << "}</string>\n    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        << "    <key>format</key><integer>2</integer>\n"
        << "    <key>size</key><string>{" << kSheetWidth << ',' << height << "}</string>\n"
        << "    <key>textureFileName</key><string>" << texture << "</string>\n  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

// Packs first, since the canvas needs the height and the copying needs the positions. It prints
// nothing on failure; buildPictureSheets reports it with the sheet's name.
bool writeSheet(std::vector<Picture>& pictures, const fs::path& folder, const std::string& sheet) {
    const int height = pack(pictures);
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return false;
    SDL_FillRect(canvas.get(), nullptr, 0);
    for (Picture& picture : pictures) {
        // Without blending, the pixels arrive with their colour and alpha unchanged; blended onto
        // the empty canvas, half-transparent edges would darken.
        SDL_SetSurfaceBlendMode(picture.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_Rect where{picture.x, picture.y, picture.pixels->w, picture.pixels->h};
        SDL_BlitSurface(picture.pixels.get(), nullptr, canvas.get(), &where);
    }
    fs::create_directories(folder);
    if (IMG_SavePNG(canvas.get(), (folder / (sheet + ".png")).c_str()) != 0) return false;
    return writeText(folder / (sheet + ".plist"), propertyList(pictures, sheet + ".png", height));
}

}  // namespace

namespace {

using Sheets = std::map<std::string, std::vector<Picture>>;

// Reads one picture list into the sheets; a list starts on the sheet "ui".
bool readPictureList(const fs::path& source, const fs::path& list, Sheets& sheets) {
    const auto text = readText(list);
    if (!text) return false;
    std::string sheet = "ui";
    bool fine = true;
    // Reports a problem with its line and marks the whole list as failed, while the loop goes on
    // to check the remaining rows.
    const auto complain = [&](int line, const std::string& problem) {
        std::cerr << list.string() << ':' << line << ": " << problem << '\n';
        fine = false;
    };
    for (const ListRow& row : readList(*text)) {
        // Relies on readList giving rows with at least one field, the first of them not empty.
        const std::string& first = row.fields[0];
        if (first.front() == '[') {
            if (first.back() != ']' || first.size() < 3 || row.fields.size() != 1) complain(row.line, "bad sheet line");
            // "[ui]" gives "ui". The size check above refuses "[]", which would name no sheet.
            sheet = first.substr(1, first.size() - 2);
            continue;
        }
        if (row.fields.size() != 4) {
            complain(row.line, "a picture needs: name shape tint size");
            // Leaves the row before fields that it may not have are read.
            continue;
        }
        int width = 0;
        int height = 0;
        // A "-" stands for no tint given and takes a default engine::Color.
        const auto color = row.fields[2] == "-" ? engine::Color() : engine::layout::readColor(row.fields[2]);
        if (!color) complain(row.line, "bad tint " + row.fields[2]);
        if (!readSize(row.fields[3], width, height)) complain(row.line, "bad size " + row.fields[3]);
        // After the first problem in a list nothing more is drawn, though rows are still checked.
        // This also keeps an empty colour from being dereferenced below.
        if (!fine) continue;
        Surface pixels = rasterise(source / "art" / row.fields[1], width, height);
        if (!pixels) {
            complain(row.line, "cannot draw " + row.fields[1] + ": " + SDL_GetError());
            continue;
        }
        tint(*pixels, *color);
        // The sheet comes into being with its first picture, so a sheet line without pictures
        // writes no files. Lists that name the same sheet add to it together.
        sheets[sheet].push_back({first, std::move(pixels)});
    }
    return fine;
}

// The main list first, then the lists of art/pictures/ in the order of their names.
std::vector<fs::path> pictureLists(const fs::path& source) {
    std::vector<fs::path> lists;
    if (fs::is_regular_file(source / "art" / "pictures.txt")) lists.push_back(source / "art" / "pictures.txt");
    const fs::path more = source / "art" / "pictures";
    if (!fs::is_directory(more)) return lists;
    std::vector<fs::path> extra;
    for (const fs::directory_entry& entry : fs::directory_iterator(more)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") extra.push_back(entry.path());
    }
    // A directory is listed in no fixed order; sorting keeps the picture order, and with it the
    // packing, the same from run to run.
    std::sort(extra.begin(), extra.end());
    lists.insert(lists.end(), extra.begin(), extra.end());
    return lists;
}

}  // namespace

bool buildPictureSheets(const fs::path& source, const fs::path& target) {
    Sheets sheets;
    bool fine = true;
    // The call stands before `&& fine` so that each list is read and its problems printed even
    // after an earlier one failed.
    for (const fs::path& list : pictureLists(source)) fine = readPictureList(source, list, sheets) && fine;
    // All lists are read before any sheet is written, so a bad row leaves the target untouched.
    if (!fine) return false;
    for (auto& [name, pictures] : sheets) {
        if (!writeSheet(pictures, target / "art", name)) {
            std::cerr << "cannot write the sheet " << name << ": " << SDL_GetError() << '\n';
            return false;
        }
    }
    return true;
}

// A missing folder counts as success. Subfolders are kept, and the first picture that fails ends
// the run, with the files written before it left in place.
bool rasteriseFolder(const fs::path& from, const fs::path& to, const fs::path& except) {
    if (!fs::is_directory(from)) return true;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), from);
        // The test for an empty `except` matters: files lying directly in `from` have an empty
        // parent path and would otherwise all be skipped.
        if (!except.empty() && relative.parent_path() == except) continue;
        fs::create_directories((to / relative).parent_path());
        if (entry.path().extension() != ".svg") {
            fs::copy_file(entry.path(), to / relative, fs::copy_options::overwrite_existing);
            continue;
        }
        const Surface pixels = rasterise(entry.path(), 0, 0);
        fs::path png = to / relative;
        png.replace_extension(".png");
        if (!pixels || IMG_SavePNG(pixels.get(), png.c_str()) != 0) {
            std::cerr << entry.path().string() << ": cannot draw: " << SDL_GetError() << '\n';
            return false;
        }
    }
    return true;
}

namespace {

// Copies the outermost pixels of a picture placed on the canvas into the ring of pixels round it.
void repeatEdges(SDL_Surface& canvas, const Picture& picture) {
    SDL_LockSurface(&canvas);
    auto* pixels = static_cast<std::uint32_t*>(canvas.pixels);
    // The pitch is in bytes, while the pixels are addressed here as whole 32-bit values.
    const int stride = canvas.pitch / 4;
    const int right = picture.x + picture.pixels->w - 1;
    const int bottom = picture.y + picture.pixels->h - 1;
    for (int y = picture.y - 1; y <= bottom + 1; ++y) {
        for (int x = picture.x - 1; x <= right + 1; ++x) {
            // Pixels inside the picture are the source and stay as they are; only the ring one
            // pixel wide is written.
            if (x >= picture.x && x <= right && y >= picture.y && y <= bottom) continue;
            // Clamping finds the nearest pixel of the picture. For one at (2,2) measuring 10 by
            // 10, the corner (1,1) copies (2,2) and the point (12,5) copies (11,5).
            const int fromX = std::clamp(x, picture.x, right);
            const int fromY = std::clamp(y, picture.y, bottom);
            pixels[y * stride + x] = pixels[fromY * stride + fromX];
        }
    }
    SDL_UnlockSurface(&canvas);
}

// Describes one page and then a region for each picture, at the positions set by pack. Size and
// original size agree because nothing is trimmed.
std::string regionList(const std::vector<Picture>& pictures, const std::string& page, int height) {
    std::ostringstream out;
    out << '\n'
        << page << "\nsize: " << kSheetWidth << ',' << height
        << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Picture& picture : pictures) {
        const int w = picture.pixels->w;
        const int h = picture.pixels->h;
        out << picture.name << "\n  rotate: false\n  xy: " << picture.x << ", " << picture.y << "\n  size: " << w
            << ", " << h << "\n  orig: " << w << ", " << h << "\n  offset: 0, 0\n  index: -1\n";
    }
    return out.str();
}

}  // namespace

// Looks only at the folder itself, not its subfolders. A missing folder or one without SVG files
// counts as success and writes nothing.
bool packPictureFolder(const fs::path& from, const fs::path& to, const std::string& name) {
    std::vector<fs::path> files;
    if (fs::is_directory(from)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
        }
    }
    // The order of the names settles both the region list and the ties in pack, so equal input
    // gives an equal sheet.
    std::sort(files.begin(), files.end());
    std::vector<Picture> pictures;
    for (const fs::path& file : files) {
        Surface pixels = rasterise(file, 0, 0);
        if (!pixels) {
            std::cerr << file.string() << ": cannot draw: " << SDL_GetError() << '\n';
            return false;
        }
        // The edge repeated round a picture must stay on the sheet.
        if (pixels->w > kSheetWidth - 2 * kPadding) {
            // The widest picture allowed is 1024 - 2 * 2 = 1020 pixels, which leaves the padding
            // free on both sides.
            std::cerr << file.string() << ": wider than a sheet of " << kSheetWidth << " pixels\n";
            return false;
        }
        // The region is named without the extension: leaf.svg becomes "leaf".
        pictures.push_back({file.stem().string(), std::move(pixels)});
    }
    if (pictures.empty()) return true;
    const int height = pack(pictures);
    Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return false;
    SDL_FillRect(canvas.get(), nullptr, 0);
    for (const Picture& picture : pictures) {
        SDL_SetSurfaceBlendMode(picture.pixels.get(), SDL_BLENDMODE_NONE);
        SDL_Rect where{picture.x, picture.y, picture.pixels->w, picture.pixels->h};
        SDL_BlitSurface(picture.pixels.get(), nullptr, canvas.get(), &where);
        // The ring fits because pictures lie at least two pixels apart and each takes one of them:
        // a picture over columns 2 to 11 writes column 12, and its neighbour at 14 writes column
        // 13. It has to follow the copy, since it reads the edge pixels from the canvas.
        repeatEdges(*canvas, picture);
    }
    fs::create_directories(to);
    if (IMG_SavePNG(canvas.get(), (to / (name + ".png")).c_str()) != 0) {
        std::cerr << "cannot write the sheet " << name << ": " << SDL_GetError() << '\n';
        return false;
    }
    return writeText(to / (name + ".atlas"), regionList(pictures, name + ".png", height));
}

}  // namespace resbuild
