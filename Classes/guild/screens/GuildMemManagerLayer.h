// The action menu for one member of the hall's list: information, troop and resource help, a greeting, and for
// an officer over a member of a lower rank promote, demote and kick. It keeps the member's role id and looks the
// member up at every use, since the guild's member list is refilled, grown and shrunk under it; a role id that
// is not found is no member.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseLayer.h"
#include "guild/screens/GuildHallRules.h"
#include "guild/state/GuildRecords.h"

namespace engine {
class Widget;
}  // namespace engine

class GuildMemManagerLayer : public BaseLayer {
public:
    // The button panels, by tag.
    static constexpr std::array<const char*, GuildHallRules::MB_count> kButtons = {
        "panel_promote", "panel_demote", "panel_kick", "panel_info", "panel_troopshelp", "panel_reshelp"};
    // No member chosen yet.
    static constexpr int kNoTarget = -1;

    static const std::string& getKey();

    GuildMemManagerLayer();
    ~GuildMemManagerLayer() override;

    bool init() override;
    void setUI();
    void updGuildeMemData();
    void updateMemInfo();
    void updateMemFunBtnList();
    void openPanelWithAni();
    void funBtnClickedHandler(engine::Widget* sender);
    void onLayoutTouch(engine::Widget* sender, engine::TouchEventType type);
    void sayhiBtnClickedHandler(engine::Widget* sender);
    void updateGuildCallBack(DataStruct::GuildCallBackType type, void* data);

    int getTargetRoleId() const { return m_targetRoleId; }
    int getOwnRank() const { return m_ownRank; }

private:
    // A copy of the target's member record as the guild holds it now, or nothing when the target is no member.
    std::optional<DataStruct::GuildMember> target() const;
    engine::Widget& button(int tag);

    int m_targetRoleId = kNoTarget;
    bool m_isSelf = false;
    int m_ownRank = DataStruct::GR_outside;
    // The buttons' x as laid out, by tag: the shown ones of each row close up from these.
    std::vector<float> m_slots;
};
