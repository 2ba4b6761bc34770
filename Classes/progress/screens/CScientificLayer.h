// The technology tree: four pages (resources, development, military, defence), one node per technology kind on a
// page layout of its own, a curved arc to turn the pages by drag or by its entries, and the time left on the node
// being researched. A node opens the research popup beside it while the tree steps aside, or the speed-up dialog
// when it is the running research. Written in two files: pages and nodes (here), the arc (...Arc.cpp).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "engine/base/Subscription.h"
#include "progress/screens/ListFingers.h"
#include "progress/screens/TreeArc.h"

namespace DataStruct {
struct TimerItem;
}
namespace engine {
class ImageView;
class ScrollView;
class Text;
}  // namespace engine

class CScientificLayer : public BaseLayer {
public:
    static const std::string& getKey();
    static constexpr const char* kChannel = "CScientificLayer";
    static constexpr int kPages = TreeArc::kPages;

    struct Page {
        const char* layout;
        int category;
        const char* icon;
        const char* title;
    };
    static const std::array<Page, kPages>& pages();
    // The page a running research of that category opens on, and the slot the arc swings to first.
    static int firstPage(int category);
    static int startingSlot(int category);

    CScientificLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void turnToPage(int page, float delay, int focus);

    // ---- What journeys and the gallery read ----
    int getPage() const { return m_page; }
    int getSelectedKind() const { return m_selected; }
    engine::Widget* getPageRoot() const { return m_pageRoot; }
    engine::Text* getTimeText() const { return m_timeText; }
    engine::Node* getArc() const { return m_arc; }

private:
    // ---- Pages and nodes ----
    void startAnimation();
    void eventOnClickBtn(int page, int focus);
    void loadPanel(engine::Widget& page);
    void setSelectedEffect(bool on);
    void onTouched(engine::Widget& node);
    void updateTime(const DataStruct::TimerItem& timer);
    // The page's lines, each with the two nodes whose middles its ends lie nearest to in the layout, and each laid
    // from the one to the other as the nodes now stand and show.
    void findJoins(engine::Widget& page);
    void layLines();

    // ---- The arc ----
    void bindArc();
    void onNavClick(int page);
    void onTouch(engine::Widget& area, int type);

    engine::ScrollView* m_list = nullptr;
    ListFingers m_fingers;
    engine::Widget* m_pageRoot = nullptr;
    struct Join {
        engine::Node* line;
        engine::Widget* from;
        engine::Widget* to;
    };
    std::vector<Join> m_joins;
    int m_page = 0;
    engine::Node* m_arc = nullptr;
    engine::Ref<engine::ImageView> m_pageIcon;
    TreeArc::Drag m_drag;
    int m_selected = 0;
    engine::Text* m_timeText = nullptr;
    engine::Subscription m_watch;
};
