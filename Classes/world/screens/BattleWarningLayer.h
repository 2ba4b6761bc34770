// The detail of one incoming attack: the attacker with the position and the time left, and on request the armies
// with their soldiers, the attack's attribute bonuses and its talent skills, in three sections that fold and unfold.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "player/state/PlayerRecords.h"
#include "world/screens/TapTracker.h"
#include "world/state/WorldRecords.h"

namespace engine {
class Widget;
}

class BattleWarningLayer : public BaseLayer {
public:
    // The rows of a section are tagged from here upwards, in creation order.
    static constexpr int kFirstRowTag = 1000000;
    // A section is folded when its height is within this of its title's.
    static constexpr float kFoldedSlack = 3;

    static const std::string& getKey();
    // An attribute bonus as shown: "+12.34%" for 1234 hundredths of a per cent.
    static std::string attributeText(int value);

    BattleWarningLayer();
    ~BattleWarningLayer() override;

    bool init() override;
    void initPanel();
    void refresh(const DataStruct::BattleWarning& detail);
    void updateTimer(float seconds);
    void onTouch(engine::Widget* sender, engine::TouchEventType type);
    void onBlockClick(engine::Widget* title);
    void onPlayerHeadIconClick(engine::Widget* head);
    void handleEvent(BaseMessage& message) override;

    int getArmyId() const { return m_armyId; }
    bool hasDetail() const { return m_hasDetail; }
    // The number of rows a section holds now.
    int rowCount(const std::string& section) const;

private:
    void showDetail();
    // Empties a section of the rows of an earlier detail; gives its title.
    engine::Widget& clearSection(engine::Widget& section, const char* titleName);
    // Stacks a copy of the template under the section's title; gives the copy.
    engine::Widget& addRow(engine::Widget& section, engine::Widget& rowTemplate, int& nextTag, float& cursor);
    void closeSection(engine::Widget& section, engine::Widget& title, float cursor);
    void fillReinforcement(const DataStruct::BattleWarning& detail);
    void fillAttributes(const DataStruct::BattleWarning& detail);
    void fillSkills(const DataStruct::BattleWarning& detail);
    void putHead(engine::Widget& holder, std::uint32_t avatar, std::uint32_t roleId, float scale);

    int m_armyId = 0;
    TapTracker m_tap;
    bool m_hasBrief = false;
    bool m_hasDetail = false;
    DataStruct::BattleWarningBrief m_brief;
};
