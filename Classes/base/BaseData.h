// The common base of the client's copies of server data, so that records of several kinds can travel together.
#pragma once

namespace DataStruct {

struct BaseData {
    virtual ~BaseData() = default;

    // The kind of world-map element the record stands for: 1 city, 2 mine, 3 tower, 4 boss, 7 NPC, 8 king castle,
    // 9 guild building, 10 planet; 0 for a record that is no map element. Set by each record's constructor.
    int dataType = 0;
};

}  // namespace DataStruct
