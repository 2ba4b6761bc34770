// Mother ships assembled from pieces: using as many of a ship's pieces as its row asks builds the ship, which joins
// the player's mother ships (player update of the aircraft data). The bag's use of goods (ItemFeature.cpp) asks
// here first, and takes the pieces when the ship is built.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/aircraft.pb.h>

#include <algorithm>

#include "server/Features.h"
#include "server/PlayerUpdate.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"

namespace sample::MotherShips {

const TableProto::aircraft* shipOfPiece(const SampleTables& tables, std::uint32_t itemId) {
    if (itemId == 0) return nullptr;
    for (const auto& row : tables.aircraft().m_datas()) {
        if (row.m_piece_id() == itemId) return &row;
    }
    return nullptr;
}

bool compose(SampleServer& server, const TableProto::aircraft& ship, std::uint32_t count, PlayerUpdate& updates) {
    if (ship.m_piece_count() == 0 || count != ship.m_piece_count()) return false;
    auto& owned = *server.state().player->mutable_m_city()->mutable_m_aircraft_data();
    const auto& ships = owned.m_aircrafts();
    const bool built = std::any_of(ships.begin(), ships.end(),
                                   [&ship](const MsgProto::Aircraft& one) { return one.m_tableid() == ship.m_id(); });
    if (built) return false;
    owned.add_m_aircrafts()->set_m_tableid(ship.m_id());
    updates.add(PlayerUpdate::Update::E_AircraftData, owned);
    return true;
}

}  // namespace sample::MotherShips
