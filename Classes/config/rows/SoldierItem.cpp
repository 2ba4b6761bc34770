/*
 * Holds one soldier level copied from its table record and answers questions about it. The
 * constructor moves the record's values into plain fields, and the member methods then work from
 * those: the class from m_SoldierType, the skills from three slot fields. The four picture getters
 * go from m_PicID through ItemManager to a picture row on each call. The static methods need no
 * row and keep the fixed grouping of subclasses into classes, their names and their training
 * icons.
 */
#include "config/rows/SoldierItem.h"

#include "Protocol/tables/soldier.pb.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/ResPathItem.h"

// The name is copied and each number is converted to int, so the finished item does not refer to
// the record and may outlive it.
SoldierItem::SoldierItem(const TableProto::soldier& record)
    : m_SoldierName(record.m_soldiername()),
      m_SoldierType(static_cast<int>(record.m_soldiertype())),
      m_Level(static_cast<int>(record.m_level())),
      m_train_lv(static_cast<int>(record.m_train_lv())),
      m_BuildSpeed(static_cast<int>(record.m_buildspeed())),
      m_RemedySpeed(static_cast<int>(record.m_remedyspeed())),
      m_ReviveSpeed(static_cast<int>(record.m_revivespeed())),
      m_SoldierSpeed(static_cast<int>(record.m_soldierspeed())),
      m_SoldierLoad(static_cast<int>(record.m_soldierload())),
      m_Food(static_cast<int>(record.m_food())),
      m_Iron(static_cast<int>(record.m_iron())),
      m_Crystal(static_cast<int>(record.m_crystal())),
      m_SoldierGroup(static_cast<int>(record.m_soldiergroup())),
      m_AttackPower(static_cast<int>(record.m_attackpower())),
      m_Attack(static_cast<int>(record.m_attack())),
      m_Def(static_cast<int>(record.m_def())),
      m_Hp(static_cast<int>(record.m_hp())),
      m_AttackCD(static_cast<int>(record.m_attackcd())),
      m_AttackLen(static_cast<int>(record.m_attacklen())),
      m_InitialCD(static_cast<int>(record.m_initialcd())),
      m_SoldierSkill1(static_cast<int>(record.m_soldierskill1())),
      m_SoldierSkill2(static_cast<int>(record.m_soldierskill2())),
      m_SoldierSkill3(static_cast<int>(record.m_soldierskill3())),
      m_PicID(static_cast<int>(record.m_picid())) {
    // m_id is inherited from Item, and a base class member cannot stand in the initialiser list,
    // so it is assigned in the body.
    m_id = static_cast<int>(record.m_soldierid());
}

// Pairs of subclasses map to one class, and the last two pairs are crossed: 14 and 15 give class
// 6, while 16 and 17 give class 5. m_SoldierType is a plain int taken from the table unchecked, so
// the default also catches values outside the enum.
SoldierItem::SoldierClass SoldierItem::getClass() const {
    switch (m_SoldierType) {
        case SS_1:
        case SS_2: return SC_1;
        case SS_3:
        case SS_4: return SC_2;
        case SS_5:
        case SS_6: return SC_3;
        case SS_7:
        case SS_8: return SC_4;
        case SS_14:
        case SS_15: return SC_6;
        case SS_16:
        case SS_17: return SC_5;
        default: return SC_none;
    }
}

// The text is looked up anew on each call and not kept here. A caller that shows classes 5 or 6
// has to cope with an empty name.
std::string SoldierItem::getClassName(const SoldierClass& soldierClass) {
    switch (soldierClass) {
        case SC_1: return Localization::getInstance()->getLocalization("race1.army");
        case SC_2: return Localization::getInstance()->getLocalization("race2.army");
        case SC_3: return Localization::getInstance()->getLocalization("race3.army");
        case SC_4: return Localization::getInstance()->getLocalization("race4.army");
        default: return {};
    }
}

// The reverse of getClass: a subclass moved to another class must be changed in both switches. The
// order within a pair matters, and class 2 lists subclass 4 before 3.
std::vector<SoldierItem::SoldierSubclass> SoldierItem::getClassifiedByClass(SoldierClass soldierClass) {
    switch (soldierClass) {
        case SC_1: return {SS_1, SS_2};
        case SC_2: return {SS_4, SS_3};
        case SC_3: return {SS_5, SS_6};
        case SC_4: return {SS_7, SS_8};
        case SC_5: return {SS_16, SS_17};
        case SC_6: return {SS_14, SS_15};
        default: return {};
    }
}

// Icons 3000 and 4000 are swapped against the subclass numbers: subclass 4 has 3000 and subclass 3
// has 4000. With the order from getClassifiedByClass, class 2 therefore still shows 3000 first,
// then 4000.
std::string SoldierItem::getIconPath(SoldierSubclass subclass) {
    switch (subclass) {
        case SS_1: return std::string(Res::icon_train_1000);
        case SS_2: return std::string(Res::icon_train_2000);
        case SS_3: return std::string(Res::icon_train_4000);
        case SS_4: return std::string(Res::icon_train_3000);
        case SS_5: return std::string(Res::icon_train_5000);
        case SS_6: return std::string(Res::icon_train_6000);
        case SS_7: return std::string(Res::icon_train_7000);
        case SS_8: return std::string(Res::icon_train_8000);
        default: return {};
    }
}

// Slots count from 1, not 0. A result of 0 may mean an empty slot or a slot number out of range.
int SoldierItem::getSkillId(const int& slot) const {
    switch (slot) {
        case 1: return m_SoldierSkill1;
        case 2: return m_SoldierSkill2;
        case 3: return m_SoldierSkill3;
        default: return 0;
    }
}

namespace {
// Shared lookup of the picture getters below. The result is null when no row matches, so each of
// them tests it before reading a field.
const ResPathItem* pictureOf(int picId) {
    return ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, picId);
}
}  // namespace

std::string SoldierItem::getClassIcon() const {
    const auto* picture = pictureOf(m_PicID);
    return picture ? picture->m_Class : std::string();
}

std::string SoldierItem::getSubclassIcon() const {
    const auto* picture = pictureOf(m_PicID);
    return picture ? picture->m_Subclass : std::string();
}

std::string SoldierItem::getHeadIcon() const {
    const auto* picture = pictureOf(m_PicID);
    return picture ? picture->m_Icon : std::string();
}

std::string SoldierItem::getImgIcon() const {
    const auto* picture = pictureOf(m_PicID);
    return picture ? picture->m_Image : std::string();
}
