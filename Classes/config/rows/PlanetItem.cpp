#include "config/rows/PlanetItem.h"

#include "Protocol/tables/planet.pb.h"

PlanetItem::PlanetItem(const TableProto::planet& record)
    : m_name(record.m_name()),
      m_picid(static_cast<int>(record.m_picid())),
      m_type(static_cast<int>(record.m_type())),
      m_size(static_cast<int>(record.m_size())),
      m_civil(static_cast<int>(record.m_civil())),
      m_res(static_cast<int>(record.m_res())),
      m_army(static_cast<int>(record.m_army())),
      m_warwill(static_cast<int>(record.m_warwill())),
      m_trade(static_cast<int>(record.m_trade())),
      m_explortimes(static_cast<int>(record.m_explortimes())),
      m_rewardid(record.m_rewardid().begin(), record.m_rewardid().end()),
      m_rewardcnt(record.m_rewardcnt().begin(), record.m_rewardcnt().end()) {
    m_id = static_cast<int>(record.m_id());
}
