// The gallery's sample of the world map: the screen opened over the real tile map round the own city at (600, 600),
// then a window answer of its neighbourhood (cities, mines, a tower and a planet) handed to the
// world-map model and drawn by the screen's own frame steps.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>

#include <string>

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/data/FromTypes.h"
#include "core/message/SceneTransfer.h"
#include "journeys/GallerySamples.h"
#include "player/state/CastleInfo.h"
#include "player/state/RoleProxy.h"
#include "world/screens/BigMapLayer.h"
#include "world/state/BigMapProxy.h"

namespace {

// The castle rectangle and the map's opening target both use this tile. The window answer below
// repeats 600, 600 as literals for the own city, so a move has to change both.
const engine::Vec2 kOwnCity{600, 600};

// Both corners are inclusive, hence the minus one: size 2 at 600 covers 600 to 601, and size 1
// makes the two corners equal. The size must be at least 1.
void setView(MsgProto::WorldView* view, std::uint32_t x, std::uint32_t y, std::uint32_t size) {
    view->mutable_m_pos_from()->set_m_x(x);
    view->mutable_m_pos_from()->set_m_y(y);
    view->mutable_m_pos_to()->set_m_x(x + size - 1);
    view->mutable_m_pos_to()->set_m_y(y + size - 1);
}

// A city covers 2 by 2 tiles. Its role id is derived from the city id, so 9601 belongs to role
// 9701.
MsgProto::WorldCity city(std::uint32_t x, std::uint32_t y, std::uint32_t id, const char* name,
                         MsgProto::EResOwner owner, std::uint32_t level) {
    MsgProto::WorldCity one;
    setView(one.mutable_m_pos(), x, y, 2);
    one.set_m_ucityid(id);
    one.set_m_uroleid(id + 100);
    one.set_m_strname(name);
    one.set_m_owner(owner);
    one.set_m_slevel(level);
    // The level doubles as the table row, so a level 5 city uses row 5.
    one.set_m_utableid(level);
    return one;
}

// The answer is serialized and handed to the model's own message handler, so the elements enter by
// the same parsing as a received message. The footprints are chosen so that none overlap.
void seedNeighbourhood() {
    MsgProto::MsgS2CAckDstView answer;
    *answer.add_m_citys() = city(600, 600, 9601, "Commander Vega", MsgProto::E_self, 5);
    *answer.add_m_citys() = city(598, 597, 9602, "Nova Reyes", MsgProto::E_enermy, 4);
    *answer.add_m_citys() = city(604, 603, 9603, "Ilse Moran", MsgProto::E_guild_mem, 3);
    // Each entry is table row, x, y. The ids are counted up before use, so the mines get 1, 2 and
    // 3.
    const std::uint32_t mines[][3] = {{103, 601, 599}, {203, 599, 601}, {303, 602, 602}};
    std::uint32_t mineId = 0;
    for (const auto& [row, x, y] : mines) {
        auto* mine = answer.add_m_mines();
        setView(mine->mutable_m_pos(), x, y, 1);
        mine->set_m_umineid(++mineId);
        mine->set_m_utableid(row);
        mine->set_m_owner(MsgProto::E_None);
    }
    auto* tower = answer.add_m_tower();
    setView(tower->mutable_m_pos(), 601, 603, 2);
    tower->set_m_tid(1);
    tower->set_m_is_live(true);
    auto* planet = answer.add_m_planets();
    setView(planet->mutable_m_pos(), 597, 599, 2);
    planet->set_m_tableid(1);
    planet->set_m_hp(3);
    // The handler takes a 16-bit length, so the serialized answer must stay below 65536 bytes.
    const std::string bytes = answer.SerializeAsString();
    BigMapProxy::getInstance()->handlesgS2CAckDstView(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                      static_cast<unsigned short>(bytes.size()));
}

const GallerySample::Add kWorldMap{BigMapLayer::getKey(),
                                   {[](Journey&) {
                                        auto& castle = RoleProxy::getInstance()->m_roleInfo.m_castle;
                                        // The same 2 by 2 footprint that the answer gives the own
                                        // city.
                                        castle.m_rect = engine::Rect(kOwnCity, {2, 2});
                                        SceneTransfer transfer(BigMapLayer::getKey());
                                        transfer.param = Param::createParam(DataStruct::FT_none, kOwnCity);
                                        transfer.showHud = false;
                                        EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
                                        // Comes after the transfer because the model takes window
                                        // answers only while a screen listens; seeded earlier, the
                                        // neighbourhood would not reach the map.
                                        seedNeighbourhood();
                                    },
                                    "", std::chrono::seconds(2)}};

}  // namespace
