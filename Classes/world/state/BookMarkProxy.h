// The player's world-map bookmarks by type, in display order, mirrored from the server's list, add and delete
// answers. The bookmark screens send the add and delete requests themselves.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Geometry.h"
#include "world/state/WorldRecords.h"

class BookMarkProxy : public Singleton<BookMarkProxy> {
public:
    // Asks for the list; sent once the player record has arrived.
    void reqRefreshBookMark();
    void handleMsgS2CRefreshMark(const unsigned char* body, unsigned short length);
    void handleMsgS2CAddBookMark(const unsigned char* body, unsigned short length);
    void handleMsgS2CDelBookMark(const unsigned char* body, unsigned short length);

    // Whether a bookmark of any type has exactly this tile.
    bool doContainPt(const engine::Vec2& tile) const;
    // The type's bookmarks in display order; the records stay the proxy's and live until the next list or delete
    // answer or clear.
    std::vector<DataStruct::BookMark*> getBookMarkVec(int type);
    void clear();

    // Display order: comment ascending (bytewise), then x descending, y descending, type ascending.
    static bool isBefore(const DataStruct::BookMark& a, const DataStruct::BookMark& b);

private:
    std::vector<std::unique_ptr<DataStruct::BookMark>>& listOf(int type);
    void sortList(std::vector<std::unique_ptr<DataStruct::BookMark>>& list);

    std::map<int, std::vector<std::unique_ptr<DataStruct::BookMark>>> m_marks;
    LoginResetEntry m_loginReset{LoginResetStep::bookmarks, [this] { clear(); }};
};
