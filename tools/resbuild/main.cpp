// The resource build: turns the sample resources (text and SVG sources) into the res/ folder that the client
// loads. Fails, naming the file, on a layout that would not load or a list row that cannot be built.
//   resbuild <sample/res> <build/res> <font.ttf>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <iostream>

#include "BitmapFont.h"
#include "LayoutCheck.h"
#include "PictureSheets.h"
#include "Sounds.h"
#include "WorldMap.h"

namespace {

constexpr int kFigurePointSize = 32;
constexpr const char* kFigureFontName = "figures";
// The small figures printed on item icons: amounts and times, ringed to read on light pictures.
constexpr int kTinyPointSize = 20;
constexpr int kTinyOutline = 2;
constexpr const char* kTinyFontName = "tinyfonts";
// The pictures of the animation templates, which go into one sheet.
constexpr const char* kTemplatePictures = "templates/pictures";

}  // namespace

int main(int argumentCount, char** arguments) {
    if (argumentCount != 4) {
        std::cerr << "usage: resbuild <source res> <target res> <font.ttf>\n";
        return 2;
    }
    const std::filesystem::path source = arguments[1];
    const std::filesystem::path target = arguments[2];
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::cerr << "cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    std::filesystem::create_directories(target);
    const bool built =
        resbuild::copyLayouts(source, target) && resbuild::buildPictureSheets(source, target) &&
        resbuild::buildBitmapFont(arguments[3], kFigurePointSize, target / "fonts", kFigureFontName) &&
        resbuild::buildBitmapFont(arguments[3], kTinyPointSize, target / "fonts", kTinyFontName, kTinyOutline) &&
        resbuild::buildSounds(source, target) &&
        resbuild::rasteriseFolder(source / "spine", target / "spine", kTemplatePictures) &&
        resbuild::packPictureFolder(source / "spine" / kTemplatePictures, target / "spine" / "templates", "pictures") &&
        resbuild::buildWorldMap(source, target);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return built ? 0 : 1;
}
