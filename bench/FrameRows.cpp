#include "FrameRows.h"

#include <GLES2/gl2.h>
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/resources.pb.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "GlFrame.h"
#include "LaunchRow.h"
#include "base/ResourceNames.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ZoomScrollView.h"
#include "player/state/RoleProxy.h"
#include "server/Commanders.h"
#include "server/SampleTables.h"
#include "server/WorldModel.h"
#include "world/screens/BigMapLayer.h"
#include "world/state/BigMapProxy.h"

namespace bench {
namespace {

constexpr int kSamples = 101;
// The client's frames are stepped by the normal frame time, with no wait between them.
constexpr float kFrameSeconds = 1.f / 60;
constexpr double kHomeTarget = 1.15;
constexpr double kWorldTarget = 1.25;
constexpr double kWorldDrawCallTarget = 100;
constexpr int kElements = 200;
constexpr int kMarches = 50;
constexpr int kFingerId = 0;
// The most frames for the curtain between the home base and the world map, and for the map to draw what it was
// handed (it draws a few elements a frame).
constexpr std::uint64_t kMostWaitFrames = 600;
// Frames for the window asked for at the new zoom to be answered, for the pop-ins of new elements to end, and for
// the home base's opening effects when the client goes back to it.
constexpr std::uint64_t kAnswerFrames = 60;
constexpr std::uint64_t kPopInFrames = 60;
constexpr std::uint64_t kSettleFrames = 120;
// The elements stand on a grid of this many tiles; none is wider than two.
constexpr int kGridStep = 3;
constexpr std::uint32_t kCitySize = 2;
constexpr std::uint32_t kCityLevels = 5;
// Ids far above the local server's own.
constexpr std::uint32_t kFirstCityId = 700000;
constexpr std::uint32_t kFirstMineId = 800000;
constexpr std::uint32_t kFirstArmyId = 900000;
// The marches set out this long ago and arrive this much later.
constexpr std::uint32_t kMarchSecondsBehind = 60;
constexpr std::uint32_t kMarchSecondsLeft = 1800;
// The drag: the finger goes this far a frame, and turns after this many frames, so that it stays over the window
// it was handed.
constexpr float kDragStep = 6;
constexpr int kDragTurn = 12;
// Moves before the timed frames, past the scroll view's threshold.
constexpr int kDragStartMoves = 4;
constexpr double kMilliseconds = 1000;
// The version notices stack at most this many pages; each closes within this many frames.
constexpr int kNoticePages = 10;
constexpr std::uint64_t kNoticeFrames = 30;

engine::Director& director() {
    return engine::Director::get();
}

bool shows(std::string_view name) {
    const engine::Scene* scene = director().getRunningScene();
    return scene && showsNamed(*scene, name);
}

// A finger down and up on the shown node of that name (in `within`, when given), through the same dispatcher as
// the window's mouse.
bool tapNamed(std::string_view name, std::string_view within = {}) {
    engine::Scene* scene = director().getRunningScene();
    const engine::Node* root = scene && !within.empty() ? scene->findDescendant(within) : scene;
    const engine::Node* node = root ? root->findDescendant(name) : nullptr;
    if (!node || !node->isVisible()) return false;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = director().getTouchDispatcher();
    touches.touchBegan(kFingerId, centre);
    director().runLoop(1);
    touches.touchEnded(kFingerId, centre);
    return true;
}

// Runs the client's frames at its normal rate until `done`; false when that takes more than `most` frames.
bool runUntil(const std::function<bool()>& done, std::uint64_t most) {
    for (std::uint64_t frame = 0; frame < most; ++frame) {
        if (done()) return true;
        director().runLoop(1);
    }
    return done();
}

void swapWindow() {
    SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * kMilliseconds);
    return text;
}

// The client's frame with `beforeFrame` in it, against the replay of the frame recorded now, in pairs of turning
// order. Both sides are timed on the wall clock: the GL driver draws on threads of its own, and `glFinish` waits for
// them. Not measured when the replay does not draw what the client drew.
Row timedAgainstReplay(std::string what, double target, std::string_view context, GlFrame& bare,
                       const std::function<void()>& beforeFrame) {
    engine::Renderer* renderer = director().getRenderer();
    if (!renderer) return {std::move(what), 0, target, "x", "the client has no window", false};
    std::optional<engine::Image> frame;
    bare.record(*renderer, [&frame] { frame = director().readFrame(); });
    if (!frame) return {std::move(what), 0, target, "x", "the client's frame could not be read", false};
    if (const auto why = bare.differsFrom(*frame)) return {std::move(what), 0, target, "x", *why, false};
    const Comparison sides = compareCasesInTurn(kSamples, {[&beforeFrame] {
                                                    beforeFrame();
                                                    director().stepFrame(kFrameSeconds);
                                                    glFinish();
                                                }},
                                                {[&bare] {
                                                    bare.replay();
                                                    swapWindow();
                                                    glFinish();
                                                }},
                                                wallSeconds);
    const std::string detail = "(" + std::string(context) + ": the client's frame " + milliseconds(sides.first) +
                               " against " + milliseconds(sides.second) + " for its " +
                               std::to_string(bare.batchCount()) + " batches in bare GL)";
    return {std::move(what), sides.ratio, target, "x", detail};
}

// ---- The world map's contents ----

// The resource rows of the four kinds of mine, each kind's richest.
std::vector<const TableProto::resources*> mineRows(const sample::SampleTables& tables) {
    std::vector<const TableProto::resources*> rows;
    for (std::uint32_t kind = 1; kind <= 4; ++kind) {
        const TableProto::resources* best = nullptr;
        for (const auto& row : tables.resources().m_datas()) {
            if (row.m_restype() == kind && (!best || row.m_level() > best->m_level())) best = &row;
        }
        if (best) rows.push_back(best);
    }
    return rows;
}

bool anyStoredMeets(const engine::Rect& tiles) {
    for (const auto& [key, rect] : BigMapProxy::getInstance()->rects()) {
        const bool apart =
            rect.origin.x >= tiles.origin.x + tiles.size.width || tiles.origin.x >= rect.origin.x + rect.size.width ||
            rect.origin.y >= tiles.origin.y + tiles.size.height || tiles.origin.y >= rect.origin.y + rect.size.height;
        if (!apart) return true;
    }
    return false;
}

// What the server would answer for the window: cities of the other commanders and mines of every kind on the free
// tiles of a grid over it, and marches between them.
MsgProto::MsgS2CAckDstView crowdedWindow(const engine::Rect& window, const sample::SampleTables& tables) {
    MsgProto::MsgS2CAckDstView answer;
    const auto mines = mineRows(tables);
    const std::uint32_t commanders[] = {sample::Commanders::kEnemyRoleId, sample::Commanders::kMemberRoleId,
                                        sample::Commanders::kLoneRoleId};
    std::vector<MsgProto::WorldView> placed;
    const int left = static_cast<int>(window.origin.x);
    const int top = static_cast<int>(window.origin.y);
    const int width = static_cast<int>(window.size.width);
    const int height = static_cast<int>(window.size.height);
    std::vector<engine::Vec2> free;
    for (int y = top + 1; y + static_cast<int>(kCitySize) <= top + height; y += kGridStep) {
        for (int x = left + 1; x + static_cast<int>(kCitySize) <= left + width; x += kGridStep) {
            if (!anyStoredMeets({static_cast<float>(x), static_cast<float>(y), kCitySize, kCitySize})) {
                free.emplace_back(x, y);
            }
        }
    }
    // Spread over the whole grid when it holds more places than elements.
    const std::size_t count = std::min<std::size_t>(kElements, free.size());
    for (std::size_t index = 0; index < count; ++index) {
        const engine::Vec2 tile = free[index * free.size() / count];
        const auto x = static_cast<std::uint32_t>(tile.x);
        const auto y = static_cast<std::uint32_t>(tile.y);
        const auto number = static_cast<std::uint32_t>(index);
        if (index % 2 == 0 || mines.empty()) {
            const sample::Commander& owner = *sample::Commanders::find(commanders[number % std::size(commanders)]);
            auto& city = *answer.add_m_citys();
            *city.mutable_m_pos() = sample::squareView(x, y, kCitySize);
            city.set_m_ucityid(kFirstCityId + number);
            city.set_m_uroleid(owner.roleId);
            const std::uint32_t level = 1 + number % kCityLevels;
            city.set_m_utableid(level);
            city.set_m_slevel(level);
            city.set_m_strname("Outpost " + std::to_string(number));
            city.set_m_owner(owner.guildId == sample::Commanders::kOwnGuildId ? MsgProto::E_guild_mem
                                                                              : MsgProto::E_enermy);
            city.set_m_gid(owner.guildId);
            city.set_m_guild_short_name(owner.guildShortName);
            city.set_m_headicon(owner.avatar);
            placed.push_back(city.m_pos());
        } else {
            const TableProto::resources& row = *mines[number % mines.size()];
            auto& mine = *answer.add_m_mines();
            *mine.mutable_m_pos() = sample::squareView(x, y, std::clamp(row.m_size(), 1u, kCitySize));
            mine.set_m_etype(MsgProto::WorldMine::E_Free);
            mine.set_m_umineid(kFirstMineId + number);
            mine.set_m_utableid(row.m_resid());
            mine.set_m_hp(row.m_defhp());
            mine.set_m_owner(MsgProto::E_None);
            placed.push_back(mine.m_pos());
        }
    }

    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    for (int index = 0; index < kMarches && placed.size() > 1; ++index) {
        const auto number = static_cast<std::uint32_t>(index);
        const MsgProto::WorldView& from = placed[(number * 7) % placed.size()];
        const MsgProto::WorldView& to = placed[(number * 7 + placed.size() / 2) % placed.size()];
        const sample::Commander& owner = *sample::Commanders::find(commanders[number % std::size(commanders)]);
        auto& army = *answer.add_m_armys();
        army.set_m_uarmyid(kFirstArmyId + number);
        army.set_m_uroleid(owner.roleId);
        army.set_m_estate(MsgProto::WorldArmy::E_MoveTo);
        *army.mutable_m_view_from() = from;
        *army.mutable_m_view_to() = to;
        army.set_m_owner(owner.guildId == sample::Commanders::kOwnGuildId ? MsgProto::E_guild_mem : MsgProto::E_enermy);
        const double length = std::hypot(static_cast<double>(to.m_pos_from().m_x()) - from.m_pos_from().m_x(),
                                         static_cast<double>(to.m_pos_from().m_y()) - from.m_pos_from().m_y());
        const std::uint32_t total = kMarchSecondsBehind + kMarchSecondsLeft;
        army.set_m_umovespeed(static_cast<std::uint32_t>(std::lround(length * 3600 / total)));
        auto& time = *army.mutable_m_time();
        time.set_m_srctime(now - kMarchSecondsBehind);
        time.set_m_dsttime(now + kMarchSecondsLeft);
        time.set_m_sumsecond(total);
        time.set_m_leftsecond(kMarchSecondsLeft);
    }
    return answer;
}

BigMapLayer* shownWorldMap() {
    engine::Scene* scene = director().getRunningScene();
    auto* map = scene ? scene->findDescendantAs<BigMapLayer>(BigMapLayer::getKey()) : nullptr;
    return map && map->isVisible() && map->isMapReady() ? map : nullptr;
}

// ---- The rows ----

void measureHomeBase(std::vector<Row>& rows) {
    const char* const kWhat = "a home-base frame with the HUD against replaying its batches with bare GL calls";
    if (!shows(Res::path_CastleLayer) || !shows(Res::path_TopAndBottomLayer)) {
        rows.push_back({kWhat, 0, kHomeTarget, "x", "the home base with its HUD is not shown", false});
        return;
    }
    GlFrame bare;
    rows.push_back(timedAgainstReplay(kWhat, kHomeTarget, "the home base", bare, [] {}));
}

void measureWorldMap(std::vector<Row>& rows) {
    const char* const kWhat = "a world-map frame at least zoom, 200 elements, 50 marches, dragging, against bare GL";
    const char* const kCallsWhat = "draw calls in the world-map frame";
    const auto notMeasured = [&rows, kWhat, kCallsWhat](const std::string& why) {
        rows.push_back({kWhat, 0, kWorldTarget, "x", why, false});
        rows.push_back({kCallsWhat, 0, kWorldDrawCallTarget, "", why, false});
    };
    sample::SampleTables tables;
    std::string error;
    const std::filesystem::path data = std::filesystem::canonical("/proc/self/exe").parent_path() / "res" / "data";
    if (!tables.load(data, error)) return notMeasured("the tables did not load: " + error);

    // As the player does it: the HUD's world button, and the curtain.
    if (!tapNamed("btn_world")) return notMeasured("the HUD's world button is not shown");
    if (!runUntil([] { return shownWorldMap() != nullptr; }, kMostWaitFrames)) {
        return notMeasured("the world map was not shown");
    }
    BigMapLayer* map = shownWorldMap();
    if (!map->getScrollView()) return notMeasured("the world map has no view");
    map->getScrollView()->setZoomScale(BigMapLayer::kMinZoom);
    director().runLoop(kAnswerFrames);

    deliverToClient(crowdedWindow(map->getMapCurrentRect(), tables), MsgProto::MSG_MsgS2CAckDstView);
    runUntil([map] { return map->getRefreshQueue().empty() && map->getCampaignQueue().empty(); }, kMostWaitFrames);
    director().runLoop(kPopInFrames);
    const auto& proxy = *BigMapProxy::getInstance();
    if (proxy.elements().size() < kElements || proxy.campaigns().size() < kMarches) {
        return notMeasured("the map took " + std::to_string(proxy.elements().size()) + " elements and " +
                           std::to_string(proxy.campaigns().size()) + " marches");
    }
    const std::string contents = std::to_string(proxy.elements().size()) + " elements and " +
                                 std::to_string(proxy.campaigns().size()) + " marches on the map";

    // The finger goes down in the middle of the map and keeps moving to and fro.
    engine::ZoomScrollView& view = *map->getScrollView();
    const engine::Size viewSize = view.getViewSize();
    engine::Vec2 finger = view.convertToWorldSpace({viewSize.width / 2, viewSize.height / 2});
    auto& touches = director().getTouchDispatcher();
    int moves = 0;
    const auto moveFinger = [&] {
        const float direction = (moves / kDragTurn) % 2 == 0 ? 1.f : -1.f;
        finger = finger + engine::Vec2(kDragStep * direction, kDragStep * direction / 2);
        touches.touchMoved(kFingerId, finger);
        ++moves;
    };
    touches.touchBegan(kFingerId, finger);
    director().runLoop(1);
    const engine::Vec2 before = view.getContainer()->getPosition();
    for (int move = 0; move < kDragStartMoves; ++move) {
        moveFinger();
        director().runLoop(1);
    }
    if (view.getContainer()->getPosition() == before) {
        touches.touchEnded(kFingerId, finger);
        return notMeasured("the finger did not move the map");
    }

    // Each timed frame follows the finger's next move; the frame before it is the one whose draw calls count.
    int drawCalls = 0;
    int framesMoved = 0;
    engine::Vec2 last = view.getContainer()->getPosition();
    const auto countFrame = [&] {
        if (const engine::Renderer* renderer = director().getRenderer()) {
            drawCalls = std::max(drawCalls, renderer->getDrawCalls());
        }
        const engine::Vec2 now = view.getContainer()->getPosition();
        framesMoved += now == last ? 0 : 1;
        last = now;
    };
    GlFrame bare;
    const std::string zoom = std::to_string(view.getZoomScale()).substr(0, 4);
    rows.push_back(
        timedAgainstReplay(kWhat, kWorldTarget, "the world map at zoom " + zoom + ", " + contents, bare, [&] {
            countFrame();
            moveFinger();
        }));
    countFrame();
    touches.touchEnded(kFingerId, finger);
    // The first count is of the recorded frame, which the finger did not move.
    rows.push_back({kCallsWhat, static_cast<double>(drawCalls), kWorldDrawCallTarget, "",
                    "(the most in " + std::to_string(kSamples) + " frames of the drag, the map moving in " +
                        std::to_string(framesMoved) + " of them, with " + contents + ")"});

    // Back to the home base for the rows after these.
    if (tapNamed("btn_city") && runUntil([] { return shows(Res::path_CastleLayer); }, kMostWaitFrames)) {
        director().runLoop(kSettleFrames);
    }
}

}  // namespace

void measureFrames(std::vector<Row>& rows) {
    // The version notices that come up with the home base are confirmed first, as the player does.
    for (int page = 0; page < kNoticePages && shows(VersionNoticeLayer::getKey()); ++page) {
        tapNamed("btn_confirm", VersionNoticeLayer::getKey());
        director().runLoop(kNoticeFrames);
    }
    measureHomeBase(rows);
    measureWorldMap(rows);
}

}  // namespace bench
