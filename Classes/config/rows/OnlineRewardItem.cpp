#include "config/rows/OnlineRewardItem.h"

#include "Protocol/tables/onlinereward.pb.h"

OnlineRewardItem::OnlineRewardItem(const TableProto::onlinereward& record)
    : m_time_span(static_cast<int>(record.m_time_span())) {
    m_id = static_cast<int>(record.m_id());
}
