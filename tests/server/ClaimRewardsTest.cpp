// Every claim the local server answers pays what its row gives: finished tasks of each kind, a daily score box, a
// monthly card chest, a mail's attachments, a typed gift and a first kill. The player's record gains exactly the
// row's experience, resources, goods and equipment, and the player updates carry the new amounts, as the HUD and
// the bag show them.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/activescorereward.pb.h>
#include <Protocol/tables/dropfirst.pb.h>
#include <Protocol/tables/item.pb.h>
#include <Protocol/tables/monster.pb.h>
#include <Protocol/tables/scorepackage.pb.h>
#include <Protocol/tables/task.pb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "PlayerServerTest.h"
#include "server/Mails.h"
#include "server/SampleTables.h"

namespace {

// What the player holds of everything a claim can pay, or what a claim adds to it.
struct Holdings {
    // Amounts by item id. They are signed because the same type also holds differences, which are
    // negative when something was lost.
    std::map<std::uint32_t, std::int64_t> goods;
    std::int64_t food = 0, iron = 0, crystal = 0, gold = 0, exp = 0;
    std::map<std::uint32_t, std::int64_t> equipment;  // pieces by base row

    // Compares each field, so a claim that pays something its row does not give fails as surely as
    // one that pays too little. An entry of 0 in a map is not equal to a missing entry, which is
    // why unchanged ids are left out of a difference.
    bool operator==(const Holdings&) const = default;
};

// GoogleTest prints both values through this operator when a comparison fails. It has to stay in
// the namespace of the type to be found there.
std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    out << "food " << h.food << ", iron " << h.iron << ", crystal " << h.crystal << ", gold " << h.gold << ", exp "
        << h.exp << ", goods {";
    for (const auto& [id, count] : h.goods) out << ' ' << id << 'x' << count;
    out << " }, equipment {";
    for (const auto& [id, count] : h.equipment) out << ' ' << id << 'x' << count;
    return out << " }";
}

// Takes the amounts from a full snapshot of the player, independently of the update frames, so
// that the two can be checked against each other.
Holdings holdings(const MsgProto::MsgS2CAckRoleInfo& player) {
    Holdings h;
    // Adds instead of assigning, so an item spread over several bag entries counts with its total.
    for (const auto& pair : player.m_city().m_bag().m_items()) h.goods[pair.m_ukey()] += pair.m_uvalue();
    h.food = static_cast<std::int64_t>(player.m_city().m_food());
    h.iron = static_cast<std::int64_t>(player.m_city().m_iron());
    h.crystal = static_cast<std::int64_t>(player.m_city().m_crystal());
    h.gold = player.m_role().m_gold();
    h.exp = player.m_role().m_exp_level();
    // Each piece is an entry of its own in the bag; a base row seen for the first time starts at 0
    // and becomes 1.
    for (const auto& piece : player.m_city().m_equipbag().m_equips()) ++h.equipment[piece.m_equipbaseid()];
    return h;
}

Holdings gained(const Holdings& before, const Holdings& after) {
    Holdings d;
    // Two passes are needed, because an id used up completely no longer appears in the later map.
    // From {5: 2, 7: 1} to {5: 6}, the first pass gives 5 a change of +4 and the second gives 7 a
    // change of -1.
    const auto difference = [](const auto& from, const auto& to, auto& into) {
        for (const auto& [id, count] : to) {
            const auto was = from.find(id);
            const std::int64_t change = count - (was == from.end() ? 0 : was->second);
            if (change != 0) into[id] = change;
        }
        for (const auto& [id, count] : from) {
            if (!to.contains(id)) into[id] = -count;
        }
    };
    difference(before.goods, after.goods, d.goods);
    difference(before.equipment, after.equipment, d.equipment);
    d.food = after.food - before.food;
    d.iron = after.iron - before.iron;
    d.crystal = after.crystal - before.crystal;
    d.gold = after.gold - before.gold;
    d.exp = after.exp - before.exp;
    return d;
}

class ClaimRewardsTest : public PlayerServerTest {
protected:
    const sample::SampleTables& tables() const { return m_server->tables(); }

    // Sends the request without draining, so the frames it causes are left for the test's loop to
    // collect.
    void claimTask(std::uint32_t id) {
        MsgProto::MsgC2SReqTaskReward request;
        request.set_m_taskid(id);
        send(request);
    }
    // Works out the expected gain from the server's own table row. An id without a row gives empty
    // holdings, which the test's loop rejects.
    Holdings taskRow(std::uint32_t id) const {
        Holdings h;
        for (const auto& row : tables().tasks().m_datas()) {
            if (row.m_id() != id) continue;
            // A guild task's resources are the guild's, not the player's.
            if (row.m_type() != MsgProto::ett_GuildDaily) {
                h.food = row.m_food();
                h.iron = row.m_iron();
                h.crystal = row.m_crystal();
                h.gold = row.m_gold();
            }
            h.exp = row.m_exp();
            for (const auto& [kind, reward, count] :
                 {std::tuple{row.m_reward1(), row.m_reward1id(), row.m_reward1_number()},
                  std::tuple{row.m_reward2(), row.m_reward2id(), row.m_reward2_number()}}) {
                // A slot without an id or a count pays nothing and must not leave a 0 entry. Kind
                // 0 goes to the goods, any other to the equipment, and two slots with the same id
                // add up.
                if (reward != 0 && count != 0) (kind == 0 ? h.goods : h.equipment)[reward] += count;
            }
        }
        return h;
    }
    // Takes the server's lock itself, so callers have to call it before they take the lock. Gives
    // 0 when no mail has the title.
    std::uint32_t mailTitled(const std::string& title) const {
        const auto lock = m_server->lock();
        for (const auto& [id, mail] : sample::Mails::box(*m_server).mails) {
            if (mail.m_title() == title) return id;
        }
        return 0;
    }
};

// One claim and the way to work out what it should pay. Both are functions because they run only
// when the loop reaches the case, on the state the earlier claims have left.
struct Case {
    const char* name;
    std::function<void()> claim;
    std::function<Holdings()> row;
};

TEST_F(ClaimRewardsTest, EveryClaimPaysItsRowAndTheUpdatesShowTheNewAmounts) {
    const auto task = [this](std::uint32_t id) {
        // The id is captured by value, since the functions are called long after this lambda has
        // returned.
        return Case{"task", [this, id] { claimTask(id); }, [this, id] { return taskRow(id); }};
    };
    std::vector<Case> cases = {task(1001), task(2005), task(3004), task(4001)};
    // The names are set by position, so they have to be kept in step with the order of the task
    // ids above.
    cases[0].name = "main task";
    cases[1].name = "branch task";
    cases[2].name = "daily task";
    cases[3].name = "guild daily task";
    cases.push_back({"daily score box",
                     [this] {
                         MsgProto::MsgC2SReqDailyTaskReward request;
                         request.set_m_score_lv_id(1);
                         send(request);
                     },
                     [this] {
                         Holdings h;
                         for (const auto& row : tables().dailyBoxes().m_datas()) {
                             if (row.m_id() != 1) continue;
                             // Ids and numbers are parallel lists: entry i of one belongs to entry
                             // i of the other.
                             for (int i = 0; i < row.m_rewardid_size(); ++i)
                                 h.goods[row.m_rewardid(i)] += row.m_reward_number(i);
                         }
                         return h;
                     }});
    cases.push_back({"monthly card chest",
                     [this] {
                         MsgProto::MsgC2SReqMonthlyCardReward request;
                         request.set_m_score_lv_id(2);
                         send(request);
                     },
                     [this] {
                         Holdings h;
                         for (const auto& row : tables().scorePackages().m_datas()) {
                             // The row of the same chest that the request names; both have to
                             // change together.
                             if (row.m_id() != 2) continue;
                             for (int i = 0; i < row.m_rewardid_size(); ++i)
                                 h.goods[row.m_rewardid(i)] += row.m_reward_number(i);
                         }
                         return h;
                     }});
    cases.push_back({"mail attachments",
                     [this] {
                         MsgProto::MsgC2SReqGetMailItem request;
                         request.set_m_type(MsgProto::mt_sys);
                         request.add_m_mid(mailTitled("title_supply.localmail"));
                         send(request);
                     },
                     [this] {
                         Holdings h;
                         // Found before the lock is taken, because the search locks as well. If no
                         // mail had the title, the id would be 0 and at() would throw for a
                         // missing mail.
                         const std::uint32_t id = mailTitled("title_supply.localmail");
                         const auto lock = m_server->lock();
                         const auto& mail = sample::Mails::box(*m_server).mails.at(id);
                         for (const auto& pair : mail.m_bag().m_items()) h.goods[pair.m_ukey()] += pair.m_uvalue();
                         return h;
                     }});
    cases.push_back({"first top-up gift",
                     [this] {
                         MsgProto::MsgC2SReqGiveGiftList request;
                         request.set_m_gift_id(1);
                         send(request);
                     },
                     [this] {
                         Holdings h;
                         // The gift's contents stand in an item row: a setting names the box, and
                         // that item's row lists what is in it.
                         const auto box = tables().initialValue("First_Recharge_Package_ID", 0);
                         for (const auto& row : tables().items().m_datas()) {
                             if (row.m_itemid() != box) continue;
                             for (int i = 0; i < row.m_boxitems_size(); ++i)
                                 h.goods[row.m_boxitems(i)] += row.m_boxitemnum(i);
                         }
                         return h;
                     }});
    cases.push_back({"first kill",
                     [this] {
                         MsgProto::MsgC2SReqChallenge request;
                         request.set_m_is_challenge(true);
                         request.mutable_m_pveinfo()->set_m_monsterid(1001);
                         // A fight needs an army of the city's soldiers: 700 of kind 1001, which it holds.
                         auto& army = *request.mutable_m_pveinfo()->add_m_soldier();
                         army.set_m_usoldierid(1001);
                         army.set_m_usoldiernum(700);
                         send(request);
                     },
                     [this] {
                         // The first-kill row, and the loot the win's report lists.
                         Holdings h;
                         for (const auto& monster : tables().monsters().m_datas()) {
                             if (monster.m_id() != 1001) continue;
                             // The loot counts as one piece of the monster's first listed item,
                             // added to whatever the first-kill row gives. Should both name the
                             // same item, the amounts add up.
                             h.goods[monster.m_probably_item(0)] += 1;
                             for (const auto& r : tables().firstKillRewards().m_datas()) {
                                 // The reward row is reached through the monster's own reference,
                                 // not through the monster's id.
                                 if (r.m_id() != monster.m_firstkill()) continue;
                                 for (const auto& [kind, id, count] :
                                      {std::tuple{r.m_item1type(), r.m_item1(), r.m_item1count()},
                                       std::tuple{r.m_item2type(), r.m_item2(), r.m_item2count()},
                                       std::tuple{r.m_item3type(), r.m_item3(), r.m_item3count()},
                                       std::tuple{r.m_item4type(), r.m_item4(), r.m_item4count()},
                                       std::tuple{r.m_item5type(), r.m_item5(), r.m_item5count()}}) {
                                     // Empty slots are passed over, and so are kinds above 1,
                                     // which belong neither to the goods nor to the equipment
                                     // compared here.
                                     if (id == 0 || count == 0 || kind > 1) continue;
                                     (kind == 0 ? h.goods : h.equipment)[id] += count;
                                 }
                             }
                         }
                         return h;
                     }});

    // All cases run on the same server and player, so the holdings are read afresh around each
    // claim instead of once for the whole test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked out before the claim is sent, because a claim may change what the row is read
        // from, such as the mail with its attachments.
        const Holdings expected = c.row();
        // Without this, a missing row would expect no gain, and a claim that paid nothing would
        // pass.
        ASSERT_NE(expected, Holdings()) << "the row gives something";
        const Holdings before = holdings(snapshot());
        c.claim();
        const Frames frames = drain();
        const Holdings after = holdings(snapshot());
        EXPECT_EQ(gained(before, after), expected);

        // The updates name the new amounts of everything paid.
        const auto pairs = updates(frames);
        std::map<std::uint32_t, std::uint32_t> shownGoods;
        int shownPieces = 0;
        // Goods and pieces are gathered from all updates, since the map above gives one value per
        // kind and a claim can pay several goods. When an item is shown more than once, its last
        // amount counts.
        for (const auto& update : all<Update>(frames)) {
            for (int i = 0; i < update.m_types_size(); ++i) {
                if (update.m_types(i) == Update::E_Item) {
                    const auto pair = parsed<MsgProto::SKeyValuePair>(update.m_values(i));
                    shownGoods[pair.m_ukey()] = pair.m_uvalue();
                }
                if (update.m_types(i) == Update::E_fun_equip_update) ++shownPieces;
            }
        }
        for (const auto& [id, count] : expected.goods) {
            const auto held = after.goods.find(id);
            // An item that was never shown reads as 0 here, so leaving out its update fails
            // whenever the player holds some of it.
            EXPECT_EQ(shownGoods[id], held == after.goods.end() ? 0 : held->second) << id;
        }
        int pieces = 0;
        for (const auto& [id, count] : expected.equipment) pieces += static_cast<int>(count);
        // Equipment is checked by number only: each piece paid needs one update of its own.
        EXPECT_EQ(shownPieces, pieces);
        // The second argument serves only for its type, which selects how the bytes are read: 64
        // bits for the resources, 32 for gold and experience. A kind that was not updated gives
        // -1, which no held amount equals.
        const auto shown = [&pairs](int kind, auto zero) -> std::int64_t {
            const auto found = pairs.find(kind);
            return found == pairs.end() ? -1 : static_cast<std::int64_t>(number<decltype(zero)>(found->second));
        };
        // Updates carry the new total, not the gain: with 500 held and 100 paid, 600 has to be
        // shown. Amounts the row does not pay are not required to appear.
        if (expected.food) EXPECT_EQ(shown(Update::E_food, std::uint64_t{}), after.food);
        if (expected.iron) EXPECT_EQ(shown(Update::E_Iron, std::uint64_t{}), after.iron);
        if (expected.crystal) EXPECT_EQ(shown(Update::E_Crystal, std::uint64_t{}), after.crystal);
        if (expected.gold) EXPECT_EQ(shown(Update::E_Gold, std::uint32_t{}), after.gold);
        if (expected.exp) EXPECT_EQ(shown(Update::E_role_exp, std::uint32_t{}), after.exp);
    }
}

}  // namespace
