// Opening the screens of the screen table over the launched client's home base, as the screen gallery opens them
// (with its sample where a screen needs more than its key), and closing them again, for the rows that time or count
// every screen. A screen added to the table joins by itself.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace bench {

// The popups: the table's keys less the scenes, what stands between them, the HUD and the banner that frame every
// scene, the overlay and strip that float above them, the parts that a scene hangs on itself, the screens that take
// a scene of their own (the opening show, the intro battle) and those that leave the game in play.
std::vector<std::string> popupKeys();

// Every screen that opens over the game: the popups, the parts of a scene and the screens with a scene of their own.
// The two scenes come by the trip between them; the loading and login screens, which end the game in play, not at
// all.
std::vector<std::string> overGameKeys();

// What the running scene holds before a screen opens, so that closing it takes away what the opening added.
struct SceneMark {
    const engine::Scene* scene = nullptr;
    std::size_t depth = 0;
    std::vector<const engine::Node*> children;
    std::vector<const engine::Node*> topChildren;
};

SceneMark markScene();

// Opens the screen of the key: with the gallery's sample when it has one, else as a plain popup.
void openScreen(const std::string& key);

// The undrawn frames after an opening until the screen is settled: its sample's own time, else a second.
int openingFrames(const std::string& key);

// Whether the screen the key opened is shown (under the name the sample gives it, else its key).
bool screenShown(const std::string& key);

// Back to what the mark saw: the popups closed, pushed scenes left, what was hung on the scene or its top layer
// taken away, and, when a screen replaced the scene, the home base shown again. False when that last did not work.
bool closeScreens(const SceneMark& mark);

// Runs undrawn frames until the local server has neither received nor sent anything for a moment, so that what the
// client asked has been answered and the answers handed over.
void untilServerQuiet();

}  // namespace bench
