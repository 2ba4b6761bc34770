/*
 * Holds the monster list as the server last sent it and passes list, challenge and first-holder
 * answers to the screens through callbacks. Each callback is copied before the call, so a screen
 * may replace or empty it while it runs. m_firstKillPopup links a challenge to its first-kill
 * answer: requestChallenge() notes the monster, and the answer opens the popup only if it can
 * claim that note.
 */
#include "battle/state/PVEProxy.h"

#include "Protocol/MsgDefine.pb.h"
#include "battle/state/PveConverters.h"
#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/Popups.h"

const DataStruct::MonsterInfo* PVEProxy::getMonsterInfoByMonsterID(int monsterId) const {
    const auto it = m_monsters.find(static_cast<std::uint32_t>(monsterId));
    // The pointer leads into m_monsters and ends with the next list answer or clear().
    return it == m_monsters.end() ? nullptr : &it->second;
}

void PVEProxy::requestChallenge(MsgProto::MsgC2SReqChallenge request) {
    // Only a challenge can be a first kill; a sweep is of a monster already beaten.
    if (request.m_is_challenge()) m_firstKillPopup.asked(request.m_pveinfo().m_monsterid());
    sendRequest(std::move(request));
}

void PVEProxy::handleMsgS2CAckMonsterList(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckMonsterList>(body, length);
    if (!answer) return;
    // Each answer replaces the whole list; one that fails to parse has already returned and leaves
    // the old list standing.
    m_monsters.clear();
    for (const auto& monster : answer->m_monsters()) {
        // If an id comes twice, the first entry stays.
        if (m_monsters.contains(monster.m_monsterid())) continue;
        Utils::initiallizeMonsterInfo(&m_monsters[monster.m_monsterid()], monster);
    }
    // Both callbacks run after the map is complete, the list's before the record's.
    if (m_monsterListCallBack) {
        const auto callBack = m_monsterListCallBack;
        callBack();
    }
    if (m_monsterRecordCallBack) {
        const auto callBack = m_monsterRecordCallBack;
        callBack();
    }
}

void PVEProxy::handleMsgS2CAckPveFirst(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckPveFirst>(body, length);
    if (!answer) return;
    std::vector<DataStruct::PveRoleInfo> holders;
    holders.reserve(static_cast<std::size_t>(answer->m_monster_first_size()));
    for (const auto& role : answer->m_monster_first()) {
        Utils::initiallizePveRoleInfo(&holders.emplace_back(), role);
    }
    // The holders are not kept, so without a callback they are dropped.
    if (m_firstHolderCallBack) {
        const auto callBack = m_firstHolderCallBack;
        callBack(holders);
    }
}

void PVEProxy::RecvMsgS2CAckPveFirstKill(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckPveFirstKill>(body, length);
    if (!answer) return;
    // Only for the monster the player has just challenged, and only once.
    if (!m_firstKillPopup.claim(answer->m_monsterid())) return;
    const auto param = Param::createParam(static_cast<int>(answer->m_monsterid()));
    Utils::createPopup(kFirstKillLayer, "", param.get(), true, false, false, LayerPush::kDefaultBannerType,
                       LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

void PVEProxy::handleMsgS2CAckChallenge(const unsigned char* /*body*/, unsigned short /*length*/) {
    // The troop selection the challenge came from is the topmost popup.
    Utils::removePopup(false);
    // Runs after the removal above, so a popup the callback opens is not the one taken away.
    if (m_challengeCallBack) {
        const auto callBack = m_challengeCallBack;
        callBack();
    }
}

void PVEProxy::clear() {
    m_monsters.clear();
    m_monsterListCallBack = nullptr;
    m_monsterRecordCallBack = nullptr;
    m_challengeCallBack = nullptr;
    m_firstHolderCallBack = nullptr;
    // A first-kill answer that arrives after the reset then finds nothing to claim and opens no
    // popup.
    m_firstKillPopup.forget();
}
