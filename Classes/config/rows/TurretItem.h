// One defence tower of the world map.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class turret;
}

class TurretItem : public Item {
public:
    explicit TurretItem(const TableProto::turret& record);

    int m_GID = 0;
    int m_Bullet = 0;
    std::string m_TurretName;
    int m_Icon = 0;
    int m_Power = 0;
    int m_PosX = 0;
    int m_PosY = 0;
};
