/*
 * Turns the argument list into a LaunchParse in two steps. CLI11 first collects the option values
 * as plain text; the code here then checks and converts that text, so that bad values are reported
 * in one form. The first failure ends the parse with a one-line message, and the outcome becomes
 * run only after the checks have passed. The data folder is settled last, from its option or from
 * the environment values the caller hands in.
 */
#include "desktop/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kProgram = "vaxel";
constexpr const char* kDataFolderName = "vaxel";

// A whole decimal number of the type, without sign, spaces or leading zeros.
template <typename T>
std::optional<T> wholeNumber(std::string_view text) {
    // A lone "0" passes; "" and "007" do not.
    if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
    // from_chars alone would accept a minus for a signed type and would stop quietly at the first
    // stray character.
    if (!std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for the type gives nothing rather than a clipped value: 4294967296 fails
    // for a 32-bit unsigned.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An http or https address with a host, and nothing in it that is blank or a control character.
bool isHttpUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    // Where char is signed, bytes above 0x7f are negative and would count as blanks without the
    // cast.
    return std::ranges::none_of(url, [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

std::optional<engine::Size> screenSize(std::string_view text) {
    // Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" leaves "960x2", which
    // is no whole number.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = wholeNumber<int>(text.substr(0, cross));
    const auto height = wholeNumber<int>(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    const auto inRange = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    if (!inRange(*width) || !inRange(*height)) return std::nullopt;
    return engine::Size(*width, *height);
}

LaunchParse failure(std::string line) {
    // The text may quote an argument that holds line breaks, and the message must stay one line.
    std::ranges::replace(line, '\n', ' ');
    LaunchParse parse;
    parse.outcome = LaunchParse::Outcome::error;
    parse.message = std::string(kProgram) + ": " + line + " (see --help)";
    return parse;
}

}  // namespace

std::string defaultDataDir(const char* xdgDataHome, const char* home) {
    // A relative path counts as unset: with "data" here and "/home/u" as home the result is
    // "/home/u/.local/share/vaxel".
    if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/" + kDataFolderName;
    if (home && home[0] == '/') return std::string(home) + "/.local/share/" + kDataFolderName;
    return {};
}

LaunchParse parseLaunchOptions(const std::vector<std::string>& arguments, const char* xdgDataHome, const char* home) {
    CLI::App app("The Vaxel client. It finds res/ beside itself; the options stand in for what a phone gives.",
                 kProgram);
    std::string loginUrl;
    std::string updateUrl;
    std::string translateUrl;
    std::string channelId;
    std::string dataDir;
    std::string size;
    std::string frames;
    std::string screenshot;
    bool headless = false;
    app.add_option("--login-url", loginUrl, "The login endpoint, in place of the build's")->type_name("URL");
    app.add_option("--update-url", updateUrl,
                   "The hot-update endpoint, in place of the build's (the login answer's address goes first)")
        ->type_name("URL");
    app.add_option("--translate-url", translateUrl,
                   "The chat translation endpoint, in place of the build's (the login answer's goes first)")
        ->type_name("URL");
    app.add_option("--channel-id", channelId, "The publishing channel's id; 0 opens the developer login")
        ->type_name("N");
    app.add_option("--data-dir", dataDir, "The writable folder (default: $XDG_DATA_HOME/vaxel or ~/.local/share/vaxel)")
        ->type_name("DIR");
    app.add_option("--size", size, "The screen in pixels (default 640x960)")->type_name("WxH");
    app.add_flag("--headless", headless, "No window: draw offscreen; without --frames, run until the game is up");
    app.add_option("--frames", frames, "Exit after N frames at the normal pace")->type_name("N");
    app.add_option("--screenshot", screenshot, "Save the last frame as a PNG")->type_name("FILE");

    // A later value of an option replaces an earlier one, so that a caller's own arguments win over a script's.
    for (CLI::Option* option : app.get_options()) {
        // Only the last value is checked further down, so "--size bad --size 800x600" is accepted.
        if (option->get_type_size() != 0) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    }
    // CLI11 takes the arguments in reverse order, without the program's name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so this handler must come before the general one,
        // or a request for help would end as an error.
        LaunchParse parse;
        parse.outcome = LaunchParse::Outcome::help;
        parse.message = app.help();
        return parse;
    } catch (const CLI::ParseError& error) {
        return failure(error.what());
    }

    LaunchParse parse;
    // A reference into parse, so what is filled in below is what the caller receives.
    LaunchOptions& options = parse.options;
    for (const auto& [url, name, target] : {std::tuple{&loginUrl, "--login-url", &options.loginUrl},
                                            std::tuple{&updateUrl, "--update-url", &options.updateUrl},
                                            std::tuple{&translateUrl, "--translate-url", &options.translateUrl}}) {
        // Goes by whether the option was given, not by its text: an empty address that was typed
        // is an error, while an absent option leaves the target empty.
        if (app.count(name) == 0) continue;
        if (!isHttpUrl(*url))
            return failure(std::string(name) + " wants an http:// or https:// address, not '" + *url + "'");
        *target = *url;
    }
    if (app.count("--channel-id") > 0) {
        // Nothing back means bad text here, since the option is known to be present; 0 is a valid
        // id.
        options.channelId = wholeNumber<unsigned>(channelId);
        if (!options.channelId)
            return failure("--channel-id wants a number from 0 to 4294967295, not '" + channelId + "'");
    }
    if (app.count("--size") > 0) {
        const auto parsed = screenSize(size);
        if (!parsed) {
            return failure("--size wants WIDTHxHEIGHT in pixels, each from " + std::to_string(kSmallestSide) + " to " +
                           std::to_string(kLargestSide) + ", not '" + size + "'");
        }
        options.size = *parsed;
    }
    if (app.count("--frames") > 0) {
        options.frames = wholeNumber<std::uint64_t>(frames);
        // The first test guards the dereference in the second.
        if (!options.frames || *options.frames == 0)
            return failure("--frames wants a number above 0, not '" + frames + "'");
    }
    if (app.count("--screenshot") > 0 && screenshot.empty()) return failure("--screenshot wants a file name");
    // Empty now only means that the option was absent.
    options.screenshot = screenshot;
    options.headless = headless;

    if (app.count("--data-dir") > 0) {
        if (dataDir.empty()) return failure("--data-dir wants a folder");
        // Taken as given, so a relative folder is allowed here, unlike in the environment values.
        options.dataDir = dataDir;
    } else {
        options.dataDir = defaultDataDir(xdgDataHome, home);
        if (options.dataDir.empty()) return failure("no data folder: set HOME or give --data-dir");
    }
    // LaunchParse starts out as an error, so success has to be set explicitly.
    parse.outcome = LaunchParse::Outcome::run;
    return parse;
}
