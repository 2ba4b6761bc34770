// One technology kind's node on a tree page, as both technology trees draw it: name, level, icon, and the grey,
// locked or researched look; and the running research's time text. A node panel is named after its kind.
#pragma once

#include <string>

class BaseLayer;
class TechnologyItem;

namespace engine {
class Widget;
class Text;
}  // namespace engine

class TechNode {
public:
    // "panel_tech_" and the kind.
    static std::string name(int kind);
    // `firstRow` is the lowest row of the kind. With `full`, the icon is a masked sprite over the placeholder and
    // the lock, level badge and selection mark are set; otherwise the placeholder shows the picture itself.
    static void draw(BaseLayer& screen, engine::Widget& node, const TechnologyItem& firstRow, bool full);
    // The running research's time text on the page, shown red with the time left; null when the research is not
    // on this page or its node, text or timer is missing.
    static engine::Text* showRunningTime(engine::Widget& page, int category);
    // A touch that ended within 4 points of its start, across and down; a longer one scrolled the page.
    static bool isTap(const engine::Widget& node);
    // A tap on the running research's node while its time shows opens the speed-up dialog (true) instead of the
    // node's popup.
    static bool speedsUp(int kind, const engine::Text* timeText);
};
