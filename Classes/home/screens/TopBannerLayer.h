// The title bar that the UI manager puts over a secondary screen: its title, a back button, the player's gold
// with a shortcut to the shop (or a "manage" check box for editable lists), and a one-line preview of the newest
// chat message that opens the chat when tapped. It hears broadcasts only (its channel is its address).
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "core/hooks/TopBanner.h"

namespace engine {
class CheckBox;
class Panel;
class Text;
}  // namespace engine

class TopBannerLayer : public BaseLayer, public TopBanner {
public:
    enum Tag : int { T_back = 0, T_gold = 1, T_manage = 2 };
    // Banner types: the gold button, the manage box, the gold button that cannot be pressed.
    enum BannerType : int { BT_gold = 1, BT_manage = 2, BT_gold_disabled = 3 };

    static std::string getKey();

    TopBannerLayer();

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    // TopBanner
    void setTitleText(const std::string& text) override;
    void setTopBannerType(int type) override;
    void hideChatPanel() override;

    void updateEditState(bool editing);
    using BaseLayer::onClick;
    void onClick(engine::Widget* sender);
    void openChat();
    void addChat();

private:
    void refreshGold();

    engine::Text* m_title = nullptr;
};
