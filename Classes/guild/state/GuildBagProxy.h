// The guild storage: the goods it holds and its two logs (goods received from kills, goods handed out). It sends
// the storage, log and allotment requests and tells the storage screens by broadcast when an answer is applied.
#pragma once

#include <cstddef>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/data/PairData.h"
#include "guild/state/GuildBagRecords.h"

class GuildBagProxy : public Singleton<GuildBagProxy> {
public:
    // Each log keeps at most this many entries, the newest.
    static constexpr std::size_t kMaxLogEntries = 50;

    ~GuildBagProxy() override;

    // Requests (no loading overlay).
    void requestGuildBag();
    // `id` is the last id of that log, as the previous answer left it.
    void requestGuildLogList(DataStruct::GuildLogData::GuildLogReqType type, int id);
    void requestGuildItemAllot(int itemId, int roleId, int count);

    void handleMsgS2CAckGuildStorage(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildLogList(const unsigned char* data, unsigned short length);
    void handleMsgS2CAckGuildItemAllot(const unsigned char* data, unsigned short length);

    bool hasGoods(int itemId) const;
    // Takes `count` from the first entry of that item; an entry left with nothing goes.
    void setGuildItemCountById(int itemId, int count);
    void removeGuildItemById(int itemId);
    // Both logs and their last ids; the goods stay. When the player leaves or loses the guild.
    void clear();

    // By item id, smallest first.
    static bool campare(const DataStruct::PairData& first, const DataStruct::PairData& second);
    // Newest first.
    static bool campare2(const DataStruct::GuildLogData& first, const DataStruct::GuildLogData& second);

    // Item id and count, by item id; every count positive.
    std::vector<DataStruct::PairData> m_goods;
    // The last entry id of each log, sent back with the next request for it.
    int m_lastInId = 0;
    int m_lastOutId = 0;
    // Newest first.
    std::vector<DataStruct::GuildLogData> m_inLogs;
    std::vector<DataStruct::GuildLogData> m_outLogs;
    // An account change empties the storage whole: its own clear keeps the goods, which a guild change refills.
    LoginResetEntry m_loginReset{LoginResetStep::guildStorage, [this] {
                                     clear();
                                     m_goods.clear();
                                 }};
};
