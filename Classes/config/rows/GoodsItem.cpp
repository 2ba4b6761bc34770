#include "config/rows/GoodsItem.h"

#include <algorithm>
#include <array>

#include "Protocol/tables/item.pb.h"

namespace {

// Copies two parallel lists up to the end of the shorter one.
template <typename List>
void copyPairs(const List& keys, const List& values, std::vector<int>& keysOut, std::vector<int>& valuesOut) {
    const int count = std::min(keys.size(), values.size());
    keysOut.reserve(count);
    valuesOut.reserve(count);
    for (int i = 0; i < count; ++i) {
        keysOut.push_back(static_cast<int>(keys.Get(i)));
        valuesOut.push_back(static_cast<int>(values.Get(i)));
    }
}

constexpr std::array<engine::Color, 5> kQualityColors = {{
    {210, 210, 210, 255},
    {84, 242, 155, 255},
    {92, 217, 252, 255},
    {255, 120, 246, 255},
    {255, 204, 2, 255},
}};

}  // namespace

GoodsItem::GoodsItem(const TableProto::item& record)
    : m_Name(record.m_name()),
      m_Icon(static_cast<int>(record.m_icon())),
      m_Type(static_cast<int>(record.m_type())),
      m_FunType(static_cast<int>(record.m_funtype())),
      m_FunValue(static_cast<int>(record.m_funvalue())),
      m_Des(record.m_des()),
      m_Level(static_cast<int>(record.m_level())),
      m_Useable(static_cast<int>(record.m_useable())) {
    m_id = static_cast<int>(record.m_itemid());
    copyPairs(record.m_restype(), record.m_resnum(), m_ResType, m_ResNum);
    copyPairs(record.m_boxitems(), record.m_boxitemnum(), m_BoxItems, m_BoxItemNum);
}

engine::Color GoodsItem::getColorByQuality() const {
    if (m_Level < 1 || m_Level > static_cast<int>(kQualityColors.size())) return engine::colors::kWhite;
    return kQualityColors[m_Level - 1];
}
