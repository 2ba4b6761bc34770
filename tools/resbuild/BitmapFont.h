// Draws a small bitmap font of figures and a few signs from a TrueType font: fonts/<name>.png with the glyphs
// and fonts/<name>.fnt describing them in the AngelCode text form. With an outline, each glyph is ringed that many
// pixels in the dark of the palette, so that it reads on light pictures as on dark ones.
#pragma once

#include <filesystem>
#include <string>

namespace resbuild {

bool buildBitmapFont(const std::filesystem::path& trueType, int pointSize, const std::filesystem::path& target,
                     const std::string& name, int outline = 0);

}  // namespace resbuild
