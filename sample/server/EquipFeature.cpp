// Equipment (1101 to 1103): a piece is put on its body part, taking off what was worn there; the piece of a part is
// taken off; a piece that is not worn is broken down into its material. A piece above the player's level, of
// another part or not held is refused without an answer, as the client checks these first. The VIP points are
// raised here too, for the console and the journeys. Every change reaches the client as player updates (103).
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/equipbase.pb.h>
#include <Protocol/tables/vip.pb.h>

#include <algorithm>
#include <memory>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample {

namespace {

using Update = MsgProto::MsgS2CUpdateRoleInfo;
using Piece = MsgProto::Equip;

class Armoury {
public:
    explicit Armoury(SampleServer& server) : m_server(server) {}

    void wear(std::uint64_t equipId, std::uint32_t part) {
        Piece* piece = find(equipId);
        const auto* row = piece ? baseRow(piece->m_equipbaseid()) : nullptr;
        if (!row || row->m_part() != part || piece->m_equip_state() == Piece::EES_wear) return;
        if (m_server.state().player->m_role().m_level() < row->m_uselevel()) return;
        PlayerUpdate updates;
        // The worn piece of the part comes off first, so that the client sees one piece per part at any time.
        if (Piece* worn = wornOn(part)) {
            worn->set_m_equip_state(Piece::EES_non);
            updates.add(Update::E_fun_equip_update, *worn);
        }
        piece->set_m_equip_state(Piece::EES_wear);
        updates.add(Update::E_fun_equip_update, *piece);
        updates.send(m_server);
    }

    void takeOff(std::uint32_t part) {
        Piece* worn = wornOn(part);
        if (!worn) return;
        worn->set_m_equip_state(Piece::EES_non);
        PlayerUpdate updates;
        updates.add(Update::E_fun_equip_update, *worn);
        updates.send(m_server);
    }

    void decompose(std::uint64_t equipId) {
        Piece* piece = find(equipId);
        const auto* row = piece ? baseRow(piece->m_equipbaseid()) : nullptr;
        if (!row || piece->m_equip_state() == Piece::EES_wear) return;
        auto& pieces = *bag().mutable_m_equips();
        pieces.erase(
            std::ranges::find_if(pieces, [equipId](const Piece& held) { return held.m_equipid() == equipId; }));
        PlayerUpdate updates;
        updates.addNumber(Update::E_fun_equip_del, equipId);
        // The least of the row's range, so that the sample stays predictable.
        if (row->m_resolve_item1() != 0 && row->m_count_min1() > 0)
            updates.add(Update::E_Item, giveGoods(*m_server.state().player->mutable_m_city(), row->m_resolve_item1(),
                                                  row->m_count_min1()));
        updates.send(m_server);
        m_server.send(MsgProto::MsgS2CAckEquipDecompose());
    }

    // Adds VIP points and raises the level as far as the vip table's points allow.
    bool addVipPoints(std::uint32_t points) {
        if (!m_server.isConnected()) return false;
        auto& role = *m_server.state().player->mutable_m_role();
        auto& city = *m_server.state().player->mutable_m_city();
        const std::uint32_t exp = role.m_exp_vip() + points;
        std::uint32_t level = role.m_vip();
        for (const auto& row : m_server.tables().vips().m_datas())
            if (row.m_point() <= exp) level = std::max(level, row.m_id());
        PlayerUpdate updates;
        if (level != role.m_vip()) {
            role.set_m_vip(level);
            city.set_m_vip(level);
            updates.addNumber(Update::E_vip_lv, level);
        }
        role.set_m_exp_vip(exp);
        city.set_m_exp_vip(exp);
        updates.addNumber(Update::E_vip_exp, exp);
        updates.send(m_server);
        return true;
    }

private:
    MsgProto::RoleEquipBag& bag() { return *m_server.state().player->mutable_m_city()->mutable_m_equipbag(); }

    Piece* find(std::uint64_t equipId) {
        for (auto& piece : *bag().mutable_m_equips())
            if (piece.m_equipid() == equipId) return &piece;
        return nullptr;
    }

    Piece* wornOn(std::uint32_t part) {
        for (auto& piece : *bag().mutable_m_equips()) {
            const auto* row = baseRow(piece.m_equipbaseid());
            if (row && row->m_part() == part && piece.m_equip_state() == Piece::EES_wear) return &piece;
        }
        return nullptr;
    }

    const TableProto::equipbase* baseRow(std::uint32_t id) const {
        for (const auto& row : m_server.tables().equipment().m_datas())
            if (row.m_id() == id) return &row;
        return nullptr;
    }

    SampleServer& m_server;
};

std::shared_ptr<Armoury>& armoury() {
    static std::shared_ptr<Armoury> instance;
    return instance;
}

}  // namespace

void installEquipment(SampleServer& server) {
    auto shared = std::make_shared<Armoury>(server);
    armoury() = shared;
    server.onRequest<MsgProto::MsgC2SReqEquipWear>([shared](const MsgProto::MsgC2SReqEquipWear& request) {
        shared->wear(request.m_equipid(), static_cast<std::uint32_t>(request.m_equip_pos()));
    });
    server.onRequest<MsgProto::MsgC2SReqEquipTakeOff>([shared](const MsgProto::MsgC2SReqEquipTakeOff& request) {
        shared->takeOff(static_cast<std::uint32_t>(request.m_equip_pos()));
    });
    server.onRequest<MsgProto::MsgC2SReqEquipDecompose>(
        [shared](const MsgProto::MsgC2SReqEquipDecompose& request) { shared->decompose(request.m_equipid()); });
}

bool VipPoints::add(SampleServer& server, std::uint32_t points) {
    const auto held = server.lock();
    return Armoury(server).addVipPoints(points);
}

}  // namespace sample
