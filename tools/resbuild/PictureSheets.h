// Turns the picture lists (art/pictures.txt, then art/pictures/*.txt by name) into sprite sheets: every row names a
// picture, the SVG shape it is drawn from, a tint and a size; a "[sheet]" line starts the pictures of another sheet,
// and each list starts on the sheet "ui". Each sheet is written as
// art/<sheet>.png and art/<sheet>.plist, a property list of frames in the form the engine's frame cache reads.
//   [ui]
//   btn_primary.png   button.svg   #3FA7FF   200x64
#pragma once

#include <filesystem>
#include <string>

namespace resbuild {

bool buildPictureSheets(const std::filesystem::path& source, const std::filesystem::path& target);

// Rasterises the SVG files of a folder to PNG files of their own size in the target (for the animation templates),
// and copies the other files; the subfolder `except` (relative to `from`) is left out.
bool rasteriseFolder(const std::filesystem::path& from, const std::filesystem::path& to,
                     const std::filesystem::path& except = {});

// Draws the SVG files of `from` at their own size into one sheet, so that animations of different pictures draw in
// one batch: `to`/<name>.png, and `to`/<name>.atlas, which gives each picture's place as a region named after its
// file, in the atlas format that the animations read. Each picture's edge pixels are repeated round it, so that
// it filters at its edges as it would alone.
bool packPictureFolder(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& name);

}  // namespace resbuild
