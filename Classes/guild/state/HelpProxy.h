// Reinforcements between guild members: the armies stationed at one target (the own city or one the player wants
// to reinforce) with its two counters, the history of reinforcements the own city received, and the target last
// asked about. Answers to the player's own requests replace what they carry and open the reinforcement screens;
// others are dropped.
#pragma once

#include <cstdint>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/util/AnswerPopup.h"
#include "guild/state/HelpRecords.h"

namespace MsgProto {
class GuildHelperHistoryInfo;
class GuildHelperInfo;
}  // namespace MsgProto

class HelpProxy : public Singleton<HelpProxy> {
public:
    static constexpr const char* kStationedLayer = "csd/ReinforcementInfoLayer.csb";
    static constexpr const char* kSendLayer = "csd/ReinforcementPopup.csb";

    // The kinds of target (MsgC2SReqHelpDstInfo.m_etype).
    enum TargetKind : int { TK_city = 0, TK_tower = 1, TK_guild_building = 2 };

    // Requests (no loading overlay). The two that open a screen with their answer let one answer do so.
    void requestHelpList();
    // Remembers the target, then asks about it.
    void requestHelpInfo(int id, int kind);
    void requestHelpHistory();
    // Sends the army of that city home.
    void helpBack(int cityId);

    // Erases the first army of that city, then tells the screens (123), also when none matched.
    void removeHelperInfo(int cityId);
    void initHelpInfo(DataStruct::GuildHelperInfo& info, const MsgProto::GuildHelperInfo& src);
    void initHelpHistoryInfo(DataStruct::GuildHelperHistoryInfo& info, const MsgProto::GuildHelperHistoryInfo& src);
    // Sample lists for working on the screens without a server.
    void simulationHelpInfoList();

    // Logout: the lists, the counters, the target and any request still unanswered go.
    void clear();

    void handleMsgS2CAckHelperList(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckKickHelper(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckHelpDstInfo(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckHelpHistory(const unsigned char* data, unsigned short length);

    std::vector<DataStruct::GuildHelperInfo> m_helpers;
    std::vector<DataStruct::GuildHelperHistoryInfo> m_history;
    // Reinforcements at the target, and how many it accepts (0: none at all).
    std::uint32_t m_curNum = 0;
    std::uint32_t m_sumNum = 0;
    int m_targetId = 0;

private:
    AnswerPopup m_listPopup{kStationedLayer};
    AnswerPopup m_targetPopup{kSendLayer};
    LoginResetEntry m_loginReset{LoginResetStep::guildHelp, [this] { clear(); }};
};
