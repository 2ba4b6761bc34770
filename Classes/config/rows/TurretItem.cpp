/*
 * Copies one tower record into plain fields. The item's id comes from turretid, while m_GID is a
 * separate number that must not be taken for it.
 */
#include "config/rows/TurretItem.h"

#include "Protocol/tables/turret.pb.h"

TurretItem::TurretItem(const TableProto::turret& record)
    : m_GID(static_cast<int>(record.m_gid())),
      m_Bullet(static_cast<int>(record.m_bullet())),
      m_TurretName(record.m_turretname()),
      m_Icon(static_cast<int>(record.m_icon())),
      m_Power(static_cast<int>(record.m_power())),
      m_PosX(static_cast<int>(record.m_posx())),
      m_PosY(static_cast<int>(record.m_posy())) {
    m_id = static_cast<int>(record.m_turretid());
}
