// The player's pieces of equipment as an ordered list for the equipment screens: what fits a body part, what is
// worn, the bonuses of the worn pieces, the selection for decomposition, and the decomposition request.
#pragma once

#include <cstdint>
#include <vector>

#include "base/Singleton.h"
#include "engine/base/Color.h"
#include "player/state/PlayerRecords.h"

class EquipBaseItem;
class EquipStrengthItem;

class EquipProxy : public Singleton<EquipProxy> {
public:
    // What the last equipment update did to the wear state.
    enum WearChange : int { WC_none = 0, WC_put_on = 1, WC_taken_off = 2 };

    void initEquipVect();
    void insetEquip(DataStruct::Equip equip);
    // Replaces the piece with the same id in place, or appends it.
    void updateEquip(DataStruct::Equip equip);
    void removeEquip(std::uint64_t equipId);

    int getRoleEquipCount() const;
    // Pointers into the list, valid until it changes; null when absent.
    DataStruct::Equip* getEquipVoByIndex(int index);
    DataStruct::Equip* getEquipVoById(std::uint64_t equipId);
    void resetEquipSelected();
    const EquipBaseItem* getEquipPoById(int baseId) const;
    const EquipStrengthItem* getEquipStrengthPoBylevel(int level) const;
    // Every piece of that body part, worn or not, in list order.
    std::vector<DataStruct::Equip*> getEquipVoVectByPart(int part);
    // The piece worn on that part, or null.
    DataStruct::Equip* getOnLoadEquipVoVectByPart(int part);
    // The bonus of all worn pieces to one attribute of a base value.
    int getEquipPropeAddValue(int base, int attribute) const;
    static engine::Color getColorByEquipQuality(int quality);

    void breakEquip(std::uint64_t equipId);
    void handleMsgS2CAckEquipDecompose(const unsigned char* data, unsigned short length);

    // The piece the equipment screens work on; 0 for none.
    std::uint64_t m_curEquipId = 0;
    int m_wearChange = WC_none;
    // The equipment red point, set and read by the profile screen.
    bool m_hasNewEquip = false;
    std::vector<DataStruct::Equip> m_equipList;
};
