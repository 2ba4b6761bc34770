// The motherships the player owns, the ship chosen for the march being prepared, and the look-ups over the
// mothership table that the screens need.
#pragma once

#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "world/state/WorldRecords.h"

class MotherShipItem;

namespace MsgProto {
class AircraftData;
}

class MotherShipProxy : public Singleton<MotherShipProxy> {
public:
    static constexpr int kNoShipChosen = -1;

    // Replaces the owned ships by the message's, in its order.
    void initData(const MsgProto::AircraftData& data);
    // The owned ship of that row, or null.
    DataStruct::MontherShipInfo* getMontherShipById(int tableId);
    // The first row (in the table's own order) that every player owns; 0 when none is.
    int getDefaultMontherShipId() const;
    // Every row, by id ascending.
    std::vector<const MotherShipItem*> getMotherShipList() const;
    // The rows that pieces build, in the table's order.
    std::vector<const MotherShipItem*> getCanComposeMotherShipList() const;
    static bool campare(const MotherShipItem* a, const MotherShipItem* b);

    const std::vector<DataStruct::MontherShipInfo>& getOwnedShips() const { return m_ships; }
    void clear();

    // Written by the army selection; kNoShipChosen after it closes.
    int m_chosenShipId = kNoShipChosen;
    // Set by the ring menu before it opens the mothership screen, which clears it when it closes.
    bool m_fromHomeBase = false;

private:
    std::vector<DataStruct::MontherShipInfo> m_ships;
    LoginResetEntry m_loginReset{LoginResetStep::motherShips, [this] { clear(); }};
};
