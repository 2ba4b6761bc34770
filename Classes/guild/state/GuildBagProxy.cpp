/*
 * Sends the guild storage requests and folds the answers into the goods list and the two logs. A
 * storage answer replaces the goods whole, a log answer adds to the logs and trims them, and an
 * allotment answer takes the handed-out count off the goods. Each handler ends with its own
 * broadcast, while a message that does not parse changes nothing and tells no one. The goods stay
 * in item id order because they are sorted on arrival and later changes here only lower or remove
 * entries.
 */
#include "guild/state/GuildBagProxy.h"

#include <algorithm>

#include "Protocol/MsgDefine.pb.h"
#include "Protocol/MsgStruct.pb.h"
#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "engine/base/Log.h"

namespace {

void copyName(DataStruct::NameData& name, const MsgProto::NameData& src) {
    name.m_id = static_cast<int>(src.m_id());
    name.m_name = src.m_name();
}

DataStruct::GuildLogData makeLog(const MsgProto::GuildLogData& src) {
    DataStruct::GuildLogData log;
    log.m_type = src.m_type();
    log.m_id = src.m_id();
    log.m_time = src.m_time();
    log.m_itemId = static_cast<int>(src.m_item_id());
    log.m_num = src.m_num();
    copyName(log.m_from, src.m_from());
    copyName(log.m_killer, src.m_killer());
    copyName(log.m_allotFrom, src.m_allot_from());
    copyName(log.m_alloterTo, src.m_alloter_to());
    for (const auto& drop : src.m_drops_vec()) {
        const auto count = static_cast<int>(drop.m_uvalue());
        // The count is tested after the cast to int, so the very value that is stored is known to
        // be positive.
        if (count > 0) log.m_drops.emplace_back(static_cast<int>(drop.m_ukey()), count);
    }
    std::sort(log.m_drops.begin(), log.m_drops.end(), GuildBagProxy::campare);
    for (const auto& assist : src.m_assists()) copyName(log.m_assists.emplace_back(), assist);
    return log;
}

void keepNewest(std::vector<DataStruct::GuildLogData>& logs) {
    // The sort must come before the cut, because resize drops entries from the end, where the
    // oldest now stand: 48 kept and 5 new make 53, and the 3 oldest go. Entries of the same time
    // may fall in either order, as std::sort is not stable.
    std::sort(logs.begin(), logs.end(), GuildBagProxy::campare2);
    if (logs.size() > GuildBagProxy::kMaxLogEntries) logs.resize(GuildBagProxy::kMaxLogEntries);
}

}  // namespace

GuildBagProxy::~GuildBagProxy() {
    clear();
}

void GuildBagProxy::requestGuildBag() {
    sendRequest(MsgProto::MsgC2SReqGuildStorage());
}

void GuildBagProxy::requestGuildLogList(DataStruct::GuildLogData::GuildLogReqType type, int id) {
    // An unknown kind ends here, before the cast and the generated setter see it.
    if (!MsgProto::GuildLogReqType_IsValid(type)) {
        engine::logWarning("guild storage log of unknown kind ", static_cast<int>(type), "; not asked for");
        return;
    }
    MsgProto::MsgC2SReqGuildLogList request;
    request.set_m_type(static_cast<MsgProto::GuildLogReqType>(type));
    request.set_m_id(static_cast<std::uint32_t>(id));
    sendRequest(std::move(request));
}

void GuildBagProxy::requestGuildItemAllot(int itemId, int roleId, int count) {
    MsgProto::MsgC2SReqGuildItemAllot request;
    request.set_m_itemid(static_cast<std::uint32_t>(itemId));
    request.set_m_num(static_cast<std::uint32_t>(count));
    request.set_m_rid(static_cast<std::uint32_t>(roleId));
    sendRequest(std::move(request));
}

void GuildBagProxy::handleMsgS2CAckGuildStorage(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildStorage>(data, length);
    if (!answer) return;
    // The old goods go only once the new message has parsed, so a broken answer leaves the list as
    // it was.
    m_goods.clear();
    for (const auto& item : answer->m_items()) {
        if (item.m_uvalue() > 0) {
            m_goods.emplace_back(static_cast<int>(item.m_ukey()), static_cast<int>(item.m_uvalue()));
        }
    }
    std::sort(m_goods.begin(), m_goods.end(), campare);
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_storage_answered);
}

void GuildBagProxy::handleMsgS2CAckGuildLogList(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildLogList>(data, length);
    if (!answer) return;
    // Each entry goes to the log of its own kind, whichever log was asked for.
    for (const auto& src : answer->m_logs()) {
        auto log = makeLog(src);
        if (log.m_type == DataStruct::GuildLogData::K_kill_monster) {
            // Overwritten by each entry of this kind, so it ends as the id of the last one in
            // message order, not the largest: ids 12, 15, 14 leave 14. An answer without such
            // entries keeps the earlier id.
            m_lastInId = static_cast<int>(log.m_id);
            m_inLogs.push_back(std::move(log));
        } else if (log.m_type == DataStruct::GuildLogData::K_allot) {
            m_lastOutId = static_cast<int>(log.m_id);
            m_outLogs.push_back(std::move(log));
        }
    }
    // Trimming leaves the last ids alone, so an id stays usable for the next request even when its
    // entry has been cut.
    keepNewest(m_inLogs);
    keepNewest(m_outLogs);
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_bag_history);
}

void GuildBagProxy::handleMsgS2CAckGuildItemAllot(const unsigned char* data, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CAckGuildItemAllot>(data, length);
    if (!answer) return;
    // The answer's number is treated as the amount handed out, not as the stock that remains.
    setGuildItemCountById(static_cast<int>(answer->m_itemid()), static_cast<int>(answer->m_num()));
    Utils::broadcastLayerMessage(LayerMessage::MT_guild_bag_allotted);
}

bool GuildBagProxy::hasGoods(int itemId) const {
    return std::any_of(m_goods.begin(), m_goods.end(),
                       [&](const auto& goods) { return goods.m_first == itemId && goods.m_second > 0; });
}

// Subtracts, whatever the name suggests: 10 held and a count of 3 leave 7, while 3 held and a
// count of 5 remove the entry. An item that is not in the list changes nothing.
void GuildBagProxy::setGuildItemCountById(int itemId, int count) {
    const auto found =
        std::find_if(m_goods.begin(), m_goods.end(), [&](const auto& goods) { return goods.m_first == itemId; });
    if (found == m_goods.end()) return;
    // In 64 bits, so that a huge count cannot wrap the remainder back above 0.
    const auto left = static_cast<long long>(found->m_second) - count;
    if (left <= 0) {
        // Erasing moves the later entries down, which keeps the item id order; `found` must not be
        // used after it.
        m_goods.erase(found);
    } else {
        found->m_second = static_cast<int>(left);
    }
}

void GuildBagProxy::removeGuildItemById(int itemId) {
    const auto found =
        std::find_if(m_goods.begin(), m_goods.end(), [&](const auto& goods) { return goods.m_first == itemId; });
    if (found != m_goods.end()) m_goods.erase(found);
}

void GuildBagProxy::clear() {
    m_inLogs.clear();
    m_outLogs.clear();
    // The ids go together with the logs, so that a request built from them carries 0 and not the
    // id of an entry no longer held.
    m_lastInId = 0;
    m_lastOutId = 0;
}

bool GuildBagProxy::campare(const DataStruct::PairData& first, const DataStruct::PairData& second) {
    // The comparison has to be strict: std::sort requires that no entry comes before itself, so
    // `<=` would be undefined behaviour.
    return first.m_first < second.m_first;
}

bool GuildBagProxy::campare2(const DataStruct::GuildLogData& first, const DataStruct::GuildLogData& second) {
    // Times 100, 300, 200 end as 300, 200, 100, the order keepNewest relies on when it cuts from
    // the end.
    return first.m_time > second.m_time;
}
