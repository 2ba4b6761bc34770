/*
 * Copies one allianccontribution record into a row.
 */
#include "config/rows/CAllianceContributionItem.h"

#include "Protocol/tables/allianccontribution.pb.h"

// The row's id is the record's m_time, which no other member keeps. The amounts are narrowed to
// int, so a value beyond its range would not survive the copy.
CAllianceContributionItem::CAllianceContributionItem(const TableProto::allianccontribution& record)
    : m_Food(static_cast<int>(record.m_food())),
      m_Iron(static_cast<int>(record.m_iron())),
      m_Crystal(static_cast<int>(record.m_crystal())),
      m_Diamond(static_cast<int>(record.m_diamond())),
      m_Contribution(static_cast<int>(record.m_contribution())),
      m_Score(static_cast<int>(record.m_score())),
      m_Exp(static_cast<int>(record.m_exp())),
      m_Addtimes(static_cast<int>(record.m_addtimes())) {
    m_id = static_cast<int>(record.m_time());
}
