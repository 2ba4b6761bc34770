// One mother ship, the carrier of marches: its texts, its assembly pieces and its pictures.
#pragma once

#include <string>

#include "config/Item.h"

namespace TableProto {
class aircraft;
}

class MotherShipItem : public Item {
public:
    explicit MotherShipItem(const TableProto::aircraft& record);

    std::string m_Name;  // text key
    int m_Quality = 0;
    bool m_IsGive = false;  // owned by every player from the start; the first such row is the default ship
    std::string m_Des;      // text key
    int m_AttackPower = 0;
    int m_Piece_id = 0;      // goods row of the assembly pieces; 0 when the ship has none
    int m_Piece_count = 0;   // pieces that assembling uses
    int m_PicID = 0;         // picture row of the ship's image
    std::string m_WorldImg;  // base name of the ship's skeleton files on a march line
};
