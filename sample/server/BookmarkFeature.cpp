// The player's world-map bookmarks: the whole list (3105 -> 3106), adding one (3101 -> 3103, or the error notice
// of a full list or of a position already marked under that kind) and deleting by position (3102 -> 3104). The
// list lives with the world, so it outlasts a reconnection. A bookmark keeps its tile, its kind and its comment
// cut to what the client's comment field takes, so that a full list still fits one frame.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "server/Features.h"
#include "server/SampleServer.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

constexpr const char* kLimitKey = "MAX_PLAYER_FAVORITES_SIZE";
// The limit when the constants table does not give it.
constexpr std::uint32_t kDefaultLimit = 100;
constexpr std::uint32_t kListFull = 139;
constexpr std::uint32_t kPositionMarked = 140;

// A bookmark's comment is at most this many characters, as the client's field takes; a character is at most four
// bytes.
constexpr std::size_t kCommentCharacters = 24;
constexpr std::size_t kCommentBytes = kCommentCharacters * 4;

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool samePosition(const MsgProto::WorldPos& a, const MsgProto::WorldPos& b) {
    return a.m_x() == b.m_x() && a.m_y() == b.m_y();
}

}  // namespace

std::string Bookmarks::comment(const std::string& text) {
    std::size_t end = 0;
    std::size_t characters = 0;
    while (end < text.size() && end < kCommentBytes) {
        if (!isContinuation(text[end]) && ++characters > kCommentCharacters) break;
        ++end;
    }
    // Cut at a character's end, not inside one.
    if (end < text.size()) {
        while (end > 0 && isContinuation(text[end])) --end;
    }
    return text.substr(0, end);
}

MsgProto::Favorite Bookmarks::kept(const MsgProto::Favorite& asked) {
    MsgProto::Favorite mark;
    mark.mutable_m_pos()->set_m_x(asked.m_pos().m_x());
    mark.mutable_m_pos()->set_m_y(asked.m_pos().m_y());
    mark.set_m_efavoritetype(asked.m_efavoritetype());
    mark.set_m_comment(comment(asked.m_comment()));
    return mark;
}

Bookmarks::Added Bookmarks::add(std::vector<MsgProto::Favorite>& list, const MsgProto::Favorite& mark,
                                std::uint32_t limit) {
    if (list.size() >= limit) return Added::full;
    const bool marked = std::any_of(list.begin(), list.end(), [&mark](const MsgProto::Favorite& held) {
        return held.m_efavoritetype() == mark.m_efavoritetype() && samePosition(held.m_pos(), mark.m_pos());
    });
    if (marked) return Added::alreadyMarked;
    list.push_back(mark);
    return Added::added;
}

std::vector<MsgProto::WorldPos> Bookmarks::remove(std::vector<MsgProto::Favorite>& list,
                                                  const std::vector<MsgProto::WorldPos>& positions) {
    std::vector<MsgProto::WorldPos> removed;
    for (const auto& position : positions) {
        const auto gone = std::remove_if(list.begin(), list.end(), [&position](const MsgProto::Favorite& held) {
            return samePosition(held.m_pos(), position);
        });
        if (gone == list.end()) continue;
        list.erase(gone, list.end());
        removed.push_back(position);
    }
    return removed;
}

void installBookmarks(SampleServer& server) {
    server.onRequest<MsgProto::MsgC2SReqFavorites>([&server](const MsgProto::MsgC2SReqFavorites&) {
        MsgProto::MsgS2CSyncFavorites answer;
        for (const auto& mark : server.state().world->favorites)
            *answer.mutable_m_favorites()->add_m_favorites() = mark;
        server.send(answer);
    });
    server.onRequest<MsgProto::MsgC2SReqAddFavorite>([&server](const MsgProto::MsgC2SReqAddFavorite& request) {
        const auto limit = server.tables().initialValue(kLimitKey, kDefaultLimit);
        const MsgProto::Favorite mark = Bookmarks::kept(request.m_favorite());
        switch (Bookmarks::add(server.state().world->favorites, mark, limit)) {
            case Bookmarks::Added::full: ErrorNotice::send(server, kListFull); return;
            case Bookmarks::Added::alreadyMarked: ErrorNotice::send(server, kPositionMarked); return;
            case Bookmarks::Added::added: break;
        }
        MsgProto::MsgS2CResAddFavorite answer;
        *answer.mutable_m_favorite() = mark;
        server.send(answer);
    });
    server.onRequest<MsgProto::MsgC2SReqDelFavorite>([&server](const MsgProto::MsgC2SReqDelFavorite& request) {
        const std::vector<MsgProto::WorldPos> asked(request.m_pos().begin(), request.m_pos().end());
        MsgProto::MsgS2CResDelFavorite answer;
        for (const auto& position : Bookmarks::remove(server.state().world->favorites, asked)) {
            *answer.add_m_pos() = position;
        }
        server.send(answer);
    });
}

}  // namespace sample
