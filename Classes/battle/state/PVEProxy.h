// The PVE state of the open dungeon screen: which monsters the player has beaten, with grade and score, and the
// hand-over of the first holders of a dungeon or monster to the screen that asked. It also opens the first-kill
// reward popup for the monster the player challenged and closes the troop selection when a challenge is answered,
// and tells the dungeon screen so that it asks for the list again: the open screens then show the fight's outcome.
// The screens send the other requests.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "battle/state/PveRecords.h"
#include "core/util/AnswerPopup.h"

namespace MsgProto {
class MsgC2SReqChallenge;
}

class PVEProxy : public Singleton<PVEProxy> {
public:
    static constexpr const char* kFirstKillLayer = "csd/PveFirstkillLayer.csb";

    using MonsterListCallBack = std::function<void()>;
    using FirstHolderCallBack = std::function<void(std::vector<DataStruct::PveRoleInfo>)>;

    ~PVEProxy() override = default;

    // The monster's record, valid until the next monster list or clear; null when it is not beaten.
    const DataStruct::MonsterInfo* getMonsterInfoByMonsterID(int monsterId) const;

    // Sends a challenge or a sweep; the notice of a first kill of the challenged monster may then open its popup.
    void requestChallenge(MsgProto::MsgC2SReqChallenge request);

    void handleMsgS2CAckMonsterList(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckPveFirst(const unsigned char* body, unsigned short length);
    void RecvMsgS2CAckPveFirstKill(const unsigned char* body, unsigned short length);
    void handleMsgS2CAckChallenge(const unsigned char* body, unsigned short length);

    // The table, both callbacks and a challenge still unanswered go.
    void clear();

    // The beaten monsters of the dungeon asked for last, by monster id.
    std::unordered_map<std::uint32_t, DataStruct::MonsterInfo> m_monsters;
    // Set by the dungeon screen; the first-holder one by the dungeon or the monster screen, the later replacing.
    MonsterListCallBack m_monsterListCallBack;
    // Set by the monster screen, heard after the dungeon screen's on each monster list.
    MonsterListCallBack m_monsterRecordCallBack;
    // Set by the dungeon screen: a challenge was answered, so the table is out of date.
    MonsterListCallBack m_challengeCallBack;
    FirstHolderCallBack m_firstHolderCallBack;

private:
    AnswerPopup m_firstKillPopup{kFirstKillLayer};
    LoginResetEntry m_loginReset{LoginResetStep::dungeons, [this] { clear(); }};
};
