// One kind of goods: anything the player can hold in the bag, buy, win or use.
#pragma once

#include <string>
#include <vector>

#include "config/Item.h"
#include "engine/base/Color.h"

namespace TableProto {
class item;
}

class GoodsItem : public Item {
public:
    // Goods categories (m_Type) that code asks for; the others are data of the table.
    enum GoodsType : int {
        GT_speed_up = 3,
    };

    // Function kinds (m_FunType) that code asks for. City buffs use the kinds of the city-buff table.
    enum GoodsFunType : int {
        GFT_speed_up_any = 2,  // serves every timer
        GFT_speed_up_building = 3,
        GFT_speed_up_research = 4,
        GFT_speed_up_training = 5,
        GFT_speed_up_healing = 6,
        GFT_speed_up_revival = 7,
    };

    explicit GoodsItem(const TableProto::item& record);

    // The name colour of the goods' quality (m_Level 1 to 5); white for any other.
    engine::Color getColorByQuality() const;

    std::string m_Name;
    int m_Icon = 0;
    int m_Type = 0;
    int m_FunType = 0;
    int m_FunValue = 0;
    // Resources given on use, and their amounts: always of equal length (the record's longer list is cut).
    std::vector<int> m_ResType;
    std::vector<int> m_ResNum;
    // Goods inside a box or pack, and their counts: always of equal length.
    std::vector<int> m_BoxItems;
    std::vector<int> m_BoxItemNum;
    std::string m_Des;
    // Quality, 1 to 5.
    int m_Level = 0;
    int m_Useable = 0;
};
