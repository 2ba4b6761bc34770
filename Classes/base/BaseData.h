// The common base of the client's copies of server records, so that a record can travel as "some record" and be
// told apart by the kind of world element it stands for.
#pragma once

namespace DataStruct {

struct BaseData {
    // The world-map element a record stands for; records that are no map element keep 0. Set by each record's
    // constructor.
    enum DataType : int {
        DT_none = 0,
        DT_city = 1,
        DT_mine = 2,
        DT_tower = 3,
        DT_boss = 4,
        DT_npc = 7,
        DT_king_castle = 8,
        DT_guild_building = 9,
        DT_planet = 10,
    };

    virtual ~BaseData() = default;

    int dataType = DT_none;
};

}  // namespace DataStruct
