// The mailbox against the local server: the HUD's mail button asks for the system tab and shows the loading until
// the page comes; the tab stars follow the unread counts; a drag past the bottom brings the next older page. A
// tapped unread mail fades the rows, opens the detail and is marked read; the detail fills its text and
// attachments, collects, and closes when its mail is deleted, by its own button or a one-key answer. The edit mode
// selects, collects, reads and deletes (holding back mails whose attachments wait), and deletes the whole tab after
// asking. The share offer shares through the stand-in and turns into the collect button. Closing the mailbox keeps
// 30 mails of a type.
#include <algorithm>
#include <string>

#include "Protocol/MsgDefine.pb.h"
#include "config/Localization.h"
#include "core/message/LayerMessage.h"
#include "core/popup/AlertData.h"
#include "core/popup/AlertLayer.h"
#include "core/popup/PropmtLayer.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "desktop/DesktopHost.h"
#include "engine/platform/Settings.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Text.h"
#include "journeys/SocialJourney.h"
#include "net/channel/PlatformHost.h"
#include "player/state/BagProxy.h"
#include "player/state/RoleProxy.h"
#include "social/screens/EmailDetailLayer.h"
#include "social/screens/EmailLayer.h"
#include "social/state/EmailProxy.h"
#include "support/LocalServer.h"

using namespace std::chrono_literals;

namespace {

using Mail = DataStruct::EmailInfo;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

class Mailbox : public SocialJourney {
protected:
    void SetUp() override {
        SocialJourney::SetUp();
        if (HasFatalFailure()) return;
        tap("btn_mail");
        frames(2);
        ASSERT_NE(box(), nullptr);
    }

    EmailLayer* box() const { return dynamic_cast<EmailLayer*>(find(EmailLayer::getKey())); }
    EmailDetailLayer* detail() const { return dynamic_cast<EmailDetailLayer*>(find(EmailDetailLayer::getKey())); }
    static EmailProxy::EmailList& held(Mail::EmailType type) {
        return EmailProxy::getInstance()->getEmailVecByType(type);
    }
    std::vector<engine::Widget*> rows() const {
        std::vector<engine::Widget*> shown;
        if (!box() || !box()->getTableView()) return shown;
        for (engine::TableViewCell* cell : box()->getTableView()->getVisibleCells())
            if (auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName("panel_item"))) shown.push_back(row);
        return shown;
    }
    engine::Widget* rowOf(int id) const {
        const auto& list = box()->getShownList();
        for (engine::Widget* row : rows()) {
            const auto at = static_cast<std::size_t>(row->getTag());
            if (at < list.size() && list[at].mailId == id) return row;
        }
        return nullptr;
    }
    // The first shown mail that the test wants.
    template <typename Wanted>
    const Mail* shownMail(Wanted wanted) const {
        const auto& list = box()->getShownList();
        const auto it = std::find_if(list.begin(), list.end(), wanted);
        return it == list.end() ? nullptr : &*it;
    }
    void openMail(int id) {
        engine::Widget* row = rowOf(id);
        ASSERT_NE(row, nullptr);
        tapNode(*row);
        advance(1s);
        ASSERT_NE(detail(), nullptr);
    }
    bool starOn(const char* tab) const {
        const engine::Widget* panel = box()->findWidget(tab);
        const engine::Node* star = panel ? panel->findDescendant("img_star") : nullptr;
        return star && star->isVisible();
    }
    std::string prompt() const { return isShown(PropmtLayer::getKey()) ? textOf("text_prompt") : std::string(); }
    engine::Button& detailButton(const char* name) const {
        return *dynamic_cast<engine::Button*>(require(EmailDetailLayer::getKey() + ">" + name));
    }
};

TEST_F(Mailbox, TheSystemTabLoadsWithItsStarsAndADragPastTheBottomBringsOlderMail) {
    // The request is on its way over the socket; on a busy machine it may not have arrived yet.
    EXPECT_TRUE(LocalServer::waitUntil([this] { return !server().received<MsgProto::MsgC2SReqMail>().empty(); }));
    const auto asked = server().received<MsgProto::MsgC2SReqMail>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].m_mtype(), MsgProto::mt_sys);
    EXPECT_EQ(asked[0].m_reqtype(), MsgProto::MsgC2SReqMail::e_get_new);
    advance(1s);
    EXPECT_FALSE(box()->isLoadingShown()) << "the page came";
    ASSERT_EQ(box()->getShownList().size(), 10u);
    EXPECT_TRUE(starOn("panel_system"));
    EXPECT_TRUE(starOn("panel_guild"));
    savePicture("journey-mail-system.png");

    // Pulled down past its top, the list asks for the newest page again.
    dragNode(*rows()[rows().size() / 2], {0, -1600});
    advance(2s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqMail>().size(), 2u);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqMail>().back().m_reqtype(), MsgProto::MsgC2SReqMail::e_get_new);

    const int oldest = box()->getShownList().back().mailId;
    dragNode(*rows().front(), {0, 1600});
    advance(2s);
    const auto older = server().received<MsgProto::MsgC2SReqMail>().back();
    EXPECT_EQ(older.m_reqtype(), MsgProto::MsgC2SReqMail::e_get_index);
    EXPECT_EQ(older.m_last_mail_id(), static_cast<unsigned>(oldest));
    EXPECT_EQ(box()->getShownList().size(), 20u);
    EXPECT_EQ(rowOf(box()->getShownList().front().mailId), nullptr) << "the view stays down the list";

    // The guild tab: its read mark clears its star.
    tap("panel_guild");
    advance(1s);
    EXPECT_EQ(box()->getOpenType(), Mail::ET_guild);
    EXPECT_EQ(server().received<MsgProto::MsgC2SReqMail>().back().m_mtype(), MsgProto::mt_guild);
    tap("btn_manage");
    advance(0.5s);
    ASSERT_TRUE(box()->isEditState());
    tap("btn_read");
    advance(1s);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqReadRedPoint>().back().m_isall());
    EXPECT_FALSE(starOn("panel_guild"));
    EXPECT_FALSE(box()->isEditState());

    // A page that does not come leaves the loading on, until the role information is answered again.
    server().answer<MsgProto::MsgC2SReqMail>(nullptr);
    tap("panel_event");
    advance(1s);
    EXPECT_TRUE(box()->isLoadingShown());
    EXPECT_TRUE(isShown("loading"));
    // The loading sign stands alone: its text below its spinner, the empty tab's tip hidden until the page comes.
    EXPECT_FALSE(isShown("txt_noMailTip"));
    const engine::Node* loading = require("loading");
    engine::SkeletonAnimation* spinner = nullptr;
    const engine::Node* label = nullptr;
    for (const auto& child : loading->getChildren()) {
        if (auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(child.get())) spinner = skeleton;
        if (dynamic_cast<engine::Text*>(child.get())) label = child.get();
    }
    ASSERT_TRUE(spinner && label);
    const engine::Rect spun = spinner->getNodeToParentTransform().bounds(spinner->getSkeletonBounds());
    const engine::Rect written = label->getNodeToParentTransform().bounds({{0, 0}, label->getContentSize()});
    EXPECT_LE(written.maxY(), spun.minY()) << "the text stands clear below the spinner";
    savePicture("journey-mail-loading.png");
    Utils::broadcastLayerMessage(LayerMessage::MT_role_info_answered);
    frames(1);
    EXPECT_FALSE(isShown("loading"));
    EXPECT_EQ(isShown("txt_noMailTip"), box()->getShownList().empty());
}

TEST_F(Mailbox, AnUnreadMailOpensMarkedReadCollectsAndIsDeletedByItsOwnButton) {
    advance(1s);
    // A mail read before opens without a read mark.
    const Mail* read = shownMail([](const Mail& mail) { return mail.state == Mail::ST_read; });
    ASSERT_NE(read, nullptr);
    openMail(read->mailId);
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqReadRedPoint>().empty());
    tap("btn_back");
    advance(1s);
    ASSERT_EQ(detail(), nullptr);

    const Mail* welcome = shownMail(
        [](const Mail& mail) { return mail.state == Mail::ST_new && !mail.items.empty() && !mail.equips.empty(); });
    ASSERT_NE(welcome, nullptr);
    const int id = welcome->mailId;
    const int goods = welcome->items.front().m_first;
    const int before =
        BagProxy::getInstance()->getGoodsById(goods) ? BagProxy::getInstance()->getGoodsById(goods)->m_second : 0;
    openMail(id);
    const auto marks = server().received<MsgProto::MsgC2SReqReadRedPoint>();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_type(), MsgProto::ERPT_Mail_System);
    EXPECT_EQ(marks[0].m_id().m_ids(0), static_cast<unsigned>(id));
    EXPECT_EQ(textOf("word_title"), text("title_welcome.localmail"));
    const std::string body = textOf(EmailDetailLayer::getKey() + ">word_content");
    EXPECT_NE(body.find(text("param_sector.localmail")), std::string::npos) << body;
    EXPECT_NE(body.find('\n'), std::string::npos);
    EXPECT_EQ(countShown("word_amount"), static_cast<int>(welcome->items.size() + welcome->equips.size()));
    EXPECT_FALSE(detailButton("btn_delete").isEnabled()) << "the attachments wait";
    savePicture("journey-mail-detail.png");

    tap("btn_reward");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqGetMailItem>().size(), 1u);
    EXPECT_TRUE(detailButton("btn_delete").isEnabled());
    EXPECT_FALSE(detailButton("btn_reward").isEnabled());
    ASSERT_NE(BagProxy::getInstance()->getGoodsById(goods), nullptr);
    EXPECT_GT(BagProxy::getInstance()->getGoodsById(goods)->m_second, before);

    const std::size_t pages = server().received<MsgProto::MsgC2SReqMail>().size();
    tap("btn_delete");
    advance(1s);
    ASSERT_EQ(server().received<MsgProto::MsgC2SReqDelMail>().size(), 1u);
    EXPECT_EQ(detail(), nullptr) << "the answer closes the detail";
    EXPECT_GT(server().received<MsgProto::MsgC2SReqMail>().size(), pages) << "and the list is asked again";
    EXPECT_EQ(rowOf(id), nullptr);
    // The list was looked at from its top, and it shows its top still: no mail is hidden above it.
    const engine::TableView* table = box()->getTableView();
    EXPECT_EQ(table->getContentOffset(), table->firstCellOffset());
}

TEST_F(Mailbox, EditModeHoldsBackWaitingAttachmentsAndDeletesTheTabOnlyAfterAsking) {
    advance(1s);
    // The list's foot: down to where the manage bar would stand, and above the bar while it shows.
    const auto listFoot = [this] { return box()->getTableView()->convertToWorldSpace({0, 0}).y; };
    engine::Node* bar = box()->findDescendant("panel_manage");
    ASSERT_NE(bar, nullptr);
    const float barFoot = bar->convertToWorldSpace({0, 0}).y;
    const float barTop = bar->convertToWorldSpace({0, bar->getContentSize().height}).y;
    EXPECT_GE(listFoot(), barFoot);
    EXPECT_LT(listFoot(), barTop) << "no empty band where the hidden bar stands";
    tap("btn_manage");
    advance(0.5s);
    ASSERT_TRUE(box()->isEditState());
    EXPECT_GE(listFoot(), barTop);
    // One box ticked: the buttons act on the selection, and collecting sends only the mails with attachments.
    const Mail* plain = shownMail([](const Mail& mail) { return !mail.hasAttach(); });
    const Mail* gift = shownMail([](const Mail& mail) { return mail.hasAttach() && mail.state != Mail::ST_taken; });
    ASSERT_TRUE(plain && gift);
    const int plainId = plain->mailId;
    const int giftId = gift->mailId;
    for (const int id : {plainId, giftId}) {
        ASSERT_NE(rowOf(id), nullptr);
        tapNode(*rowOf(id)->findDescendant("checkBox_select"));
        advance(0.3s);
    }
    EXPECT_EQ(box()->getSelection().size(), 2u);
    EXPECT_EQ(textOf("txt_gift"), text("gift.mail"));
    tap("btn_gift");
    advance(1s);
    const auto taken = server().received<MsgProto::MsgC2SReqGetMailItem>();
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_EQ(taken[0].m_mid_size(), 1);
    EXPECT_EQ(taken[0].m_mid(0), static_cast<unsigned>(giftId));
    EXPECT_FALSE(box()->isEditState()) << "the press ends the edit mode";
    tap("btn_manage");
    advance(0.5s);
    tap("btn_all");
    advance(0.5s);
    EXPECT_EQ(box()->getSelection().size(), box()->getShownList().size());
    EXPECT_EQ(textOf("txt_delete"), text("delete.mail"));
    tap("btn_delete");
    advance(0.5s);
    const auto deleted = server().received<MsgProto::MsgC2SReqDelMail>();
    ASSERT_EQ(deleted.size(), 1u);
    for (const auto id : deleted[0].m_ids()) {
        const auto& list = box()->getShownList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [id](const Mail& mail) { return mail.mailId == static_cast<int>(id); });
        if (it != list.end()) EXPECT_FALSE(it->hasAttach() && it->state != Mail::ST_taken);
    }
    EXPECT_EQ(prompt(), text("NotDelItem.Email"));
    EXPECT_FALSE(box()->isEditState());
    advance(2s);

    tap("btn_manage");
    advance(0.5s);
    tap("btn_delete");
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    EXPECT_TRUE(server().received<MsgProto::MsgC2SReqMailOneKey>().empty()) << "nothing before the confirmation";
    const std::size_t pages = server().received<MsgProto::MsgC2SReqMail>().size();
    tap(AlertLayer::getKey() + ">btn_confirm");
    advance(1s);
    const auto oneKey = server().received<MsgProto::MsgC2SReqMailOneKey>();
    ASSERT_EQ(oneKey.size(), 1u);
    EXPECT_EQ(oneKey[0].m_type(), MsgProto::MsgC2SReqMailOneKey::e_onekey_del);
    EXPECT_EQ(oneKey[0].m_mt(), MsgProto::mt_sys);
    EXPECT_GT(server().received<MsgProto::MsgC2SReqMail>().size(), pages);
    EXPECT_TRUE(std::all_of(box()->getShownList().begin(), box()->getShownList().end(), [](const Mail& mail) {
        return mail.hasAttach() && mail.state != Mail::ST_taken;
    })) << "only mails with waiting attachments are left";
}

TEST_F(Mailbox, TheShareOfferSharesThenCollectsAndAOneKeyAnswerClosesTheDetail) {
    advance(1s);
    const Mail* offer = shownMail([](const Mail& mail) { return mail.sysChild == Mail::SC_share; });
    ASSERT_NE(offer, nullptr);
    const int id = offer->mailId;
    openMail(id);
    EXPECT_EQ(detailButton("btn_reward").getTitleText(), text("share.Email"));
    // The desktop's stand-in for the phone's services answers every share as done.
    std::unique_ptr<PlatformHost> previous =
        PlatformHost::install(std::make_unique<DesktopHost>(engine::Settings::shared()));
    tap("btn_reward");
    advance(2s);
    PlatformHost::install(std::move(previous));
    const auto shared = server().received<MsgProto::MsgC2SReqShareMail>();
    ASSERT_EQ(shared.size(), 1u) << "after the stand-in's success";
    EXPECT_EQ(shared[0].m_mid(), static_cast<unsigned>(id));
    EXPECT_EQ(detailButton("btn_reward").getTitleText(), text("getReward.Email"));

    // The one-key collection empties the list the detail's mail lived in: the detail goes with it.
    MsgProto::MsgS2CAckMailOneKey answer;
    answer.set_m_type(MsgProto::MsgS2CAckMailOneKey::e_onekey_getitem);
    answer.set_m_isok(true);
    answer.set_m_mt(MsgProto::mt_sys);
    server().push(answer);
    advance(1s);
    EXPECT_EQ(detail(), nullptr);
}

TEST_F(Mailbox, ADetailOfAMailGoneMeanwhileClosesAtOnceAndClosingTheBoxKeepsThirty) {
    advance(1s);
    for (int page = 0; page < 4; ++page) {
        dragNode(*rows()[rows().size() / 2], {0, 1600});
        advance(2s);
    }
    ASSERT_GT(held(Mail::ET_system).size(), 30u);
    // The tapped mail is deleted while the rows fade: the detail opens on nothing and closes itself.
    engine::Widget* row = rows()[rows().size() / 2];
    const int id = box()->getShownList()[static_cast<std::size_t>(row->getTag())].mailId;
    tapNode(*row);
    MsgProto::MsgS2CAckDelMail gone;
    gone.set_m_type(MsgProto::mt_sys);
    gone.add_m_ids(static_cast<unsigned>(id));
    server().push(gone);
    advance(1s);
    EXPECT_EQ(detail(), nullptr);
    EXPECT_TRUE(isShown(EmailLayer::getKey()));

    tap("btn_back");
    advance(1s);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(held(Mail::ET_system).size(), EmailProxy::kKeptMails);
}

TEST_F(Mailbox, TheDeletedMailsDetailClosesItselfAndLeavesAPopupOverItOpen) {
    advance(1s);
    const int id = box()->getShownList().front().mailId;
    openMail(id);
    // Another popup comes over the detail before the deletion's answer.
    Utils::createAlertDialog("", text("DelAllConfirm.Email"), DataStruct::AlertData::AT_confirm, nullptr, nullptr,
                             false, true, nullptr, true, false, false);
    advance(0.5s);
    ASSERT_TRUE(isShown(AlertLayer::getKey()));
    MsgProto::MsgS2CAckDelMail gone;
    gone.set_m_type(MsgProto::mt_all);
    gone.add_m_ids(static_cast<unsigned>(id));
    server().push(gone);
    advance(1s);
    EXPECT_EQ(detail(), nullptr) << "the detail of the deleted mail closes";
    EXPECT_TRUE(isShown(AlertLayer::getKey())) << "and the popup over it stays";
}

}  // namespace
