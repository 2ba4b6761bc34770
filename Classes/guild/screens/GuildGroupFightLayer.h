// The rally room of one team fight: the target, the rally countdown, the troops gathered, and the armies with
// their soldiers. The leader cancels the rally and sends armies home; another member joins it. The room follows
// the fight's updates while it is open.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "guild/screens/TroopGrid.h"

namespace engine {
class ListView;
class Text;
class Widget;
}  // namespace engine
namespace DataStruct {
struct TeamFightInfo;
struct TeamFightMemberInfo;
}  // namespace DataStruct

class GuildGroupFightLayer : public BaseLayer {
public:
    // The army selection's mode that joins a team fight.
    static constexpr int kJoinMode = 11;
    static constexpr int kCancelTag = -2;
    static constexpr int kJoinTag = -1;
    // A row counts as folded within this of its base height.
    static constexpr float kFoldedTolerance = 5;

    static const std::string& getKey();

    GuildGroupFightLayer();
    ~GuildGroupFightLayer() override;

    bool init() override;
    void handleEvent(BaseMessage& message) override;

    void btnClicked(engine::Widget* button);
    void join();
    void updateTime();
    void toggle(engine::Widget& row);

    // From the first kind-0 update until the fight is deleted.
    bool isSubscribed() const { return m_subscribed; }
    float getBaseHeight() const { return m_baseHeight; }

private:
    // The subscribed fight, or null while the room follows none.
    DataStruct::TeamFightInfo* fight() const;
    void updatePanel();
    void updateList();
    void updateButtons();
    void updateTroops();
    void updateAmount();
    void updateMember(const DataStruct::TeamFightMemberInfo& member);
    void removeMember(int armyId);
    void fillRow(engine::Widget& row, const DataStruct::TeamFightMemberInfo& member);
    void appendRow(const DataStruct::TeamFightMemberInfo& member);
    void onRowTouch(engine::Widget* row, engine::TouchEventType type);

    bool m_subscribed = false;
    float m_baseHeight = 0;
    TroopGrid::Tap m_tap;
    engine::Text* m_time = nullptr;
    engine::ListView* m_list = nullptr;
    engine::Widget* m_cellTemplate = nullptr;
};
