// The bank screen. Without a server: a tab switch shows the new tab's yields at once, each kind's matured deposits
// star its own tab, a removed deposit frees the row of its term whatever the table's order, a kind without terms
// offers nothing, and a dialog confirmed after the screen closed sends nothing. Against the local server: both ring
// buttons of the bank building open their tab with the guild's totals; the amount kept within limit and holdings; a
// 7-day deposit that counts down; the matured deposit collected with the guild's bonus, another renewed and a
// running one ended early; the time tab held to the pool, using speed-up goods at most every 3 s; and the
// invitation, refused without a guild and sent to the guild chat with one.
#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgStruct.pb.h>
#include <Protocol/tables/bankcycle.pb.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "commerce/screens/CIntergalacticBankLayer.h"
#include "commerce/state/CIntergalacticBankProxy.h"
#include "config/ItemManager.h"
#include "config/rows/bankCycleItem.h"
#include "core/EventManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/popup/VersionNoticeLayer.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TabBar.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "guild/state/GuildProxy.h"
#include "home/screens/ArchitectureKeyHUD.h"
#include "journeys/BankSeed.h"
#include "player/state/RoleProxy.h"
#include "player/state/SpeedUpProxy.h"
#include "server/Commanders.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

using Deposit = DataStruct::SBankDeposit;

// Finds the open bank among the popups by its type. The tests call it afresh each time instead of
// keeping the pointer, because closing the screen would leave a kept one dangling. Null means that
// no bank is open, which the dialog test checks for after closing it.
CIntergalacticBankLayer* bankScreen() {
    for (BaseLayer* popup : UIManager::getInstance()->getPopups()) {
        if (auto* found = dynamic_cast<CIntergalacticBankLayer*>(popup)) return found;
    }
    return nullptr;
}

// Steps and readings shared by the tests with and without a server. The helpers look widgets up
// again at each call and keep none, so they hold up when a tab switch or an update rebuilds the
// rows. All but buttonShown and confirmAlert expect the bank to be open already.
class BankBase : public Journey {
protected:
    // Dereferences the cast result directly, so it may be called only while the bank is open.
    engine::ListView& list() {
        return *dynamic_cast<engine::ListView*>(require(CIntergalacticBankLayer::getKey() + ">ListView_choose"));
    }
    std::string rowText(std::size_t row, std::string_view name) {
        engine::Widget* item = list().getItem(row);
        auto* text = item ? dynamic_cast<engine::Text*>(item->findDescendant(name)) : nullptr;
        return text ? text->getString() : std::string("<none>");
    }
    std::string rowPicture(std::size_t row) {
        engine::Widget* item = list().getItem(row);
        auto* image = item ? dynamic_cast<engine::ImageView*>(item->findDescendant("Image_normal_bg")) : nullptr;
        return image ? image->getImageName() : std::string("<none>");
    }
    // A steady tap on a row, through the real touch path.
    void tapRow(std::size_t row) {
        // tap finds its target by name, and a name common to the rows cannot single one out. The
        // row therefore carries a name of its own for the length of the tap and gets the common
        // one back right after, so that a later tapRow does not find two rows under the test name.
        engine::Widget* item = list().getItem(row);
        ASSERT_NE(item, nullptr);
        item->setName("row_under_test");
        tap("row_under_test");
        item->setName("Panel_list_item");
        advance(0.3s);
    }
    void tapTab(int tab) {
        tap(std::string("panel_btn_") + std::to_string(tab) + ">btn_goods");
        advance(0.3s);
    }
    // Looks below the tab's own button panel, since each tab has an img_star of its own. A tab
    // without that node counts as not starred, just like one whose star is hidden.
    bool starred(int tab) {
        auto* star = require(CIntergalacticBankLayer::getKey() + ">panel_btn_" + std::to_string(tab))
                         ->findDescendant("img_star");
        return star && star->isVisible();
    }
    // The three buttons change with the selected row: Button_0 collects a matured deposit,
    // Button_1 renews a matured one or ends a running one early, and Button_2 deposits on a free
    // row.
    bool buttonShown(int index) {
        return isShown(CIntergalacticBankLayer::getKey() + ">Button_" + std::to_string(index));
    }
    std::string caption(int index) {
        return textOf(CIntergalacticBankLayer::getKey() + ">Button_" + std::to_string(index) + ">Text_bottom_btn");
    }
    // In the bank's dialogs btn_quit is the button that confirms, whatever its name suggests: the
    // deposit, withdrawal and renewal requests go out after this tap. The assertion leaves only
    // this helper, so after a failure here the calling test runs on.
    void confirmAlert() {
        ASSERT_TRUE(isShown(AlertLayer::getKey()));
        tap(AlertLayer::getKey() + ">btn_quit");
        advance(0.5s);
    }
};

// The tests without a server: state is put straight into the proxy and the config tables, and what
// the screen would send is read back from requests().
class BankScreen : public BankBase {
protected:
    // The parameter is the tab to open on: 0 for gold, 1 for time.
    void openBank(int tab) {
        open(CIntergalacticBankLayer::getKey(), Param::createParam(tab));
        advance(0.5s);
        ASSERT_NE(bankScreen(), nullptr);
    }
};

TEST_F(BankScreen, ATabSwitchShowsTheNewTabsYieldsAtOnce) {
    bank_test::seedBank();
    openBank(0);
    // The matured first row hides the slider; a free row shows it.
    EXPECT_FALSE(isShown("Text_money"));
    tapRow(1);
    // The slider's amount before the limit of a deposit. This amount of 8000 also feeds the yield
    // of the free row below: 3.5 % of 8000 is 280, which makes 8,280.
    EXPECT_EQ(textOf("Text_money"), "8000/20000 gold");
    // A free row yields the slider's amount; the running 7-day deposit of 100 at 8 % exactly 108.
    EXPECT_EQ(rowText(1, "Text_yield"), "8,280");
    EXPECT_EQ(rowText(2, "Text_yield"), "108");
    EXPECT_EQ(rowText(2, "Text_accrual"), "8%");
    EXPECT_EQ(rowText(2, "Text_timelimit"), "7-day");

    tapTab(1);
    ASSERT_EQ(bankScreen()->getTab(), 1);
    // The pool and the limit are kept in seconds and shown in minutes: 3600 s reads 60 and 72000 s
    // reads 1200.
    EXPECT_EQ(textOf("Text_money"), "60/1200 min") << "an hour of pool in minutes, of a limit of 72000 s";
    EXPECT_EQ(rowText(0, "Text_yield"), "61") << "the free row shows the time tab's amount at once";
    // 1800 s and 3.5 % of it make 1863 s, or 31.05 minutes. The row shows 32, so a minute begun
    // counts as a whole one.
    EXPECT_EQ(rowText(1, "Text_yield"), "32") << "the running deposit of 1800 s at 3.5 %, in minutes";
    // One request went out for the opening on gold and one for the switch to time, so the guild's
    // totals are asked for per kind.
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqGuildDeposit>().size(), 2u);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqGuildDeposit>().back()->m_deposittype(), MsgProto::edt_time);
    // The guild's time total lies between its tiers of 20 % and 50 %.
    auto* bar = dynamic_cast<engine::LoadingBar*>(require("LoadingBar_deposit"));
    ASSERT_NE(bar, nullptr);
    // The bar shows how far the total has come between the tiers, not the bonus itself. The bonus
    // stays at the 20 % of the tier already reached until the next one is met.
    EXPECT_FLOAT_EQ(bar->getPercent(), 27);
    EXPECT_EQ(bankScreen()->getGuildBonusPercent(), 20);
}

// The deposit has 2 s left and the test waits 3 s. The countdown must stop at zero instead of
// running negative, and the status must stay edc_WaitGet: the local clock alone does not make a
// deposit collectable.
TEST_F(BankScreen, ARunningDepositWhoseTimeIsUpReadsZeroUntilTheServerSaysMatured) {
    bank_test::seedHoldings();
    MsgProto::BankDeposit running;
    *running.add_m_deposit() = bank_test::deposit(Deposit::edt_gold, 7, 100, 2);
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(running);
    openBank(0);
    EXPECT_EQ(rowText(2, "Text_resttime"), Utils::getTimeFormt(2));
    advance(3s);
    EXPECT_EQ(rowText(2, "Text_resttime"), "00d 00:00:00");
    EXPECT_EQ(bankScreen()->getRowStatuses()[2], Deposit::edc_WaitGet);
}

// One matured deposit of each kind. Removing them one at a time shows that a star follows its own
// kind: without 2003 the time tab loses its star while gold keeps it, and without 1001 the gold
// star goes too.
TEST_F(BankScreen, EachKindsMaturedDepositsStarItsOwnTab) {
    bank_test::seedHoldings();
    MsgProto::BankDeposit both;
    *both.add_m_deposit() = bank_test::deposit(Deposit::edt_gold, 1, 100, 0);
    *both.add_m_deposit() = bank_test::deposit(Deposit::edt_time, 3, 1800, 0);
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(both);
    openBank(0);
    EXPECT_TRUE(starred(0));
    EXPECT_TRUE(starred(1));
    // The seeded ids tell kind and term apart: 2003 is the 3-day time deposit and 1001 the 1-day
    // gold deposit.
    CIntergalacticBankProxy::getInstance()->DelBankDeposit(2003);
    advance(0.1s);
    EXPECT_TRUE(starred(0));
    EXPECT_FALSE(starred(1));
    CIntergalacticBankProxy::getInstance()->DelBankDeposit(1001);
    advance(0.1s);
    EXPECT_FALSE(starred(0));
}

TEST_F(BankScreen, ARemovedDepositFreesTheRowOfItsTermAndAKindWithoutTermsOffersNothing) {
    // Gold offers only 7 and then 1 day, in that order, and time nothing.
    auto items = ItemManager::getInstance();
    // The whole config is emptied first, so the two rows inserted below are the only terms the
    // screen can find.
    items->removeAllItem();
    // The longer term comes first on purpose. Row 0 is then the 7-day term and row 1 the 1-day
    // term, so a row worked out from the length of the term instead of the table's order would be
    // the wrong one.
    for (const auto& [id, days] : {std::pair{1, 7}, std::pair{2, 1}}) {
        TableProto::bankcycle row;
        row.set_m_id(static_cast<std::uint32_t>(id));
        row.set_m_type(1);
        row.set_m_day(static_cast<std::uint32_t>(days));
        row.set_m_rate(800);
        items->insertItem(Item::IT_bankcycle, std::make_unique<bankCycleItem>(row), false);
    }
    bank_test::seedHoldings();
    MsgProto::BankDeposit held;
    *held.add_m_deposit() = bank_test::deposit(Deposit::edt_gold, 7, 100, 0);
    *held.add_m_deposit() = bank_test::deposit(Deposit::edt_gold, 1, 100, 0);
    CIntergalacticBankProxy::getInstance()->InitBankDeposit(held);
    openBank(0);
    ASSERT_EQ(bankScreen()->getRowStatuses(), (std::vector<int>{Deposit::edc_CanGet, Deposit::edc_CanGet}));

    // 1001 is the 1-day deposit, which sits in row 1 here. The statuses must go from two matured
    // rows to a matured row 0 and a free row 1.
    CIntergalacticBankProxy::getInstance()->DelBankDeposit(1001);
    advance(0.1s);
    EXPECT_EQ(bankScreen()->getRowStatuses(), (std::vector<int>{Deposit::edc_CanGet, Deposit::eds_Non}));
    EXPECT_EQ(rowPicture(0), "items4/Y_item_bank_bg.png") << "the 7-day deposit still matured";
    EXPECT_EQ(rowPicture(1), "items4/G_item_bank_bg.png");
    EXPECT_EQ(caption(0), "Collect") << "the selected 7-day row still offers its collection";

    tapTab(1);
    // With no terms for time the list is empty and there is no selected row, so none of the three
    // buttons has anything to act on.
    EXPECT_TRUE(bankScreen()->getRowStatuses().empty());
    EXPECT_FALSE(buttonShown(0));
    EXPECT_FALSE(buttonShown(1));
    EXPECT_FALSE(buttonShown(2));
    // Called directly because no button is shown that could be tapped. Both build their dialog
    // from the selected row and must give up quietly when there is none.
    bankScreen()->DepositHelp();
    bankScreen()->GetDepositHelp(false);
    advance(0.3s);
    EXPECT_FALSE(isShown(AlertLayer::getKey())) << "no row, no dialog";
}

// The alert is a popup of its own and outlives the bank that opened it, so its confirmation can
// run when the screen is gone. The first half checks that nothing is sent then. The second half
// repeats the steps with the screen open, which proves that the same confirmation does send
// otherwise.
TEST_F(BankScreen, ADialogConfirmedAfterTheScreenClosedSendsNothing) {
    bank_test::seedBank();
    openBank(0);
    tapRow(1);
    ASSERT_EQ(bankScreen()->getSelectedRow(), 1);
    EXPECT_EQ(caption(2), "Deposit");
    tap(CIntergalacticBankLayer::getKey() + ">Button_2");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    // Takes away the bank beneath the open alert. The alert has to stay, or confirmAlert below
    // would have nothing to press.
    Utils::removePopupSelf(bankScreen());
    advance(0.5s);
    ASSERT_EQ(bankScreen(), nullptr);
    confirmAlert();
    EXPECT_TRUE(requests().sent<MsgProto::MsgC2SReqDeposit>().empty());

    // While it is open the same confirmation deposits the amount for the row's term.
    openBank(0);
    tapRow(1);
    tap(CIntergalacticBankLayer::getKey() + ">Button_2");
    advance(0.5s);
    confirmAlert();
    const auto sent = requests().sent<MsgProto::MsgC2SReqDeposit>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->m_deposittype(), MsgProto::edt_gold);
    // Row 1 is the 3-day term, and the request carries the term in days, not the row's index.
    EXPECT_EQ(sent[0]->m_depositcycle(), 3);
    EXPECT_EQ(sent[0]->m_sum(), 8000u);
}

// The tests against the local server: the player is logged in and standing in the home base, and
// requests are read from what the server received. TearDown leaves the game before the base class
// clears up, the reverse of the order in SetUp.
class BankOnServer : public BankBase {
protected:
    void SetUp() override {
        Journey::SetUp();
        enterHomeBaseOnServer();
    }
    void TearDown() override {
        leaveGameOnServer();
        Journey::TearDown();
    }

    // The bank building's ring menu, as a tap on the building opens it, and one of its buttons pressed.
    void openFromRing(int kind) {
        // The ring is built by the factory and put into the running scene by hand, without a tap
        // on the building. The reference keeps the layer alive until the scene holds it as a
        // child.
        engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(ArchitectureKeyHUD::getKey());
        auto* ring = dynamic_cast<ArchitectureKeyHUD*>(layer.get());
        ASSERT_NE(ring, nullptr);
        ring->setName(ArchitectureKeyHUD::getKey());
        ring->setPosition({320, 420});
        director().getRunningScene()->addChild(ring);
        ring->showArchitectureKeyHUD(CIntergalacticBankProxy::kBankBuildType, nullptr, true);
        advance(1s);
        // The ring's buttons are all called panel_fun and differ by their tag, which is the
        // function they stand for. Renaming the one with the wanted tag gives tap a path that
        // matches a single button.
        for (const auto& child : ring->getRootPanel()->getChildren()) {
            if (child->getName() == "panel_fun" && child->getTag() == kind) child->setName("ring_button_under_test");
        }
        tap("ring_button_under_test>panel_touch");
        advance(1s);
        // A failed assertion returns from this helper alone. The tests therefore wrap the call in
        // ASSERT_NO_FATAL_FAILURE, since they go on to dereference bankScreen().
        ASSERT_NE(bankScreen(), nullptr);
    }
    void close() {
        Utils::removePopupSelf(bankScreen());
        advance(0.5s);
    }
    std::uint32_t gold() const { return RoleProxy::getInstance()->m_roleInfo.m_gold; }
    engine::Slider& slider() { return *dynamic_cast<engine::Slider*>(require("Slider_2")); }
    // Counts the request messages since the login, not the goods used: one message may carry
    // several pieces.
    std::size_t itemUses() { return server().received<MsgProto::MsgC2SUseItem>().size(); }
};

TEST_F(BankOnServer, BothRingButtonsOpenTheirTabWithTheGuildsTotals) {
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_DIAMOND_BANK));
    EXPECT_EQ(bankScreen()->getTab(), 0);
    EXPECT_EQ(textOf("csd/TopBannerLayer.csb>word_title"), "Intergalactic Bank");
    ASSERT_FALSE(server().received<MsgProto::MsgC2SReqGuildDeposit>().empty());
    // The latest request is the one that counts, as it must ask for the kind of the tab just
    // opened.
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildDeposit>().back().m_deposittype(), MsgProto::edt_gold);
    EXPECT_EQ(textOf("Text_deposit_num"), "12");
    EXPECT_EQ(textOf("Text_principal_1"), "50,000");
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(require("LoadingBar_deposit"))->getPercent(), 60);
    EXPECT_EQ(list().getItemCount(), 5u);
    savePicture("journey-bank-gold.png");
    close();

    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_TIME_BANK));
    EXPECT_EQ(bankScreen()->getTab(), 1);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqGuildDeposit>().back().m_deposittype(), MsgProto::edt_time);
    EXPECT_EQ(textOf("Text_deposit_num"), "8");
    EXPECT_EQ(textOf("Text_principal_1"), "6,000") << "the tier in minutes";
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(require("LoadingBar_deposit"))->getPercent(), 27);
}

TEST_F(BankOnServer, AWeekOfGoldIsDepositedAndCountsDownAndTheMaturedDepositIsCollectedWithTheBonus) {
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_DIAMOND_BANK));
    // Kept before anything is spent, because the amounts below are worked out from it rather than
    // from a fixed number.
    const std::uint32_t held = gold();
    tapRow(2);
    ASSERT_EQ(caption(2), "Deposit");
    EXPECT_EQ(textOf("Text_money"), std::to_string(held) + "/20000 gold");
    // The slider pushed to its end stops at the gold; plus adds nothing more, minus takes one off.
    drag("Slider_2", {400, 0});
    EXPECT_EQ(bankScreen()->getAmount(), static_cast<int>(held));
    // The slider runs in thousandths of the limit of 20000, rounded down: 8000 gold would stand at
    // 400. It rests where the gold ends, although the drag went further.
    EXPECT_EQ(slider().getPercent(), static_cast<int>(held) * 1000 / 20000);
    tap("Button_add");
    EXPECT_EQ(bankScreen()->getAmount(), static_cast<int>(held));
    tap("Button_minus");
    EXPECT_EQ(bankScreen()->getAmount(), static_cast<int>(held) - 1);

    tap(CIntergalacticBankLayer::getKey() + ">Button_2");
    advance(0.5s);
    confirmAlert();
    advance(0.5s);
    const auto deposits = server().received<MsgProto::MsgC2SReqDeposit>();
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_EQ(deposits[0].m_depositcycle(), 7);
    // Minus took one off the full holdings, so held - 1 is deposited and exactly 1 gold is left
    // over. The sum after the collection below builds on that 1.
    EXPECT_EQ(deposits[0].m_sum(), held - 1);
    ASSERT_EQ(bankScreen()->getRowStatuses()[2], Deposit::edc_WaitGet);
    EXPECT_EQ(gold(), 1u);
    EXPECT_EQ(caption(1), "End early");
    const std::string first = rowText(2, "Text_resttime");
    EXPECT_EQ(first, Utils::getTimeFormt(7 * 86400));
    advance(2s);
    // Checks only that the text changed, so the test does not depend on how many whole seconds the
    // two seconds of play cover.
    EXPECT_NE(rowText(2, "Text_resttime"), first);

    // The 1-day deposit has matured: its tab is starred, and it is collected with the guild's 50 %.
    EXPECT_TRUE(starred(0));
    tapRow(0);
    ASSERT_EQ(caption(0), "Collect");
    tap(CIntergalacticBankLayer::getKey() + ">Button_0");
    advance(0.5s);
    EXPECT_TRUE(bankScreen()->isCollectDialogOpen());
    confirmAlert();
    advance(0.5s);
    // Collecting a matured deposit and ending a running one early send the same message,
    // MsgC2SReqWithdraw. The deposit's id is all that the tests tell them apart by.
    const auto withdrawals = server().received<MsgProto::MsgC2SReqWithdraw>();
    ASSERT_EQ(withdrawals.size(), 1u);
    EXPECT_EQ(withdrawals[0].m_depositid(), 1001u);
    EXPECT_FALSE(bankScreen()->isCollectDialogOpen());
    EXPECT_EQ(bankScreen()->getRowStatuses()[0], Deposit::eds_Non) << "the removal freed the row";
    EXPECT_EQ(gold(), 1u + 102u) << "100 at 1 %, raised by half: 1.5 rounds up";
    EXPECT_FALSE(starred(0));
    EXPECT_EQ(caption(2), "Deposit");
}

// A row gives its term's rate as its dialogs do, the collect dialog shows what the guild adds to it, and an amount
// above the gold held is refused before it is sent.
TEST_F(BankOnServer, RowsAndDialogsAgreeOnTheRateShowTheBonusAndMoreGoldThanHeldIsRefused) {
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_DIAMOND_BANK));
    // Reads the text from the alert's data rather than from a label. Without an alert it gives an
    // empty string, so the searches below fail and print it instead of crashing.
    const auto alertContent = [this] {
        const auto* alert = dynamic_cast<const AlertLayer*>(require(AlertLayer::getKey()));
        return alert ? alert->getAlertData().m_content : std::string();
    };
    EXPECT_EQ(rowText(0, "Text_accrual"), "1%");
    EXPECT_EQ(rowText(1, "Text_accrual"), "3.5%");
    tapRow(1);
    ASSERT_EQ(caption(2), "Deposit");
    tap(CIntergalacticBankLayer::getKey() + ">Button_2");
    advance(0.5s);
    EXPECT_NE(alertContent().find("3.5%"), std::string::npos) << alertContent();
    // Closes the dialog without confirming it, so no deposit is sent and the row stays free for
    // the next step.
    Utils::removePopup(false);
    advance(0.5s);

    // The gold fell below the amount chosen.
    const std::uint32_t held = gold();
    ASSERT_GT(bankScreen()->getAmount(), 0);
    // Lowers only the client's record of the gold while the screen keeps its chosen amount,
    // leaving the player one gold short. The refusal must come before the dialog, and the true
    // figure is put back afterwards for the steps that follow.
    RoleProxy::getInstance()->m_roleInfo.m_gold = static_cast<std::uint32_t>(bankScreen()->getAmount() - 1);
    tap(CIntergalacticBankLayer::getKey() + ">Button_2");
    advance(0.3s);
    EXPECT_FALSE(isShown(AlertLayer::getKey()));
    EXPECT_EQ(textOf("csd/PromptLayer.csb>text_prompt"), "You do not hold that much gold: choose a smaller amount.");
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqDeposit>().empty());
    RoleProxy::getInstance()->m_roleInfo.m_gold = held;
    advance(1.5s);

    // The matured 1-day deposit of 100: the row gives the term alone, the collect dialog the guild's half on top.
    tapRow(0);
    ASSERT_EQ(caption(0), "Collect");
    EXPECT_EQ(rowText(0, "Text_yield"), "101");
    EXPECT_EQ(rowText(0, "Text_principal"), "100") << "what went in, beside what comes back";
    // Compared with the screen's current amount instead of a fixed figure, since the amount
    // follows the slider and the gold held.
    EXPECT_EQ(rowText(1, "Text_principal"),
              Utils::convertNumFormat(static_cast<std::uint64_t>(bankScreen()->getAmount())))
        << "a free row: what the slider would deposit";
    tap(CIntergalacticBankLayer::getKey() + ">Button_0");
    advance(0.5s);
    // The guild's 50 % raises the rate, not the deposit: half of 1.0 % is 0.5 %, together 1.5 %.
    // On 100 gold that is 1.5, rounded up to 2, so the dialog names 102 where the row says 101.
    EXPECT_NE(alertContent().find("1.5% (1.0% + 0.5% guild bonus)"), std::string::npos) << alertContent();
    EXPECT_NE(alertContent().find("102"), std::string::npos) << alertContent();
}

TEST_F(BankOnServer, AMaturedDepositIsRenewedAndARunningOneEndedEarly) {
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_DIAMOND_BANK));
    tapRow(0);
    ASSERT_EQ(caption(1), "Renew");
    tap(CIntergalacticBankLayer::getKey() + ">Button_1");
    advance(0.5s);
    confirmAlert();
    advance(0.5s);
    const auto renewals = server().received<MsgProto::MsgC2SReqOneKeyDeposit>();
    ASSERT_EQ(renewals.size(), 1u);
    EXPECT_EQ(renewals[0].m_depositid(), 1001u);
    // The renewed deposit takes the same row again and runs anew: the status goes back to
    // edc_WaitGet, Button_1 changes from renewing to ending early, and the star goes because
    // nothing matured is left on the tab.
    EXPECT_EQ(bankScreen()->getRowStatuses()[0], Deposit::edc_WaitGet);
    EXPECT_EQ(caption(1), "End early");
    EXPECT_FALSE(starred(0));

    tapTab(1);
    // Row 1 of the time tab holds the running 3-day deposit 2003, which came with the player and
    // was not made by this test.
    ASSERT_EQ(bankScreen()->getRowStatuses()[1], Deposit::edc_WaitGet);
    tapRow(1);
    tap(CIntergalacticBankLayer::getKey() + ">Button_1");
    advance(0.5s);
    confirmAlert();
    advance(0.5s);
    const auto ended = server().received<MsgProto::MsgC2SReqWithdraw>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].m_depositid(), 2003u);
    EXPECT_EQ(bankScreen()->getRowStatuses()[1], Deposit::eds_Non);
    EXPECT_EQ(caption(2), "Deposit");
}

TEST_F(BankOnServer, TheTimeTabIsHeldToThePoolAndUsesSpeedUpGoodsAtMostEveryThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_TIME_BANK));
    EXPECT_EQ(textOf("Text_money"), "60/1200 min");
    // Within 3 s of the opening the pool holds the amount back and nothing is used.
    drag("Slider_2", {400, 0});
    // The drag would reach the limit of 1200 minutes, but the pool holds only 60, so the amount
    // stops there. Plus at that point would ask for speed-up goods, were the 3 s not still
    // running.
    EXPECT_EQ(bankScreen()->getAmount(), 60);
    tap("Button_add");
    EXPECT_EQ(bankScreen()->getAmount(), 60);
    advance(0.5s);
    EXPECT_EQ(itemUses(), 0u);
    advance(3s);
    // The wait above has let the 3 s pass. Plus at the end of the pool now uses goods to enlarge
    // it, and a single request goes out.
    tap("Button_add");
    advance(0.5s);
    EXPECT_EQ(itemUses(), 1u);
    // Pulled back and pushed to the end again, the slider meets the pool's end a second time
    // shortly after the last use. It also takes the amount up to the enlarged pool, 60 and 10 more
    // minutes.
    drag("Slider_2", {-400, 0});
    drag("Slider_2", {400, 0});
    advance(0.5s);
    EXPECT_EQ(itemUses(), 1u) << "twice within 3 s uses goods once";
    // Ten goods of a minute each went into the pool: the slider reaches ten minutes further.
    EXPECT_EQ(bankScreen()->getAmount(), 70);
    EXPECT_EQ(textOf("Text_money"), "70/1200 min");
}

TEST_F(BankOnServer, TheInvitationNeedsAGuildAndGoesToTheGuildChat) {
    // The login tells the guild's id only; the record comes with the guild's own update.
    GuildProxy::getInstance()->m_guildInfo.clear();
    ASSERT_NO_FATAL_FAILURE(openFromRing(ArchitectureKeyHUD::AFT_DIAMOND_BANK));
    tap("Button_invate");
    advance(0.3s);
    ASSERT_TRUE(isShown(PropmtLayer::getKey()));
    EXPECT_EQ(textOf("text_prompt"), "Found a Guild");
    EXPECT_TRUE(server().received<MsgProto::MsgC2SSendTalk>().empty());
    advance(3s);

    MsgProto::GuildDB guild;
    guild.mutable_m_info()->set_m_gid(sample::Commanders::kOwnGuildId);
    guild.mutable_m_info()->set_m_name("Nova Vanguard");
    MsgProto::MsgS2CUpdateGuild update;
    // Each entry of m_types names what the entry of m_values at the same position holds, here a
    // serialized GuildDB. The two must be added in pairs.
    update.add_m_types(MsgProto::MsgS2CUpdateGuild::get_guild_info);
    update.add_m_values(guild.SerializeAsString());
    ASSERT_TRUE(server().push(update));
    advance(0.5s);
    // Makes sure the pushed record has arrived. Otherwise the second tap would be refused like the
    // first and the chat check would fail for the wrong reason.
    ASSERT_TRUE(GuildProxy::getInstance()->hasGuild());
    tap("Button_invate");
    advance(0.5s);
    const auto talks = server().received<MsgProto::MsgC2SSendTalk>();
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].m_talk().m_type(), MsgProto::tt_guild_talk);
    // Looks for one word of the invitation, so the rest of its wording may change without breaking
    // the test.
    EXPECT_NE(talks[0].m_talk().m_info().find("deposit"), std::string::npos);
    EXPECT_EQ(textOf("text_prompt"), "Your invitation went to the guild chat.");
}

}  // namespace
