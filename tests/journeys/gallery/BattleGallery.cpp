// The dungeon and world boss screens as their callers open them, with the answers they wait for: the dungeon with
// its first monster beaten with grade A and another commander as its first clear; the monster not yet beaten with
// its first-kill reward and holders; the first-kill popup once its entrance is over; a monster's best scores with
// the player's own; the bosses of the first level; a boss's damage ranking and a boss group's rewards.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "battle/screens/BossRewardListLayer.h"
#include "battle/screens/CPveFirstKillLayer.h"
#include "battle/screens/PveInstanceLayer.h"
#include "battle/screens/PveMonsterLayer.h"
#include "battle/screens/PveRankingPopupLayer.h"
#include "battle/screens/WorldBossLayer.h"
#include "battle/screens/WorldBossRankLayer.h"
#include "battle/state/PVEProxy.h"
#include "battle/state/WorldBossProxy.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "social/state/RankProxy.h"
#include "support/Journey.h"

namespace {

constexpr int kDungeon = 601;
constexpr int kMonster = 1001;
constexpr int kX = 593;
constexpr int kY = 590;
constexpr std::uint32_t kOtherRole = 10002;

// A popup as the screens' openers push them: under the banner when they give it a title.
void open(const std::string& key, const char* title, engine::Ref<Param> param = nullptr) {
    Utils::createPopup(key, title ? Localization::getInstance()->getLocalization(title) : std::string(), param.get(),
                       false, title != nullptr, false, LayerPush::kDefaultBannerType, LayerPush::M_popup,
                       LayerPush::kDefaultZOrder, false, false);
}

template <typename Answer, typename Handler>
void hand(const Answer& answer, Handler handler) {
    const std::string body = answer.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

void holders(MsgProto::EPveRankType type) {
    MsgProto::MsgS2CAckPveFirst answer;
    answer.set_m_ranktype(type);
    auto& first = *answer.add_m_monster_first();
    first.set_m_roleid(kOtherRole);
    first.set_m_name("Vega Maren");
    first.set_m_avatar(2);
    first.set_m_time(1717113600);
    first.set_m_first_type(MsgProto::E_First_Kill);
    hand(answer, [](auto body, auto length) { PVEProxy::getInstance()->handleMsgS2CAckPveFirst(body, length); });
}

void beaten(int killLevel) {
    MsgProto::MsgS2CAckMonsterList answer;
    if (killLevel > 0) {
        auto& monster = *answer.add_m_monsters();
        monster.set_m_monsterid(kMonster);
        monster.set_m_kill_level(static_cast<MsgProto::EKillLevel>(killLevel));
        // As the local server scores a win: a thousand a grade and a hundred a level of the monster (level 1).
        monster.set_m_kill_score(static_cast<std::uint32_t>(killLevel) * 1000 + 100);
    }
    hand(answer, [](auto body, auto length) { PVEProxy::getInstance()->handleMsgS2CAckMonsterList(body, length); });
}

void scores(MsgProto::RankType type, bool withOwn) {
    MsgProto::MsgS2CAckRankInfo answer;
    answer.set_m_type(type);
    const char* names[] = {"Vega Maren", "Lyra Stone", "Orin Kell", "Tarin Vosk", "Mira Solen"};
    std::uint64_t score = type == MsgProto::rt_pve_scroe ? 3100 : 182000;
    std::uint32_t place = 1;
    for (const char* name : names) {
        if (type == MsgProto::rt_boss_guild_damage) {
            auto& entry = *answer.add_m_lst_guild();
            entry.set_m_gid(7000 + place);
            entry.set_m_gname(name);
            entry.set_m_score(score);
            entry.set_m_rank(place);
        } else {
            auto& entry = *answer.add_m_lst_player();
            entry.set_m_rid(kOtherRole + place);
            entry.set_m_name(name);
            entry.set_m_avatar(place % 4 + 1);
            entry.set_m_guild_short_name(place % 2 ? "RAX" : "");
            entry.set_m_score(score);
            entry.set_m_rank(place);
        }
        score = score * 4 / 5;
        ++place;
    }
    if (withOwn && type != MsgProto::rt_boss_guild_damage) {
        auto& own = *answer.add_m_lst_player();
        own.set_m_rid(RoleProxy::getInstance()->m_roleInfo.m_roleId);
        own.set_m_name("Nova");
        own.set_m_avatar(1);
        own.set_m_score(1100);
        own.set_m_rank(6);
    }
    hand(answer, [](auto body, auto length) { RankProxy::getInstance()->handleMsgS2CAckRankInfo(body, length); });
}

void bosses() {
    MsgProto::MsgS2CAckBossList answer;
    answer.set_m_boss_lv(1);
    const struct {
        std::uint32_t id, x, y, hp;
    } kBosses[] = {{3, 640, 560, 0}, {1, 613, 591, 800000}, {4, 560, 640, 1}};
    for (const auto& each : kBosses) {
        auto& boss = *answer.add_m_list()->add_m_boss();
        boss.set_m_bossid(each.id);
        boss.mutable_m_pos()->set_m_x(each.x);
        boss.mutable_m_pos()->set_m_y(each.y);
        boss.set_m_hp(each.hp);
        if (each.hp == 0) {
            boss.mutable_m_time()->set_m_leftsecond(1500);
            boss.mutable_m_time()->set_m_sumsecond(1800);
        }
    }
    hand(answer, [](auto body, auto length) { WorldBossProxy::getInstance()->handleMsgS2CAckBossList(body, length); });
}

const GallerySample::Add kDungeonSample{PveInstanceLayer::getKey(), {[](Journey&) {
                                            open(PveInstanceLayer::getKey(), "pveInstance.layerTitle",
                                                 Param::createParam(2, kDungeon, kX, kY));
                                            beaten(MsgProto::EKL_Level_A);
                                            holders(MsgProto::E_Dungeon);
                                        }}};

const GallerySample::Add kMonsterSample{PveMonsterLayer::getKey(), {[](Journey&) {
                                            // Beaten once, grade B: the best score the ranking's own row shows.
                                            beaten(MsgProto::EKL_Level_B);
                                            open(PveMonsterLayer::getKey(), "pveMonster.layerTitle",
                                                 Param::createParam(kDungeon, kMonster, kX, kY));
                                            holders(MsgProto::E_Monster);
                                        }}};

const GallerySample::Add kFirstKillSample{
    CPveFirstKillLayer::getKey(),
    {[](Journey&) { open(CPveFirstKillLayer::getKey(), nullptr, Param::createParam(kMonster)); },
     {},
     std::chrono::seconds(3)}};

const GallerySample::Add kScoresSample{PveRankingPopupLayer::getKey(), {[](Journey&) {
                                           open(PveRankingPopupLayer::getKey(), "pverank.layerTitle",
                                                Param::createParam(kDungeon, kMonster));
                                           scores(MsgProto::rt_pve_scroe, true);
                                       }}};

const GallerySample::Add kBossSample{WorldBossLayer::getKey(), {[](Journey&) {
                                         // As the world map opens it on a tapped boss: the middle group, a group either
                                         // side.
                                         open(WorldBossLayer::getKey(), "worldboss.layerTitle", Param::createParam(1));
                                         bosses();
                                     }}};

const GallerySample::Add kBossRankSample{WorldBossRankLayer::getKey(), {[](Journey&) {
                                             open(WorldBossRankLayer::getKey(), "worldbossRank.layerTitle",
                                                  Param::createParam(1));
                                             scores(MsgProto::rt_boss_city_damage, true);
                                         }}};

const GallerySample::Add kRewardsSample{
    BossRewardListLayer::getKey(),
    {[](Journey&) { open(BossRewardListLayer::getKey(), "worldbossReward.layerTitle", Param::createParam(1)); }}};

}  // namespace
