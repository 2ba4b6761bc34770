/*
 * Keeps the player's equipment in one flat vector and answers the equipment screens from it by
 * linear search. Part lookups and bonus sums join each piece to its table rows through ItemManager
 * on every call, and pass over a row that is missing. The getters hand out pointers into the
 * vector, so adding, removing or clearing pieces can leave earlier pointers dangling. Decomposing
 * only sends a request here: the list stays as it is, and the answer is passed on as a layer
 * message.
 */
#include "player/state/EquipProxy.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>

#include "config/ItemManager.h"
#include "config/rows/EquipAttrItem.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/EquipStrengthItem.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"

namespace {

// Attribute rows of these types add to a group of three attributes at once.
struct AttributeGroup {
    int proType;
    int first;
    int last;
};
// Both ends are inclusive: a row of type 168 adds to attributes 101, 102 and 103.
constexpr AttributeGroup kAttributeGroups[] = {{168, 101, 103}, {169, 104, 106}, {171, 110, 112}};
// Bonuses are given in ten-thousandths.
constexpr float kBonusScale = 10000.0f;

// A group type matches its members but not its own number, because the loop returns before the
// equality test: 168 counts for 102, not for 168.
bool counts(int proType, int attribute) {
    for (const auto& group : kAttributeGroups)
        if (proType == group.proType) return attribute >= group.first && attribute <= group.last;
    return proType == attribute;
}

}  // namespace

void EquipProxy::initEquipVect() {
    m_equipList.clear();
}

// Appends without looking for the id, so a piece already held would be listed twice; updateEquip
// is the call that replaces.
void EquipProxy::insetEquip(DataStruct::Equip equip) {
    m_equipList.push_back(std::move(equip));
}

void EquipProxy::updateEquip(DataStruct::Equip equip) {
    // The whole record is overwritten, m_isSelected included, while the position in the list
    // stays.
    if (auto* held = getEquipVoById(equip.m_equipId)) {
        *held = std::move(equip);
        return;
    }
    m_equipList.push_back(std::move(equip));
}

// An id that is not held changes nothing; the remaining pieces keep their order.
void EquipProxy::removeEquip(std::uint64_t equipId) {
    const auto found = std::ranges::find(m_equipList, equipId, &DataStruct::Equip::m_equipId);
    if (found != m_equipList.end()) m_equipList.erase(found);
}

int EquipProxy::getRoleEquipCount() const {
    return static_cast<int>(m_equipList.size());
}

DataStruct::Equip* EquipProxy::getEquipVoByIndex(int index) {
    if (index < 0 || index >= getRoleEquipCount()) return nullptr;
    return &m_equipList[static_cast<std::size_t>(index)];
}

DataStruct::Equip* EquipProxy::getEquipVoById(std::uint64_t equipId) {
    const auto found = std::ranges::find(m_equipList, equipId, &DataStruct::Equip::m_equipId);
    return found == m_equipList.end() ? nullptr : &*found;
}

void EquipProxy::resetEquipSelected() {
    for (auto& equip : m_equipList) equip.m_isSelected = false;
}

const EquipBaseItem* EquipProxy::getEquipPoById(int baseId) const {
    return ItemManager::getInstance()->getItem<EquipBaseItem>(Item::IT_equipbase, baseId);
}

const EquipStrengthItem* EquipProxy::getEquipStrengthPoBylevel(int level) const {
    return ItemManager::getInstance()->getItem<EquipStrengthItem>(Item::IT_equipstrength, level);
}

std::vector<DataStruct::Equip*> EquipProxy::getEquipVoVectByPart(int part) {
    std::vector<DataStruct::Equip*> pieces;
    for (auto& equip : m_equipList) {
        const auto* row = getEquipPoById(static_cast<int>(equip.m_baseId));
        if (row && row->m_Part == part) pieces.push_back(&equip);
    }
    return pieces;
}

DataStruct::Equip* EquipProxy::getOnLoadEquipVoVectByPart(int part) {
    for (auto* equip : getEquipVoVectByPart(part))
        if (equip->m_state == DataStruct::Equip::ES_worn) return equip;
    return nullptr;
}

// With base 50 and two matching rows of value 300, each adds 1.5: the total goes to 1, then to 2,
// where a single truncation at the end would give 3.
int EquipProxy::getEquipPropeAddValue(int base, int attribute) const {
    const auto store = ItemManager::getInstance();
    int total = 0;
    for (const auto& equip : m_equipList) {
        if (equip.m_state != DataStruct::Equip::ES_worn) continue;
        for (const auto attrId : equip.m_attrs) {
            const auto* row = store->getItem<EquipAttrItem>(Item::IT_equipattr, static_cast<int>(attrId));
            if (!row || !counts(row->m_ProType, attribute)) continue;
            // Truncated after every single addition, as the server counts.
            total = static_cast<int>(static_cast<float>(total) +
                                     static_cast<float>(base) * (static_cast<float>(row->m_ProValue) / kBonusScale));
        }
    }
    return total;
}

engine::Color EquipProxy::getColorByEquipQuality(int quality) {
    if (quality <= 1) return {255, 255, 255, 255};
    switch (quality) {
        case 2: return {0, 255, 0, 255};
        case 3: return {90, 202, 255, 255};
        case 4: return {255, 0, 255, 255};
        default: return {255, 127, 0, 255};
    }
}

void EquipProxy::breakEquip(std::uint64_t equipId) {
    MsgProto::MsgC2SReqEquipDecompose request;
    request.set_m_equipid(equipId);
    sendRequest(std::move(request));
}

void EquipProxy::handleMsgS2CAckEquipDecompose(const unsigned char* /*data*/, unsigned short /*length*/) {
    // The answer has no fields; the pieces go with the player update.
    Utils::broadcastLayerMessage(LayerMessage::MT_equip_decomposed);
}
