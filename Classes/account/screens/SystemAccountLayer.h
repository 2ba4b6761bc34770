// The account popup of the system menu: the player's portrait, name, levels and id, the world clock, and one row
// for each outside account that the build's channel offers, with a bind or unbind button and a switch button.
// Binding, unbinding and switching are the channel's; their results come back as broadcast layer messages, on
// which a row flips without the list being rebuilt.
#pragma once

#include <string_view>

#include "core/BaseLayer.h"

namespace engine {
class Button;
class ListView;
class Widget;
}  // namespace engine

class SystemAccountLayer : public BaseLayer {
public:
    static constexpr std::string_view kPlayerPanel = "panel_playerinfo";
    static constexpr std::string_view kPortraitPanel = "panel_icon";
    static constexpr std::string_view kNameText = "word_name";
    static constexpr std::string_view kCityLevelText = "word_citylevel";
    static constexpr std::string_view kPlayerLevelText = "word_playerlevel";
    static constexpr std::string_view kPlayerIdText = "word_playerid";
    static constexpr std::string_view kWorldTime = "word_worldtime";
    static constexpr std::string_view kAccountList = "third_accounts_list";
    static constexpr std::string_view kRowTemplate = "panel_item";
    static constexpr std::string_view kBlankRow = "panel_blank_item";
    static constexpr std::string_view kRowIcon = "img_icon";
    static constexpr std::string_view kRowName = "word_name";
    static constexpr std::string_view kBindButton = "btn_bind";
    static constexpr std::string_view kBindStatus = "word_bindstatus";
    static constexpr std::string_view kSwitchButton = "btn_switch";
    static constexpr std::string_view kPortraitMask = "frame/frame_train_cover.png";
    // The portrait is drawn at 49/60 of its picture.
    static constexpr float kPortraitScale = 49.0f / 60.0f;

    static constexpr std::string_view getKey() { return "csd/SystemAccountLayer.csb"; }

    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    void onBindClick(int type);
    void onUnbindClick(int type);
    void eventOnUnbind();
    void onSwitchClick(int type);
    void eventOnSwitch();
    void eventOnSwitchSuccess();

    int getSwitchType() const { return m_switchType; }
    int getUnbindType() const { return m_unbindType; }

protected:
    template <typename>
    friend class engine::Ref;
    SystemAccountLayer() : BaseLayer(std::string(getKey())) {}

private:
    void showPlayer();
    void fillAccounts();
    // The row of that account kind shows bound (unbind offered) or not bound (bind offered).
    void showBound(engine::Widget& row, bool bound);
    engine::Widget* rowOf(int type);

    engine::ListView* m_list = nullptr;
    int m_switchType = 0;
    int m_unbindType = 0;
};
