// Goods in the bag: using them (602) and buying them for gold (shop 636). A use takes its count from the bag and
// does what the goods' row says: resources and experience credited, boxes opened into the bag, city buffs started
// for the row's time, speed-ups taken off the building job or training they are aimed at (or, used from the bag
// with no target, poured into the speed-up pool of their kind), march speed-ups used on a march, VIP points
// added, mother ships assembled from their pieces, and the avatar changed (the rename goods go with the rename request,
// answered by the player feature). A purchase takes the gold, adds the goods and is answered with the goods id after
// the bag update. Nothing is taken when the use cannot be done.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/item.pb.h>
#include <Protocol/tables/shop.pb.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "server/Features.h"
#include "server/Jobs.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Use = MsgProto::MsgC2SUseItem;

// Resource kinds of the goods table (the protocol's EResType): the four of creditResource, then experience.
constexpr std::uint32_t kExperience = 5;
// Function types: 2 fits every timer, 3 to 7 one kind each (building, research, training, healing, revival);
// 11 and above start the city buff of the same function type.
constexpr std::uint32_t kCommonSpeedUp = 2;
constexpr std::uint32_t kBuildSpeedUp = 3;
constexpr std::uint32_t kTrainSpeedUp = 5;
constexpr std::uint32_t kLastSpeedUp = 7;
// 8 speeds up a march by the row's value in ten-thousandths of its time left; 9 gives the row's value in VIP points.
constexpr std::uint32_t kMarchSpeedUp = 8;
constexpr std::uint32_t kVipPoints = 9;
constexpr std::uint32_t kFirstCityBuff = 11;
// Goods type 5 with a list of goods: a box that opens into them (the gift boxes among them).
constexpr std::uint32_t kBoxType = 5;
constexpr std::uint32_t kAvatarGoods = 103051;

class Items {
public:
    explicit Items(SampleServer& server) : m_server(server) {}

    void use(const Use& request) {
        const auto* row = itemRow(request.m_itemid());
        const std::uint32_t count = request.m_itemnum();
        if (!row || count == 0 || held(row->m_itemid()) < count) return;
        PlayerUpdate updates;
        if (!apply(*row, count, request, updates)) return;
        take(row->m_itemid(), count, updates);
        updates.send(m_server);
    }

    void buy(const MsgProto::MsgC2SShopBuyGoods& request) {
        const auto* offer = shopRow(request.m_goodsid());
        if (!offer || request.m_count() == 0 || !itemRow(offer->m_id())) return;
        const std::uint64_t gold = std::uint64_t{offer->m_price()} * request.m_count();
        PlayerUpdate updates;
        if (!payGold(gold, updates)) return;
        give(offer->m_id(), std::uint64_t{std::max(1u, offer->m_count())} * request.m_count(), updates);
        updates.send(m_server);
        MsgProto::MsgS2CAckShopBuy answer;
        answer.set_m_goodsid(offer->m_id());
        m_server.send(answer);
    }

private:
    bool apply(const TableProto::item& row, std::uint32_t count, const Use& request, PlayerUpdate& updates) {
        if (const auto* ship = MotherShips::shipOfPiece(m_server.tables(), row.m_itemid()))
            return MotherShips::compose(m_server, *ship, count, updates);
        if (row.m_itemid() == kAvatarGoods) return changeAvatar(request.m_dst_val(), updates);
        if (row.m_restype_size() > 0 && row.m_restype(0) >= kCreditFood && row.m_restype(0) <= kExperience) {
            for (int i = 0; i < row.m_restype_size() && i < row.m_resnum_size(); ++i) {
                credit(row.m_restype(i), std::uint64_t{row.m_resnum(i)} * count, updates);
            }
            return true;
        }
        if (row.m_type() == kBoxType && row.m_boxitems_size() > 0) {
            for (int i = 0; i < row.m_boxitems_size() && i < row.m_boxitemnum_size(); ++i) {
                give(row.m_boxitems(i), std::uint64_t{row.m_boxitemnum(i)} * count, updates);
            }
            return true;
        }
        if (row.m_funtype() >= kCommonSpeedUp && row.m_funtype() <= kLastSpeedUp)
            return speedUp(row, count, request, updates);
        if (row.m_funtype() == kMarchSpeedUp) return speedUpMarch(row, count, request);
        if (row.m_funtype() == kVipPoints) return addVipPoints(row, count);
        if (row.m_funtype() >= kFirstCityBuff) return startBuff(row, count, updates);
        return false;
    }

    // Only a speed-up of the target's kind, or a common one, and only on a job that runs; with no target at all
    // (the bag's way of using them) the time goes into the pool of the goods' kind.
    bool speedUp(const TableProto::item& row, std::uint32_t count, const Use& request, PlayerUpdate& updates) {
        const std::uint64_t total = std::uint64_t{row.m_funvalue()} * count;
        const auto seconds = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
        const bool common = row.m_funtype() == kCommonSpeedUp;
        switch (request.m_dst_type()) {
            case Use::dt_build_lvup:
                return (common || row.m_funtype() == kBuildSpeedUp) &&
                       Jobs::shortenBuilding(m_server, request.m_dst_val(), seconds);
            case Use::dt_build_train:
                return (common || row.m_funtype() == kTrainSpeedUp) &&
                       Jobs::shortenTraining(m_server, request.m_dst_val(), seconds);
            case Use::dt_army_move:
                return request.m_dst_val() == 0 &&
                       fillPool(static_cast<MsgProto::ESpeedupType>(row.m_funtype()), seconds, updates);
            default:
                // The local server runs no research, healing or revival timers of its own to shorten.
                return false;
        }
    }

    // The speed-up function types are numbered as the pools' kinds.
    bool fillPool(MsgProto::ESpeedupType type, std::uint32_t seconds, PlayerUpdate& updates) {
        if (!MsgProto::ESpeedupType_IsValid(type)) return false;
        auto& pools = *city().mutable_m_speed_pool()->mutable_m_speedup();
        const auto found = std::find_if(pools.begin(), pools.end(), [type](const MsgProto::Speedup& pool) {
            return pool.m_speedup_type() == type;
        });
        MsgProto::Speedup& pool = found != pools.end() ? *found : *pools.Add();
        pool.set_m_speedup_type(type);
        pool.set_m_time_pool(clamp32(std::uint64_t{pool.m_time_pool()} + seconds));
        updates.add(Update::E_Speedup, pool);
        return true;
    }

    // Each piece takes its share off what is left of the march's time.
    bool speedUpMarch(const TableProto::item& row, std::uint32_t count, const Use& request) {
        if (request.m_dst_type() != Use::dt_army_move) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!Marches::speedUp(m_server, request.m_dst_val(), row.m_funvalue())) return i > 0;
        }
        return true;
    }

    bool addVipPoints(const TableProto::item& row, std::uint32_t count) {
        const std::uint64_t points = std::uint64_t{row.m_funvalue()} * count;
        return points > 0 && VipPoints::add(m_server, clamp32(points));
    }

    // The buff of that function type runs for the row's time per piece, from now; a running one is replaced.
    bool startBuff(const TableProto::item& row, std::uint32_t count, PlayerUpdate& updates) {
        auto& buffs = *city().mutable_m_item_buffs()->mutable_m_datas();
        const auto found = std::find_if(buffs.begin(), buffs.end(), [&row](const MsgProto::ItemFunBuffer& buff) {
            return buff.m_fun_type() == row.m_funtype();
        });
        MsgProto::ItemFunBuffer& buff = found != buffs.end() ? *found : *buffs.Add();
        buff.set_m_src_type(row.m_type());
        buff.set_m_fun_type(row.m_funtype());
        buff.set_m_buff_type(row.m_bufftype());
        buff.set_m_per(row.m_buffvalue());
        buff.set_m_finish_time(m_server.clock().unixNow() + std::uint64_t{row.m_funvalue()} * count);
        updates.add(Update::E_udpate_item_buf, buff);
        return true;
    }

    bool changeAvatar(std::uint32_t avatar, PlayerUpdate& updates) {
        if (avatar == 0) return false;
        city().set_m_avatar(avatar);
        m_server.state().player->mutable_m_role()->set_m_photoid(avatar);
        updates.addNumber(Update::E_update_avatar, avatar);
        return true;
    }

    void credit(std::uint32_t kind, std::uint64_t amount, PlayerUpdate& updates) {
        if (creditResource(*m_server.state().player, kind, amount, updates) || kind != kExperience) return;
        auto& role = *m_server.state().player->mutable_m_role();
        role.set_m_exp_level(clamp32(role.m_exp_level() + amount));
        updates.addNumber(Update::E_role_exp, role.m_exp_level());
    }

    static std::uint32_t clamp32(std::uint64_t value) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
    }

    MsgProto::SKeyValuePair* entry(std::uint32_t id) {
        for (auto& pair : *city().mutable_m_bag()->mutable_m_items()) {
            if (pair.m_ukey() == id) return &pair;
        }
        return nullptr;
    }
    std::uint32_t held(std::uint32_t id) {
        const auto* pair = entry(id);
        return pair ? pair->m_uvalue() : 0;
    }
    void give(std::uint32_t id, std::uint64_t count, PlayerUpdate& updates) { Bag::give(m_server, id, count, updates); }
    // The entry stays in the server's bag at 0 until the next login, as the client keeps it too.
    void take(std::uint32_t id, std::uint32_t count, PlayerUpdate& updates) {
        auto* pair = entry(id);
        pair->set_m_uvalue(pair->m_uvalue() - count);
        updates.add(Update::E_Item, *pair);
        if (pair->m_uvalue() != 0) return;
        auto* items = city().mutable_m_bag()->mutable_m_items();
        for (int i = 0; i < items->size(); ++i) {
            if (&items->Get(i) == pair) {
                items->DeleteSubrange(i, 1);
                return;
            }
        }
    }

    bool payGold(std::uint64_t gold, PlayerUpdate& updates) { return sample::payGold(m_server, gold, updates); }

    const TableProto::item* itemRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().items().m_datas()) {
            if (row.m_itemid() == id) return &row;
        }
        return nullptr;
    }
    const TableProto::shop* shopRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().shop().m_datas()) {
            if (row.m_id() == id) return &row;
        }
        return nullptr;
    }
    MsgProto::RoleCity& city() { return *m_server.state().player->mutable_m_city(); }

    SampleServer& m_server;
};

}  // namespace

void Bag::give(SampleServer& server, std::uint32_t id, std::uint64_t count, PlayerUpdate& updates) {
    auto& bag = *server.state().player->mutable_m_city()->mutable_m_bag();
    MsgProto::SKeyValuePair* pair = nullptr;
    for (auto& held : *bag.mutable_m_items()) {
        if (held.m_ukey() == id) pair = &held;
    }
    if (!pair) {
        pair = bag.add_m_items();
        pair->set_m_ukey(id);
    }
    pair->set_m_uvalue(static_cast<std::uint32_t>(
        std::min<std::uint64_t>(pair->m_uvalue() + count, std::numeric_limits<std::uint32_t>::max())));
    updates.add(MsgProto::MsgS2CUpdateRoleInfo::E_Item, *pair);
}

void installItems(SampleServer& server) {
    auto items = std::make_shared<Items>(server);
    server.onRequest<MsgProto::MsgC2SUseItem>([items](const MsgProto::MsgC2SUseItem& request) { items->use(request); });
    server.onRequest<MsgProto::MsgC2SShopBuyGoods>(
        [items](const MsgProto::MsgC2SShopBuyGoods& request) { items->buy(request); });
}

}  // namespace sample
