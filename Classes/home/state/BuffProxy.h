// The player's attribute buffs: per attribute id an amount and a percentage granted by technology, buildings,
// talents, items, VIP and guild. Every number that buffs change is computed through getBuffFixedAttribute. It also
// hands the answers of the two player-information requests to the screen that asked.
#pragma once

#include <functional>
#include <unordered_map>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "home/state/HomeRecords.h"

namespace MsgProto {
class SBufferNodeList;
}

class BuffProxy : public Singleton<BuffProxy> {
public:
    // The attribute ids (EAttrTypeDef) that rules name.
    enum Attribute : int {
        A_move_speed = 6,
        A_weight_max = 7,
        A_get_food_perh = 101,
        A_get_crystal_perh = 103,
        A_product_food_perh = 104,
        A_product_crystal_perh = 106,
        A_storage_crystal_max = 109,
        A_protect_food_max = 110,
        A_protect_crystal_max = 112,
        A_army_max = 115,
        A_army_soldier_max = 116,
        A_soldier_train_speed = 119,
        A_soldier_train_num = 143,
        A_collect_speed_all = 168,
        A_product_speed_all = 169,
        A_protect_storage_max_all = 171,
    };
    // Percentages are in these units.
    static constexpr float kPercentUnit = 10000.0F;

    // The attribute sheet of another player (figures by CityAllNumDef.NumDef) and a player's short profile.
    using AttributeSheetListener = std::function<void(const DataStruct::BriefAttributeInfo&,
                                                      const std::unordered_map<int, DataStruct::AttributeInfo>&)>;
    using ProfileListener = std::function<void(const DataStruct::BriefAttributeInfo&)>;

    ~BuffProxy() override = default;

    // The buff of an attribute; null when it has none.
    const DataStruct::BuffValue* getBuffVoByType(int attribute) const;
    // Whether only the percentage counts in percent-only evaluation: 104-109 and 169.
    static bool isJustUsePer(int attribute);
    // Adds the common buff of the attribute's group (168 for 101-103, 169 for 104-106, 171 for 110-112).
    void getCommonBuffAttribute(int attribute, float& fixed, float& percent, bool percentOnly) const;
    // (base + fixed) * (1 + percent / 10000).
    float getBuffFixedAttribute(float base, int attribute, bool withCommon, bool percentOnly) const;
    // The amount the buffs add, as the building information shows it.
    int getAllBuffValueByType(int base, int attribute, bool flag) const;

    // Replaces the table from the login answer; the first node of an id wins. Drops both listeners.
    void initalizeBuffer(const MsgProto::SBufferNodeList& list);
    // Empties the table and drops both listeners.
    void clear();

    // Screens set these before sending their request; an answer without a listener is dropped.
    void setAttributeSheetListener(AttributeSheetListener listener) { m_attributeSheetListener = std::move(listener); }
    void setProfileListener(ProfileListener listener) { m_profileListener = std::move(listener); }

    // Message 2002: overwrites or adds buffs; a change of the march count is broadcast.
    void handleMsgS2CUpdateBuffer(const unsigned char* body, unsigned short length);
    // Message 2004: another player's attribute sheet.
    void handleMsgS2CAckAttrInfo(const unsigned char* body, unsigned short length);
    // Message 2006: a player's short profile.
    void handleMsgS2CAckRoleMiniInfo(const unsigned char* body, unsigned short length);

    std::unordered_map<int, DataStruct::BuffValue> m_buffs;
    AttributeSheetListener m_attributeSheetListener;
    ProfileListener m_profileListener;
    LoginResetEntry m_loginReset{LoginResetStep::buffs, [this] { clear(); }};
};
