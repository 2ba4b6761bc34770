// One level of one soldier kind, with the fixed grouping of soldier kinds into classes.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"

namespace TableProto {
class soldier;
}

class SoldierItem : public Item {
public:
    // The values of m_SoldierType; all rows of one subclass are that soldier's levels.
    enum SoldierSubclass : int {
        SS_none = 0,
        SS_1 = 1,
        SS_2,
        SS_3,
        SS_4,
        SS_5,
        SS_6,
        SS_7,
        SS_8,
        SS_9,
        SS_10,
        SS_11,
        SS_12,
        SS_13,
        SS_14,
        SS_15,
        SS_16,
        SS_17,
    };

    // The soldier classes; subclasses 9 to 13 belong to none.
    enum SoldierClass : int {
        SC_none = 0,
        SC_1 = 1,
        SC_2,
        SC_3,
        SC_4,
        SC_5,
        SC_6,
    };

    explicit SoldierItem(const TableProto::soldier& record);

    SoldierClass getClass() const;
    // The text of the class's name; empty for classes other than 1 to 4.
    static std::string getClassName(const SoldierClass& soldierClass);
    // The two subclasses of a class, in the order the training screen shows them; empty for no class.
    static std::vector<SoldierSubclass> getClassifiedByClass(SoldierClass soldierClass);
    // The training icon of subclasses 1 to 8; empty for any other.
    static std::string getIconPath(SoldierSubclass subclass);
    // The skill of slot 1, 2 or 3; 0 for any other slot.
    int getSkillId(const int& slot) const;

    // The images of the soldier's picture row (m_PicID in table 15); empty when there is no such row.
    std::string getClassIcon() const;
    std::string getSubclassIcon() const;
    std::string getHeadIcon() const;
    std::string getImgIcon() const;

    std::string m_SoldierName;
    int m_SoldierType = 0;
    int m_Level = 0;
    // Compared with a training building's unlock level.
    int m_train_lv = 0;
    // Seconds to train, heal and revive one soldier.
    int m_BuildSpeed = 0;
    int m_RemedySpeed = 0;
    int m_ReviveSpeed = 0;
    int m_SoldierSpeed = 0;
    int m_SoldierLoad = 0;
    // The price of one soldier.
    int m_Food = 0;
    int m_Iron = 0;
    int m_Crystal = 0;
    int m_SoldierGroup = 0;
    // Power of one soldier, in thousandths.
    int m_AttackPower = 0;
    int m_Attack = 0;
    int m_Def = 0;
    int m_Hp = 0;
    int m_AttackCD = 0;
    int m_AttackLen = 0;
    int m_InitialCD = 0;
    // Rows of the soldier-skill table; 0 for none.
    int m_SoldierSkill1 = 0;
    int m_SoldierSkill2 = 0;
    int m_SoldierSkill3 = 0;
    int m_PicID = 0;
};
