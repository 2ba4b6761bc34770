// The tree of the alternative technology screens: one category at a time under its tab, its nodes drawn as the
// technology tree draws them (icons plain, without lock or level badge), a tap opening the upgrade popup or, on
// the running research, the speed-up dialog.
#pragma once

#include <memory>
#include <string>

#include "core/BaseLayer.h"
#include "core/widget/TabBar.h"
#include "engine/base/Subscription.h"
#include "progress/screens/ListFingers.h"

namespace engine {
class ListView;
class Text;
}  // namespace engine

class TechnologyTreeLayer : public BaseLayer {
public:
    static const std::string& getKey();
    static constexpr const char* kChannel = "TechnologyTreeLayer";
    static constexpr int kCategories = 4;
    // The tree layout of a category, 1 to 4.
    static const char* treeLayout(int category);

    TechnologyTreeLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    int getCategory() const { return m_category; }
    engine::Widget* getTree() const { return m_tree; }

private:
    void selectTab(int index);
    void loadTree(bool keepScroll);
    void fillNodes();
    void onNode(engine::Widget& node);

    int m_category = 1;
    std::unique_ptr<TabBar> m_tabs;
    engine::ListView* m_list = nullptr;
    ListFingers m_fingers;
    engine::Widget* m_tree = nullptr;
    engine::Text* m_timeText = nullptr;
    engine::Subscription m_watch;
};
