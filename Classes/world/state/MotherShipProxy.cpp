/*
 * Keeps the player's ships as copied from the server's aircraft message, and answers questions
 * about the aircraft table by walking its rows afresh on each call. The table queries never look
 * at the owned list, so they work before initData has run. The ships hold only a row id and an
 * army id.
 */
#include "world/state/MotherShipProxy.h"

#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/MotherShipItem.h"

void MotherShipProxy::initData(const MsgProto::AircraftData& data) {
    m_ships.clear();
    for (const auto& aircraft : data.m_aircrafts()) {
        DataStruct::MontherShipInfo ship;
        ship.m_tableId = aircraft.m_tableid();
        ship.m_armyId = aircraft.m_armyid();
        m_ships.push_back(ship);
    }
}

// The pointer leads into m_ships itself, so the next initData or clear leaves it dangling; look
// the ship up again rather than keep it.
DataStruct::MontherShipInfo* MotherShipProxy::getMontherShipById(int tableId) {
    const auto found = std::find_if(m_ships.begin(), m_ships.end(), [tableId](const auto& ship) {
        // Compared as unsigned: kNoShipChosen (-1) turns into 4294967295 and so matches no ship
        // with an ordinary row id.
        return ship.m_tableId == static_cast<std::uint32_t>(tableId);
    });
    return found == m_ships.end() ? nullptr : &*found;
}

int MotherShipProxy::getDefaultMontherShipId() const {
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_aircraft)) {
        if (static_cast<const MotherShipItem*>(row)->m_IsGive) return id;
    }
    return 0;
}

bool MotherShipProxy::campare(const MotherShipItem* a, const MotherShipItem* b) {
    return a->m_id < b->m_id;
}

std::vector<const MotherShipItem*> MotherShipProxy::getMotherShipList() const {
    std::vector<const MotherShipItem*> rows;
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_aircraft)) {
        rows.push_back(static_cast<const MotherShipItem*>(row));
    }
    std::sort(rows.begin(), rows.end(), campare);
    return rows;
}

std::vector<const MotherShipItem*> MotherShipProxy::getCanComposeMotherShipList() const {
    std::vector<const MotherShipItem*> rows;
    for (const auto& [id, row] : ItemManager::getInstance()->getTableWithId(Item::IT_aircraft)) {
        const auto* ship = static_cast<const MotherShipItem*>(row);
        if (ship->m_Piece_id != 0) rows.push_back(ship);
    }
    return rows;
}

// Also drops the choice and the ring menu's flag, which initData leaves as they are.
void MotherShipProxy::clear() {
    m_ships.clear();
    m_chosenShipId = kNoShipChosen;
    m_fromHomeBase = false;
}
