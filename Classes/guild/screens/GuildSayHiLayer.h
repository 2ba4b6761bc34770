// The daily guild greeting: a preset line or a typed text posted into the guild chat as a greeting, after which the
// server records the day; with the seven days of the streak and their rewards, an arrow over the next day to earn,
// the time left in the day and a help panel. Opened with the greeting kind and the greeted member's role id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "guild/state/GuildRoleRecords.h"

class SayhiChatItem;

namespace engine {
class Text;
class Widget;
enum class TouchEventType;
}  // namespace engine

class GuildSayHiLayer : public BaseLayer {
public:
    static constexpr int kDays = 7;
    static constexpr int kPresetLines = 3;
    static constexpr int kCustomSlots = 3;
    // The arrow floats this far above the next day, and bobs this much higher.
    static constexpr float kArrowRaise = 45.0f;
    static constexpr float kArrowBob = 10.0f;
    static constexpr float kArrowBobSeconds = 0.5f;

    static const std::string& getKey();
    // The stored setting that keeps the last text sent from a typed slot.
    static std::string customKey(std::uint32_t roleId, int slot);

    GuildSayHiLayer();
    ~GuildSayHiLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;
    void update(float dt) override;

    void closeBtnClick();
    void bgCloseBtnClick();
    void helpBtnClick();
    void infoCloseButtonClickHandler();
    void infoCloseHandler(engine::Widget* sender, engine::TouchEventType type);
    void sendBtnClick(engine::Widget* sender);
    void emojiBtnClick(engine::Widget* sender);

    DataStruct::SayhiInfo::SAYHI_TYPE getSayHiType() const { return m_sayHiType; }
    int getMemberRoleId() const { return m_memberRoleId; }

private:
    void initUI();
    void initDays(engine::Widget& layout);
    void initHelpPanel();
    void updateUI();
    // Places the arrow over the next day to earn and shows it; hidden when today is greeted or the streak is full.
    bool placeArrow();
    // The greeting's chat text from a line's format: the player's name label, then in kind 1 the member's, then
    // `typed` when given; empty (after the message) when the greeted member has left.
    bool formatGreeting(const SayhiChatItem& line, const std::string* typed, std::string& text) const;
    // Shares the greeting into the guild chat and asks the server to record the day.
    void sendGreeting(const std::string& text);

    DataStruct::SayhiInfo::SAYHI_TYPE m_sayHiType = static_cast<DataStruct::SayhiInfo::SAYHI_TYPE>(0);
    int m_memberRoleId = 0;
    std::vector<const SayhiChatItem*> m_presetLines;
    engine::Text* m_countDownTxt = nullptr;
    engine::Widget* m_infoPanel = nullptr;
    engine::Widget* m_layout = nullptr;
    engine::Widget* m_arrow = nullptr;
    int m_secondsToNextDay = 0;
    int m_customSlots = kCustomSlots;
};
