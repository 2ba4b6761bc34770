// The guild technology of the sample guild. A contribution (1033) takes the first contribution row's amount of one
// resource or of gold, gives the technology its experience (three times over on every third contribution, a
// crit), answers with the yields (1037), tells the node's progress (guild update kind 28) and the player's record
// (player-update kind 64): each resource contribution adds half an hour of cooldown, and past an hour resources
// are refused until it has run down or been bought off for gold (1034); only a member contributes. Leaders and
// managers recommend a line (1035, kind 30) and spend a line's progress on its next level (1036, kind 28); anybody
// else is refused for his rank (227), a line short of progress for that (229).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/allianccontribution.pb.h>
#include <Protocol/tables/alliancmagic.pb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleGuild.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using GuildUpdate = MsgProto::MsgS2CUpdateGuild;
using Error = MsgProto::MsgS2CNotifyError;

// Names the row of the initial-value table that prices the cooldown. buyCooldown() falls back to 0
// when there is none, and cooldownPrice() then still asks 1 gold.
constexpr const char* kPriceKey = "AllianceMagic_Contribution_Rset_Diamond";
// The contribution row whose amounts the client shows and the server takes.
constexpr std::uint32_t kContributionRow = 1;

// Searches the rows one by one and points into the table itself; null means that no row has this
// id, which the callers must check.
const TableProto::alliancmagic* techRow(const SampleTables& tables, std::uint32_t id) {
    for (const auto& row : tables.guildTechnologies().m_datas()) {
        if (row.m_id() == id) return &row;
    }
    return nullptr;
}

// Keeps nothing of its own but the server: progress and the contribution count live in the guild's
// tech model, the cooldown and the score in the player's city record.
class GuildTechnology {
public:
    explicit GuildTechnology(SampleServer& server) : m_server(server) {}

    // Every refusal comes before the first lasting change, and the payment is the last of the
    // checks, so a refused contribution costs nothing and does not count towards the crit.
    void contribute(const MsgProto::MsgC2SReqGuildTechContribi& request) {
        const auto* price = contributionRow();
        // The id must be the row at which the line stands now. Once levelUp() has moved the line
        // on, a request that still names the old row finds no node and is refused.
        MsgProto::GuildTechNode* node = nodeOfRow(request.m_techid());
        // Only a member gives to the guild's technology: outside it, none of its lines is the player's to feed.
        if (!price || !node || !isMember()) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lock);
            return;
        }
        auto& record = *city().mutable_m_guildtech();
        const std::int64_t now = static_cast<std::int64_t>(m_server.clock().unixNow());
        // Anything but gold counts as a resource here; a type that payResource() does not know is
        // refused there, as if the player were short of it.
        const bool resource = request.m_res_type() != MsgProto::E_gold;
        PlayerUpdate updates;
        if (resource) {
            // Both tests are needed: time alone does not clear the lock flag, so a lock whose end
            // has passed must not count. Gold skips this check and is taken during the cooldown
            // too.
            if (remaining(record, now) > 0 && record.m_is_contrib_lock()) {
                ErrorNotice::send(m_server, Error::E_Guild_Tech_CDing);
                return;
            }
            if (!payResource(request.m_res_type(), *price, updates)) {
                ErrorNotice::send(m_server, Error::E_Guild_Tech_NeedRes);
                return;
            }
        } else if (!payGold(price->m_diamond(), updates)) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_NeedGold);
            return;
        }

        auto& tech = model();
        // One count serves all lines, resources and gold alike: with a crit on every third,
        // contributions 1 and 2 yield the plain amounts and 3 the raised ones, even if each went
        // to a different line.
        ++tech.contributions;
        const std::uint32_t rate = tech.contributions % GuildTech::kCritEvery == 0 ? GuildTech::kCritRate : 1;
        node->set_m_hp(node->m_hp() + price->m_exp() * rate);
        record.set_m_guild_contrib(record.m_guild_contrib() + price->m_score() * rate);
        record.set_m_last_contrib_time(static_cast<std::uint32_t>(now));
        if (resource) addCooldown(record, now);
        // Added only after addCooldown(), so that the client gets the score, the new cooldown and
        // the lock flag together.
        updates.add(Update::E_GuildTech, record);

        MsgProto::MsgS2CAckGuildTechContribi answer;
        answer.set_m_guild_exp(price->m_contribution() * rate);
        answer.set_m_tech_exp(price->m_exp() * rate);
        answer.set_m_role_score(price->m_score() * rate);
        answer.set_m_rate(rate);
        answer.set_m_res_type(request.m_res_type());
        m_server.send(answer);
        tellNode(*node);
        updates.send(m_server);
    }

    // Buys off the whole remaining cooldown, whether or not it has reached the lock; a part of it
    // cannot be bought.
    void buyCooldown() {
        auto& record = *city().mutable_m_guildtech();
        const std::int64_t now = static_cast<std::int64_t>(m_server.clock().unixNow());
        const std::int64_t left = remaining(record, now);
        // The remainder is negative once the end has passed, which is why it is signed and tested
        // against 1 and not against 0 alone.
        if (left < 1) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_BuyCD_NoCd);
            return;
        }
        PlayerUpdate updates;
        const std::uint32_t gold = GuildTech::cooldownPrice(left, m_server.tables().initialValue(kPriceKey, 0));
        if (!payGold(gold, updates)) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_NeedGold);
            return;
        }
        auto& cd = *record.mutable_m_contrib_cd();
        // With the end set to now, remaining() gives 0 and the next resource contribution starts a
        // fresh cooldown from its own time.
        cd.set_m_leftsecond(0);
        cd.set_m_dsttime(static_cast<std::uint32_t>(now));
        cd.set_m_srctime(static_cast<std::uint32_t>(now));
        cd.set_m_sumsecond(0);
        record.set_m_is_contrib_lock(false);
        updates.add(Update::E_GuildTech, record);
        updates.send(m_server);
    }

    // Any row of a line will do here, unlike in contribute() and levelUp(), because only the row's
    // type is kept. The recommendation therefore survives a level-up of the line.
    void recommend(const MsgProto::MsgC2SReqGuildTechRecommend& request) {
        if (!mayLead()) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lvup_Power);
            return;
        }
        const auto* row = techRow(m_server.tables(), request.m_techid());
        if (!row || !model().nodes.count(row->m_type())) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lock);
            return;
        }
        model().recommendedType = row->m_type();
        GuildUpdate update;
        update.add_m_types(GuildUpdate::get_guild_tech_advance);
        // The value of this kind is the bare four bytes of the type in the machine's own byte
        // order, not a serialized message as in tellNode().
        std::string bytes(sizeof(std::uint32_t), '\0');
        const std::uint32_t type = row->m_type();
        std::memcpy(bytes.data(), &type, sizeof type);
        update.add_m_values(bytes);
        m_server.send(update);
    }

    // Spends the line's stored progress on one level. The request names the line's current row,
    // not the row it is to reach.
    void levelUp(const MsgProto::MsgC2SReqGuildTechLvup& request) {
        // The rank comes first: a plain member hears that his rank does not allow it, whatever the line holds.
        if (!mayLead()) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lvup_Power);
            return;
        }
        MsgProto::GuildTechNode* node = nodeOfRow(request.m_techid());
        const auto* row = node ? techRow(m_server.tables(), node->m_tableid()) : nullptr;
        if (!row) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lock);
            return;
        }
        // A line not learned yet is raised to its first row's level; a learned one to the row after it.
        const TableProto::alliancmagic* next =
            node->m_is_lv0_lock() ? row : techRow(m_server.tables(), row->m_id() + 1);
        // The next level is looked up by id + 1, so the rows of a line must have consecutive ids.
        // After the last one the id is missing or belongs to another line; the type check catches
        // the latter.
        if (!next || next->m_type() != row->m_type()) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_LvMax);
            return;
        }
        // The cost stands on the row to be reached, not on the current one. Progress beyond it is
        // kept: 250 held against a cost of 200 leaves 50 towards the following level.
        if (node->m_hp() < next->m_exp()) {
            ErrorNotice::send(m_server, Error::E_Guild_Tech_Lvup_NeedExp);
            return;
        }
        node->set_m_hp(node->m_hp() - next->m_exp());
        node->set_m_tableid(next->m_id());
        // For a line not learned yet this is the real change, since its table id already named the
        // first row and stays the same.
        node->set_m_is_lv0_lock(false);
        tellNode(*node);
    }

private:
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }
    GuildTechModel& model() { return m_server.state().guild->tech; }

    // The nodes are keyed by line type, so finding one by its current row takes a search. The
    // pointer leads into the model and must not be kept across startAnew(), which replaces the
    // nodes.
    MsgProto::GuildTechNode* nodeOfRow(std::uint32_t tableId) {
        for (auto& [type, node] : model().nodes) {
            if (node.m_tableid() == tableId) return &node;
        }
        return nullptr;
    }
    const TableProto::allianccontribution* contributionRow() const {
        for (const auto& row : m_server.tables().guildContributions().m_datas()) {
            if (row.m_time() == kContributionRow) return &row;
        }
        return nullptr;
    }
    // The player's rank as the hall keeps it, so a demotion or leaving the guild counts at once.
    std::uint32_t playerId() const { return m_server.state().player->m_role().m_uid(); }
    bool isMember() const { return m_server.state().guild->rankOf(playerId()).has_value(); }
    bool mayLead() const { return m_server.state().guild->runBy(playerId()); }
    // Seconds until the cooldown ends; zero or negative once it is over or when none was ever set.
    static std::int64_t remaining(const MsgProto::RoleGuildTechInfo& record, std::int64_t now) {
        return static_cast<std::int64_t>(record.m_contrib_cd().m_dsttime()) - now;
    }
    // Extends from the old end while it still runs, else from now. With half an hour per
    // contribution, 1000 s left become 2800 s, while an expired cooldown becomes 1800 s.
    static void addCooldown(MsgProto::RoleGuildTechInfo& record, std::int64_t now) {
        auto& cd = *record.mutable_m_contrib_cd();
        const std::int64_t end = std::max<std::int64_t>(now, cd.m_dsttime()) + GuildTech::kCooldownPerContribution;
        const std::int64_t left = end - now;
        cd.set_m_dsttime(static_cast<std::uint32_t>(end));
        cd.set_m_srctime(static_cast<std::uint32_t>(now));
        cd.set_m_leftsecond(static_cast<std::uint32_t>(left));
        cd.set_m_sumsecond(static_cast<std::uint32_t>(left));
        // Strictly more than the limit: given in quick succession, two half hours make exactly one
        // hour and leave resources open, and only the third contribution locks them.
        record.set_m_is_contrib_lock(left > GuildTech::kCooldownLock);
    }

    // Each resource has its own price column. On success the amount is taken and the new total,
    // not the difference, is queued; on false neither the city nor `updates` has changed.
    bool payResource(MsgProto::EResType type, const TableProto::allianccontribution& price, PlayerUpdate& updates) {
        auto& c = city();
        switch (type) {
            case MsgProto::E_food:
                if (c.m_food() < price.m_food()) return false;
                c.set_m_food(c.m_food() - price.m_food());
                updates.addNumber(Update::E_food, static_cast<std::uint64_t>(c.m_food()));
                return true;
            case MsgProto::E_iron:
                if (c.m_iron() < price.m_iron()) return false;
                c.set_m_iron(c.m_iron() - price.m_iron());
                updates.addNumber(Update::E_Iron, static_cast<std::uint64_t>(c.m_iron()));
                return true;
            case MsgProto::E_crystal:
                if (c.m_crystal() < price.m_crystal()) return false;
                c.set_m_crystal(c.m_crystal() - price.m_crystal());
                updates.addNumber(Update::E_Crystal, static_cast<std::uint64_t>(c.m_crystal()));
                return true;
            default: return false;
        }
    }
    bool payGold(std::uint64_t gold, PlayerUpdate& updates) { return sample::payGold(m_server, gold, updates); }
    // Sends the whole node as it stands, so callers change it first.
    void tellNode(const MsgProto::GuildTechNode& node) {
        GuildUpdate update;
        update.add_m_types(GuildUpdate::get_guild_tech_one);
        update.add_m_values(node.SerializeAsString());
        m_server.send(update);
    }

    SampleServer& m_server;
};

}  // namespace

namespace GuildTech {

// Puts each line at its level 1 row, marked as not learned, so that the first levelUp() has a row
// to pay for. The whole model is replaced, the contribution count and the recommendation included.
void startAnew(const SampleTables& tables, GuildTechModel& tech) {
    tech = GuildTechModel();
    for (const auto& row : tables.guildTechnologies().m_datas()) {
        if (row.m_level() != 1) continue;
        auto& node = tech.nodes[row.m_type()];
        node.set_m_tableid(row.m_id());
        node.set_m_hp(0);
        node.set_m_is_lv0_lock(true);
    }
}

void clearRecord(MsgProto::RoleCity& city) {
    auto& record = *city.mutable_m_guildtech();
    record.Clear();
    // Clear() drops the nested cooldown as well; touching it here makes it present again, so that
    // it is sent even with all its fields at zero.
    record.mutable_m_contrib_cd();
}

// startAnew() must run first, as it would wipe the recommendation and the learned line set below.
// Without a matching row in the table, that line stays unlearned.
void build(const SampleTables& tables, MsgProto::MsgS2CAckRoleInfo& player, GuildTechModel& tech) {
    startAnew(tables, tech);
    tech.recommendedType = kRecommendedType;
    for (const auto& row : tables.guildTechnologies().m_datas()) {
        if (row.m_type() != kRecommendedType || row.m_level() != kRecommendedLevel) continue;
        auto& node = tech.nodes[row.m_type()];
        node.set_m_tableid(row.m_id());
        node.set_m_hp(kRecommendedProgress);
        node.set_m_is_lv0_lock(false);
    }
    // The record is emptied before the player's starting contribution is written, since
    // clearRecord() would erase it.
    clearRecord(*player.mutable_m_city());
    player.mutable_m_city()->mutable_m_guildtech()->set_m_guild_contrib(kPlayerContribution);
}

// The recommendation field carries the line's type, as recommend() stores it, and not a row id.
// Kinds and values are parallel lists, so one of each must be added together.
void addLoginKinds(const GuildTechModel& tech, MsgProto::MsgS2CUpdateGuild& update) {
    MsgProto::GuildTech all;
    all.set_m_recommend_tableid(tech.recommendedType);
    for (const auto& [type, node] : tech.nodes) *all.add_m_nodes() = node;
    update.add_m_types(MsgProto::MsgS2CUpdateGuild::get_guild_tech_all);
    update.add_m_values(all.SerializeAsString());
}

std::uint32_t cooldownPrice(std::int64_t remaining, std::uint32_t pricePerThousand) {
    // As the client shows it: the product in whole numbers, the division in float.
    const std::int64_t product = remaining * static_cast<std::int64_t>(pricePerThousand);
    // At a price of 50 per thousand seconds, 1799 s give 89950, then 89.95, floored to 89 gold. A
    // float holds whole numbers exactly only up to 16777216, so integer division could differ from
    // the client's figure for large products.
    const auto gold = static_cast<std::int64_t>(std::floor(static_cast<float>(product) / 1000.0f));
    // At least 1 gold is asked, even where the floor gives 0, as for 10 s at a price of 50.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(gold, 1, UINT32_MAX));
}

}  // namespace GuildTech

// The handlers share one object and keep it alive through their captured pointers; it holds the
// server by reference, so the server must outlive them.
void installGuildTech(SampleServer& server) {
    auto tech = std::make_shared<GuildTechnology>(server);
    server.onRequest<MsgProto::MsgC2SReqGuildTechContribi>(
        [tech](const MsgProto::MsgC2SReqGuildTechContribi& request) { tech->contribute(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildTechBuyCD>(
        [tech](const MsgProto::MsgC2SReqGuildTechBuyCD&) { tech->buyCooldown(); });
    server.onRequest<MsgProto::MsgC2SReqGuildTechRecommend>(
        [tech](const MsgProto::MsgC2SReqGuildTechRecommend& request) { tech->recommend(request); });
    server.onRequest<MsgProto::MsgC2SReqGuildTechLvup>(
        [tech](const MsgProto::MsgC2SReqGuildTechLvup& request) { tech->levelUp(request); });
}

}  // namespace sample
