/*
 * Keeps the player's map bookmarks in one sorted list per mark type, as the server reports them. A
 * request asks for the full set, and its answer replaces all the lists; the add and delete answers
 * then change them piecemeal and broadcast a layer message. The proxy owns the records, while
 * readers get bare pointers in list order.
 */
#include "world/state/BookMarkProxy.h"

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>

#include "core/message/LayerMessage.h"
#include "core/message/ParseMessage.h"
#include "core/message/Request.h"
#include "core/util/MapMath.h"
#include "world/state/WorldConverters.h"

namespace {

bool samePlace(const DataStruct::BookMark& mark, const engine::Vec2& tile) {
    return mark.m_pos.x == tile.x && mark.m_pos.y == tile.y;
}

}  // namespace

// Comments ascend but coordinates descend: with equal comments, (5,2), (9,1) and (9,4) come out as
// (9,4), (9,1), (5,2). The type settles what is left.
bool BookMarkProxy::isBefore(const DataStruct::BookMark& a, const DataStruct::BookMark& b) {
    if (a.m_comment != b.m_comment) return a.m_comment < b.m_comment;
    if (a.m_pos.x != b.m_pos.x) return a.m_pos.x > b.m_pos.x;
    if (a.m_pos.y != b.m_pos.y) return a.m_pos.y > b.m_pos.y;
    return a.m_type < b.m_type;
}

// Asking for a type without marks inserts an empty list, so don't call this while walking m_marks.
std::vector<std::unique_ptr<DataStruct::BookMark>>& BookMarkProxy::listOf(int type) {
    return m_marks[type];
}

void BookMarkProxy::sortList(std::vector<std::unique_ptr<DataStruct::BookMark>>& list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return isBefore(*a, *b); });
}

void BookMarkProxy::reqRefreshBookMark() {
    sendRequest(MsgProto::MsgC2SReqFavorites());
}

void BookMarkProxy::handleMsgS2CRefreshMark(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CSyncFavorites>(body, length);
    if (!answer) return;
    // Cleared only after a successful parse, so an unreadable answer leaves the old marks in
    // place.
    clear();
    for (const auto& favorite : answer->m_favorites().m_favorites()) {
        auto mark = std::make_unique<DataStruct::BookMark>();
        Utils::initializeBookMarkInfo(mark.get(), favorite);
        listOf(mark->m_type).push_back(std::move(mark));
    }
    for (auto& [type, list] : m_marks) sortList(list);
}

void BookMarkProxy::handleMsgS2CAddBookMark(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CResAddFavorite>(body, length);
    if (!answer) return;
    auto mark = std::make_unique<DataStruct::BookMark>();
    Utils::initializeBookMarkInfo(mark.get(), answer->m_favorite());
    auto& list = listOf(mark->m_type);
    const auto tile = mark->m_pos;
    // A tile is held once per type: a second mark there is dropped and the first keeps its
    // comment, yet the message still goes out.
    if (std::none_of(list.begin(), list.end(), [&](const auto& one) { return samePlace(*one, tile); })) {
        list.push_back(std::move(mark));
        sortList(list);
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_bookmark_added);
}

void BookMarkProxy::handleMsgS2CDelBookMark(const unsigned char* body, unsigned short length) {
    const auto answer = parseMessage<MsgProto::MsgS2CResDelFavorite>(body, length);
    if (!answer) return;
    for (const auto& pos : answer->m_pos()) {
        const engine::Vec2 tile(Utils::tileOnMap(pos.m_x()), Utils::tileOnMap(pos.m_y()));
        // The answer gives positions without a type, so the tile is looked up in every list and
        // loses at most one mark in each.
        for (auto& [type, list] : m_marks) {
            const auto at =
                std::find_if(list.begin(), list.end(), [&](const auto& one) { return samePlace(*one, tile); });
            if (at != list.end()) list.erase(at);
        }
    }
    Utils::broadcastLayerMessage(LayerMessage::MT_bookmark_deleted);
}

bool BookMarkProxy::doContainPt(const engine::Vec2& tile) const {
    for (const auto& [type, list] : m_marks) {
        if (std::any_of(list.begin(), list.end(), [&](const auto& one) { return samePlace(*one, tile); })) return true;
    }
    return false;
}

// The pointers survive sorting, which moves only the owners, but dangle once their mark is deleted
// or the lists are refreshed or cleared.
std::vector<DataStruct::BookMark*> BookMarkProxy::getBookMarkVec(int type) {
    std::vector<DataStruct::BookMark*> marks;
    for (const auto& one : listOf(type)) marks.push_back(one.get());
    return marks;
}

void BookMarkProxy::clear() {
    m_marks.clear();
}
