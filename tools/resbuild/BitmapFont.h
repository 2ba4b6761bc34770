// Draws a small bitmap font of figures and a few signs from a TrueType font: fonts/<name>.png with the glyphs
// and fonts/<name>.fnt describing them in the AngelCode text form.
#pragma once

#include <filesystem>
#include <string>

namespace resbuild {

bool buildBitmapFont(const std::filesystem::path& trueType, int pointSize, const std::filesystem::path& target,
                     const std::string& name);

}  // namespace resbuild
