// The command line of the desktop program: what stands in for the phone (the endpoints, the channel id, the data
// folder, the screen's size) and how it runs (headless, for a number of frames, leaving a picture of the last
// one). Parsing never exits: it gives the options, the help text, or one line that says what is wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

struct LaunchOptions {
    // Empty: the build's address.
    std::string loginUrl;
    std::string updateUrl;
    std::string translateUrl;
    // Nothing: the build's id.
    std::optional<unsigned> channelId;
    // The writable folder, always set after parsing (the user's data folder by default).
    std::string dataDir;
    engine::Size size{640, 960};
    bool headless = false;
    // Nothing: until the window closes (or, headless, until the game is up).
    std::optional<std::uint64_t> frames;
    // Empty: no picture.
    std::string screenshot;
};

struct LaunchParse {
    enum class Outcome { run, help, error };
    Outcome outcome = Outcome::error;
    LaunchOptions options;
    // The help text, or the one line of the error.
    std::string message;
};

// The screen's sides may lie in this range of pixels.
inline constexpr int kSmallestSide = 64;
inline constexpr int kLargestSide = 8192;

// The default data folder: $XDG_DATA_HOME/vaxel when that is an absolute path, else $HOME/.local/share/vaxel;
// empty when neither is known. Either argument may be null.
std::string defaultDataDir(const char* xdgDataHome, const char* home);

// The arguments after the program's name; the environment gives the default data folder.
LaunchParse parseLaunchOptions(const std::vector<std::string>& arguments, const char* xdgDataHome, const char* home);
