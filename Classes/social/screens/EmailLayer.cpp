/*
 * Runs the mailbox: tabs over a table of mails, an edit mode that works on several mails at once,
 * and the opening of a single mail. Requests go out from here, and EmailProxy reports the answers
 * to updateEmailCallBack; copyList then copies the open type's mails into m_shown, and the table
 * draws its rows from that copy. m_openType picks the tab, m_reqType goes into the requests, and
 * m_busy blocks taps and tab changes while a tapped mail fades out. Edit mode is switched by
 * broadcast, even from within, and arrives in handleEvent.
 */
#include "social/screens/EmailLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/BaseMessage.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/message/Request.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "player/state/RoleProxy.h"
#include "social/screens/EmailRules.h"
#include "social/state/EmailProxy.h"

namespace {

constexpr const char* kRowName = "panel_item";
constexpr const char* kLoadingName = "loading";
// The list sliding out takes this name, so the next tab change can find and drop it if it is still
// on its way.
constexpr const char* kOldListName = "old_panel_list";
constexpr const char* kTableName = "tableview";
// A list enters from 640 to the right of this place and leaves to 640 left of it in the same time,
// so the two move as one strip.
constexpr float kListX = 320;
constexpr float kEnterX = 960;
constexpr float kLeaveX = -320;
constexpr float kPressedScale = 0.95f;
constexpr float kLoadingFontSize = 20;
constexpr float kLoadingTextGap = 8;
constexpr float kHeldBackSeconds = 1.0f;

using Mail = DataStruct::EmailInfo;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

bool isMailType(int type) {
    return type >= Mail::ET_system && type <= Mail::ET_event;
}

struct TabWidget {
    const char* name;
    int type;
};
constexpr TabWidget kTabs[] = {
    {"panel_system", Mail::ET_system}, {"panel_guild", Mail::ET_guild}, {"panel_event", Mail::ET_event}};

// One button of the edit bar in its two roles: the idle pair applies while no row is ticked, the
// selected pair once one is. btn_delete, for example, carries ET_delete_all at first and ET_delete
// after a tick, so the tag alone tells editBtnClicked what to do.
struct EditButton {
    const char* button;
    const char* label;
    int idleTag;
    const char* idleText;
    int selectedTag;
    const char* selectedText;
};
constexpr EditButton kEditButtons[] = {
    {"btn_all", "txt_all", EmailLayer::ET_select_all, "all.mail", EmailLayer::ET_select_none, "none.mail"},
    {"btn_gift", "txt_gift", EmailLayer::ET_collect_all, "giftall.mail", EmailLayer::ET_collect, "gift.mail"},
    {"btn_read", "txt_read", EmailLayer::ET_read_all, "readall.mail", EmailLayer::ET_read, "read.mail"},
    {"btn_delete", "txt_delete", EmailLayer::ET_delete_all, "deleteall.mail", EmailLayer::ET_delete, "delete.mail"},
};

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

// Goes out as a broadcast instead of a call to setEditState, so other listeners can follow; this
// layer gets it back in handleEvent.
void endEditMode() {
    Utils::broadcastLayerMessage(LayerMessage::MT_list_edit_off);
}

// Mind the field names: m_type holds the action here and m_mt the mail type, while in the collect
// and delete requests m_type is the mail type.
void sendOneKey(MsgProto::MsgC2SReqMailOneKey::EActionType action, int type) {
    MsgProto::MsgC2SReqMailOneKey request;
    request.set_m_type(action);
    request.set_m_mt(static_cast<MsgProto::EMailType>(type));
    sendRequest(std::move(request));
}

}  // namespace

const std::string& EmailLayer::getKey() {
    static const std::string key(Res::path_MailMainLayer);
    return key;
}

EmailLayer::EmailLayer() : BaseLayer(getKey()) {}

// The callback goes first, so nothing reserveSomeEmail sets off can reach a layer that is being
// destroyed.
EmailLayer::~EmailLayer() {
    auto mail = EmailProxy::getInstance();
    mail->removeCallBack(this);
    mail->reserveSomeEmail();
}

// The order counts: updRedPoint and switchLabel need the tabs found by setUI, and the callback is
// in place before switchLabel sends the first request. Its force argument gets the first tab past
// the check for a tab already open.
bool EmailLayer::init() {
    if (!BaseLayer::init()) return false;
    m_busy = false;
    m_replyPending = false;
    m_loadingShown = false;
    setUI();
    updRedPoint();
    EmailProxy::getInstance()->addCallBack(
        [this](DataStruct::EmailCallBackType kind, void* data) { updateEmailCallBack(kind, data); }, this);
    listenToBroadcastsOnly();
    switchLabel(Mail::ET_system, true);
    return true;
}

void EmailLayer::setUI() {
    engine::Widget& tabs = widget(&widget(kTopPanel), "panel_tab");
    for (const TabWidget& tab : kTabs) {
        engine::Widget& panel = widget(&tabs, tab.name);
        panel.setTag(tab.type);
        panel.setTouchEnabled(true);
        onClick(panel, [this, &panel] { labelClicked(panel); });
        m_tabs[tab.type] = &panel;
    }
    m_rowTemplate = &widget("panel_item");
    m_rowTemplate->setVisible(false);

    // The first list area holds the first table; each tab opening slides in a fresh copy of the drawn one.
    engine::Widget& list = widget(kListPanel);
    // Copied before addTable, so that each later clone is an area without a table and gets one of
    // its own.
    m_listTemplate = list.clone();
    m_listHeight = list.getContentSize().height;
    m_listArea = &list;
    m_tableView = addTable(list);

    m_manage = &widget(&widget(kBottomPanel), "panel_manage");
    for (const EditButton& entry : kEditButtons) {
        engine::Widget& button = widget(m_manage, entry.button);
        button.setTag(entry.selectedTag == ET_select_none ? ET_select_all : entry.selectedTag);
        onClick(button, [this, &button] { editBtnClicked(button); });
    }
    m_manage->setVisible(false);
    fitList();
}

// Outside edit mode the list also takes the room of the hidden edit bar. With a drawn height of
// 700, a bottom panel of 120 and the bar at y = 80, the list is 740 high, and 700 once the bar
// shows.
void EmailLayer::fitList() {
    if (!m_listArea || !m_tableView || !m_manage) return;
    const engine::Widget& bottom = widget(kBottomPanel);
    const float below = isEditState() ? 0 : bottom.getContentSize().height - m_manage->getPosition().y;
    const engine::Size size{m_listArea->getContentSize().width, m_listHeight + below};
    if (size.height == m_listArea->getContentSize().height && size == m_tableView->getViewSize()) return;
    // The area hangs from its top edge, and the table stands on the area's foot.
    m_listArea->setContentSize(size);
    m_tableView->resizeViewKeepingTop(size);
}

// The area, as parent, keeps the table alive after the local Ref ends, so the raw pointer lasts as
// long as the table stays in it. The container starts invisible and the caller has to fade it in;
// setUI doesn't, because init's switchLabel replaces that first table at once.
engine::TableView* EmailLayer::addTable(engine::Widget& area) {
    engine::Ref<engine::TableView> table = engine::TableView::create(this, area.getContentSize());
    table->setDirection(engine::TableView::Direction::vertical);
    table->setVerticalFillOrder(engine::TableView::FillOrder::topDown);
    table->setDelegate(this);
    table->setName(kTableName);
    // Its rows come in with the container's fade.
    table->getContainer()->setCascadeOpacityEnabled(true);
    table->getContainer()->setOpacity(0);
    area.addChild(table);
    return table;
}

void EmailLayer::labelClicked(engine::Widget& tab) {
    click();
    switchLabel(tab.getTag(), false);
}

// Drops a list still leaving, slides the new one in and the present one out, then asks for new
// mails and meanwhile shows those the proxy already holds. Edit mode ends even when the tapped tab
// is the open one. Nothing happens while a tapped mail is opening, since openMail still relies on
// m_openType.
void EmailLayer::switchLabel(int type, bool force) {
    if (m_busy) return;
    if (isEditState()) endEditMode();
    if (type == m_openType && !force) return;
    m_openType = type;
    if (isMailType(type)) m_reqType = type;
    for (const auto& [tabType, tab] : m_tabs) widget(tab, "image").setVisible(tabType == m_openType);

    engine::Widget& top = widget(kTopPanel);
    if (engine::Node* left = top.getChildByName(kOldListName)) left->removeFromParent();
    engine::Ref<engine::Widget> area = m_listTemplate->clone();
    area->setVisible(true);
    top.addChild(area);
    engine::TableView* table = addTable(*area);
    table->getContainer()->runAction(engine::FadeIn::create(kSlideSeconds));

    const float y = area->getPosition().y;
    area->setPosition({kEnterX, y});
    area->runAction(engine::MoveTo::create(kSlideSeconds, {kListX, y}));
    if (m_listArea) {
        m_listArea->setName(kOldListName);
        m_listArea->stopAllActions();
        m_listArea->runAction(
            engine::Sequence::create({engine::MoveTo::create(kSlideSeconds, {kLeaveX, m_listArea->getPosition().y}),
                                      engine::RemoveSelf::create()}));
    }
    m_listArea = area;
    m_tableView = table;
    fitList();
    reqNewEmail();
    // Coming after reqNewEmail, this clears m_replyPending again, so the answer to a tab's opening
    // request reloads from the top, while answers to later pulls keep the offset.
    updateList(true);
}

// Copies the records themselves, so rows can still be drawn after the proxy drops a mail. Call it
// before reloading the table, which counts and draws from m_shown.
void EmailLayer::copyList() {
    m_shown.clear();
    if (!isMailType(m_openType)) return;
    for (const auto& mail : EmailProxy::getInstance()->getEmailVecByType(static_cast<Mail::EmailType>(m_openType)))
        m_shown.push_back(*mail);
}

void EmailLayer::reloadKeepingPosition() {
    if (m_tableView) m_tableView->reloadData(engine::TableView::Reload::keepOffset);
}

// Goes to the top when forced or when no reply is pending; otherwise it keeps the offset, so a
// page of older mails doesn't throw the reader back to the first row.
void EmailLayer::updateList(bool forceToTop) {
    copyList();
    if (m_tableView) {
        const bool toTop = forceToTop || !m_replyPending;
        m_tableView->reloadData(toTop ? engine::TableView::Reload::fromTop : engine::TableView::Reload::keepOffset);
    }
    m_replyPending = false;
    showEmptyTip();
}

void EmailLayer::showEmptyTip() {
    // An empty tab says so only once its page has come: while it loads, the loading sign stands there alone.
    if (m_listArea)
        if (auto* tip = findWidget<engine::Widget>(m_listArea, "txt_noMailTip"))
            tip->setVisible(m_shown.empty() && !m_loadingShown);
}

void EmailLayer::reqNewEmail() {
    MsgProto::MsgC2SReqMail request;
    request.set_m_reqtype(MsgProto::MsgC2SReqMail::e_get_new);
    request.set_m_mtype(static_cast<MsgProto::EMailType>(m_reqType));
    sendRequest(std::move(request));
    m_replyPending = true;
    setReqState(true);
}

// The last shown mail's id marks the place to page on from, so an empty list has nothing to ask
// with.
void EmailLayer::reqHistoryEmail() {
    if (m_shown.empty()) return;
    MsgProto::MsgC2SReqMail request;
    request.set_m_last_mail_id(static_cast<std::uint32_t>(m_shown.back().mailId));
    request.set_m_reqtype(MsgProto::MsgC2SReqMail::e_get_index);
    request.set_m_mtype(static_cast<MsgProto::EMailType>(m_reqType));
    sendRequest(std::move(request));
    m_replyPending = true;
    setReqState(true);
}

// A repeated call with the same value does nothing, which keeps it to one loading sign. The flag
// is set before showEmptyTip, which reads it.
void EmailLayer::setReqState(bool on) {
    if (on == m_loadingShown) return;
    m_loadingShown = on;
    showEmptyTip();
    engine::Node* root = getRootPanel();
    if (!root) return;
    if (!on) {
        if (engine::Node* loading = root->getChildByName(kLoadingName)) loading->removeFromParent();
        return;
    }
    engine::Ref<engine::Node> loading = engine::Node::create();
    loading->setName(kLoadingName);
    const engine::Size size = root->getContentSize();
    loading->setPosition({size.width / 2, size.height / 2});
    // The spinner turns on the middle, its text stands below it.
    float below = 0;
    if (auto animation = Utils::createSkeletonAnimation("Jiazai.json", {}, 1)) {
        animation->setAnimation(0, "idle", true);
        loading->addChild(animation);
        // However far it has turned: the circle round its bounds.
        const engine::Rect bounds = animation->getSkeletonBounds();
        // Half the diagonal is the furthest a corner of the bounds gets from their centre while
        // turning. Bounds of 60 by 80 centred on 0 have a diagonal of 100, so below is -50 and the
        // text's top edge lands at -58.
        below = bounds.center().y - std::hypot(bounds.size.width, bounds.size.height) / 2;
    }
    engine::Ref<engine::Text> label = engine::Text::create(text("loading.Common"), "", kLoadingFontSize);
    label->setAnchorPoint({0.5f, 1});
    label->setPosition({0, below - kLoadingTextGap});
    loading->addChild(label);
    root->addChild(loading, 1);
}

// Nothing is requested in edit mode: the selection is keyed by row index, and mails coming in at
// the top would shift the rows under it.
void EmailLayer::tableToTop(engine::TableView* /*table*/) {
    if (!isEditState()) reqNewEmail();
}

void EmailLayer::tableToBottom(engine::TableView* /*table*/) {
    if (!isEditState()) reqHistoryEmail();
}

// The edit bar's visibility is the state itself, so hiding the bar for another reason would end
// edit mode as well.
bool EmailLayer::isEditState() const {
    return m_manage && m_manage->isVisible();
}

// The bar is shown or hidden first, because fitList and the redrawn rows ask isEditState. The
// selection is emptied before the reload, so the boxes are drawn unticked.
void EmailLayer::setEditState(bool on) {
    if (m_manage) m_manage->setVisible(on);
    fitList();
    updEditLayout(true);
    m_selection.clear();
    reloadKeepingPosition();
}

void EmailLayer::updEditLayout(bool nothingSelected) {
    if (!m_manage) return;
    for (const EditButton& entry : kEditButtons) {
        engine::Widget& button = widget(m_manage, entry.button);
        button.setTag(nothingSelected ? entry.idleTag : entry.selectedTag);
        widget<engine::Text>(&button, entry.label)
            .setString(text(nothingSelected ? entry.idleText : entry.selectedText));
    }
}

// The box's tag is the row index set by refreshCellItem. The mail's id is stored under it, so
// selectedMails can find the mail after the list has changed.
void EmailLayer::selectOneItem(engine::CheckBox& box) {
    const int index = box.getTag();
    if (box.isSelected()) {
        if (index >= 0 && index < static_cast<int>(m_shown.size()))
            m_selection[index] = m_shown[static_cast<std::size_t>(index)].mailId;
    } else {
        m_selection.erase(index);
    }
    updEditLayout(m_selection.empty());
}

// Looks mails up by id and leaves out those no longer in m_shown. If row 2 was ticked as mail 40
// and that mail now stands in row 3, mail 40 is still the one returned.
std::vector<DataStruct::EmailInfo> EmailLayer::selectedMails() const {
    std::vector<DataStruct::EmailInfo> mails;
    for (const auto& [index, id] : m_selection) {
        const auto it =
            std::find_if(m_shown.begin(), m_shown.end(), [id = id](const Mail& mail) { return mail.mailId == id; });
        if (it != m_shown.end()) mails.push_back(*it);
    }
    return mails;
}

// The tag set by updEditLayout names the action. Collecting, reading and deleting a selection send
// the ids that EmailRules picks, or nothing when it picks none; edit mode ends either way.
void EmailLayer::editBtnClicked(engine::Widget& button) {
    click();
    switch (button.getTag()) {
        case ET_select_all:
            for (std::size_t i = 0; i < m_shown.size(); ++i) m_selection[static_cast<int>(i)] = m_shown[i].mailId;
            reloadKeepingPosition();
            updEditLayout(false);
            break;
        case ET_select_none:
            if (!m_selection.empty()) {
                m_selection.clear();
                reloadKeepingPosition();
            }
            updEditLayout(true);
            break;
        case ET_collect: {
            Utils::broadcastLayerMessage(LayerMessage::MT_res_fly_clear);
            const std::vector<int> ids = EmailRules::toCollect(selectedMails());
            if (!ids.empty()) {
                MsgProto::MsgC2SReqGetMailItem request;
                request.set_m_type(static_cast<MsgProto::EMailType>(m_reqType));
                for (const int id : ids) request.add_m_mid(static_cast<std::uint32_t>(id));
                sendRequest(std::move(request));
            }
            endEditMode();
            break;
        }
        case ET_read: {
            const std::vector<int> ids = EmailRules::toRead(selectedMails());
            if (!ids.empty()) sendMarkRedPoint(ids, false);
            endEditMode();
            break;
        }
        case ET_delete: {
            bool heldBack = false;
            // heldBack is separate from the ids, so one click can both send a deletion for some
            // mails and show the message about others.
            const std::vector<int> ids = EmailRules::toDelete(selectedMails(), heldBack);
            if (!ids.empty()) {
                MsgProto::MsgC2SReqDelMail request;
                request.set_m_type(static_cast<MsgProto::EMailType>(m_reqType));
                for (const int id : ids) request.add_m_ids(static_cast<std::uint32_t>(id));
                sendRequest(std::move(request));
            }
            if (heldBack) UIManager::getInstance()->showAutoPopMsg(text("NotDelItem.Email"), kHeldBackSeconds);
            endEditMode();
            break;
        }
        case ET_collect_all:
            Utils::broadcastLayerMessage(LayerMessage::MT_res_fly_clear);
            sendOneKey(MsgProto::MsgC2SReqMailOneKey::e_onekey_getitem, m_reqType);
            endEditMode();
            break;
        case ET_read_all:
            sendMarkRedPoint({}, true);
            endEditMode();
            break;
        case ET_delete_all: {
            // Copied because the callback runs later. It captures the type and not this, so it
            // depends neither on the layer nor on the tab open by then. Edit mode goes on until
            // that callback runs.
            const int type = m_reqType;
            Utils::createAlertDialog(
                "", text("DelAllConfirm.Email"), DataStruct::AlertData::AT_confirm,
                [type] {
                    sendOneKey(MsgProto::MsgC2SReqMailOneKey::e_onekey_del, type);
                    endEditMode();
                },
                nullptr, true, true, nullptr, true, false, false);
            break;
        }
        default: break;
    }
}

// Needs m_tabs filled. redPointTag turns a mail type into the key RoleProxy counts unread entries
// under.
void EmailLayer::updRedPoint() {
    auto roles = RoleProxy::getInstance();
    for (const auto& [type, tab] : m_tabs)
        widget(tab, "img_star").setVisible(roles->getUnreadCnt(EmailRules::redPointTag(type)) > 0);
}

void EmailLayer::sendMarkRedPoint(const std::vector<int>& ids, bool all) {
    RoleProxy::getInstance()->sendMarkReadStateMsg(EmailRules::redPointTag(m_openType), ids, all);
}

std::ptrdiff_t EmailLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<std::ptrdiff_t>(m_shown.size());
}

engine::Size EmailLayer::tableCellSizeForIndex(engine::TableView* /*table*/, std::ptrdiff_t /*index*/) {
    return m_rowTemplate ? m_rowTemplate->getContentSize() : engine::Size{};
}

// Reuses a cell when the table has one to spare. The row and its listeners are made once per cell
// and serve many indexes, so a listener must read the index from the tag and not capture it.
engine::Ref<engine::TableViewCell> EmailLayer::tableCellAtIndex(engine::TableView* table, std::ptrdiff_t index) {
    // The row carries its index as its tag, so a cell finds its row by name.
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    auto* row = dynamic_cast<engine::Widget*>(cell->getChildByName(kRowName));
    if (!row) {
        engine::Ref<engine::Widget> made = m_rowTemplate->clone();
        const engine::Size size = made->getContentSize();
        made->setName(kRowName);
        made->setVisible(true);
        made->setAnchorPoint({0.5f, 0.5f});
        made->setPosition({size.width / 2, size.height / 2});
        made->setCascadeOpacityEnabled(true);
        made->setTouchEnabled(true);
        // The row takes touches for its press effect; not swallowing them leaves them to the
        // table, which scrolls and reports the tap to tableCellTouched.
        made->setSwallowTouches(false);
        made->addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
            if (!sender) return;
            sender->setScale(type == engine::TouchEventType::began ? kPressedScale : 1.0f);
        });
        auto& box = widget<engine::CheckBox>(made.get(), "checkBox_select");
        box.addEventListener([this](engine::CheckBox* sender, engine::CheckBox::Event) {
            if (sender) selectOneItem(*sender);
        });
        cell->addChild(made);
        row = made.get();
    }
    // A reused row may have been faded to 0 by tableCellTouched.
    row->setOpacity(255);
    refreshCellItem(*row, static_cast<int>(index));
    return cell;
}

// Sets each star, icon and box both ways, shown or hidden, because a reused row still carries the
// look of its last mail. An index outside m_shown leaves the row as it was.
void EmailLayer::refreshCellItem(engine::Widget& row, int index) {
    if (index < 0 || index >= static_cast<int>(m_shown.size())) return;
    const Mail& mail = m_shown[static_cast<std::size_t>(index)];
    const auto lookUp = [](const std::string& key) { return text(key); };
    row.setTag(index);
    auto& name = widget<engine::Text>(&row, "word_name");
    name.setString(EmailRules::senderName(mail, lookUp));
    name.enableOutline(name.getTextColor(), 1);
    widget<engine::Text>(&row, "word_time").setString(Utils::getDate(static_cast<long>(mail.time), true));
    widget<engine::Text>(&row, "word_des").setString(EmailRules::title(mail, lookUp));
    widget(&row, "img_star").setVisible(mail.state == Mail::ST_new);
    const bool gift = EmailRules::attachmentsWaiting(mail);
    widget(&row, "img_gift").setVisible(gift);
    widget(&row, "img_normal").setVisible(!gift);
    const bool editing = isEditState();
    widget(&row, "img_detail").setVisible(!editing);
    auto& box = widget<engine::CheckBox>(&row, "checkBox_select");
    box.setVisible(editing);
    box.setTag(index);
    box.setSelected(m_selection.contains(index));
}

void EmailLayer::setRowsOpacity(std::uint8_t opacity) {
    if (!m_tableView) return;
    for (engine::TableViewCell* cell : m_tableView->getVisibleCells())
        if (engine::Node* row = cell->getChildByName(kRowName)) row->setOpacity(opacity);
}

// The other rows fade at once, while the tapped one waits kTapDelay first; openMail runs when its
// fade is done. m_busy and the table's disabled touch hold off a second tap until openMail undoes
// both.
void EmailLayer::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    if (m_busy || isEditState() || !cell) return;
    const std::ptrdiff_t index = cell->getIdx();
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(m_shown.size())) return;
    click();
    table->setTouchEnabled(false);
    m_busy = true;
    // The tapped mail is kept as it was shown: an answer meanwhile may change or drop the list.
    const Mail mail = m_shown[static_cast<std::size_t>(index)];
    engine::Node* tapped = cell->getChildByName(kRowName);
    for (engine::TableViewCell* shown : table->getVisibleCells()) {
        engine::Node* row = shown->getChildByName(kRowName);
        if (!row || row == tapped) continue;
        row->runAction(engine::FadeTo::create(kFadeSeconds, 0));
    }
    const auto open = [this, mail] { openMail(mail); };
    if (tapped) {
        tapped->runAction(
            engine::Sequence::create({engine::DelayTime::create(kTapDelay), engine::FadeTo::create(kFadeSeconds, 0),
                                      engine::CallFunc::create(open)}));
    } else {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kTapDelay + kFadeSeconds), engine::CallFunc::create(open)}));
    }
}

// The parameter's casts matter: EmailDetailLayer::init reads an EmailType and an int, in this
// order. The read mark depends on the state at the time of the tap, as the mail is a copy. The
// rows get their opacity back so that the list is there again when the popup closes.
void EmailLayer::openMail(const DataStruct::EmailInfo& mail) {
    Utils::createPopup(std::string(Res::path_MaiContentLayer), text(EmailRules::detailTitleKey(mail.type)),
                       Param::createParam(static_cast<Mail::EmailType>(m_openType), static_cast<int>(mail.mailId)),
                       false, true, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
    if (mail.state == Mail::ST_new) sendMarkRedPoint({mail.mailId}, false);
    m_busy = false;
    if (m_tableView) m_tableView->setTouchEnabled(true);
    setRowsOpacity(255);
}

// News of another tab is dropped, as switchLabel copies the proxy's list when that tab opens;
// ET_all counts for received and deleted mails. After a deletion or a one-key answer new mails are
// requested, and the pending flag set by reqNewEmail makes their answer keep the offset.
void EmailLayer::updateEmailCallBack(DataStruct::EmailCallBackType kind, void* data) {
    const auto* notice = static_cast<const DataStruct::EmailNotice*>(data);
    if (!notice) return;
    const int type = notice->emailType;
    const bool open = type == m_openType;
    switch (kind) {
        case DataStruct::ECB_mails_received:
            if (!open && type != Mail::ET_all) return;
            // Has to come before updateList, whose showEmptyTip keeps the tip hidden while the
            // loading sign is on.
            setReqState(false);
            updateList(false);
            return;
        case DataStruct::ECB_attachments_taken:
        case DataStruct::ECB_read_state_changed:
            if (!open) return;
            copyList();
            reloadKeepingPosition();
            return;
        case DataStruct::ECB_mails_deleted:
            if (!open && type != Mail::ET_all) return;
            copyList();
            reloadKeepingPosition();
            reqNewEmail();
            return;
        case DataStruct::ECB_all_deleted:
        case DataStruct::ECB_all_attachments_taken:
            if (!open) return;
            copyList();
            reloadKeepingPosition();
            reqNewEmail();
            return;
        case DataStruct::ECB_mail_shared: return;
    }
}

void EmailLayer::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    if (!layer) return;
    switch (layer->type) {
        case LayerMessage::MT_red_point_changed: updRedPoint(); return;
        case LayerMessage::MT_red_point_tag_answered: {
            int tag = 0;
            bool all = false;
            std::vector<int>* ids = nullptr;
            if (!layer->param || !layer->param->tryGetParam(tag, all, ids)) return;
            const int type = EmailRules::mailTypeOfTag(tag);
            // A type of 0 is taken as a tag of no mail tab; for the open tab the rows are redrawn
            // from the present m_shown, without a new copy.
            if (type != 0 && type == m_openType) reloadKeepingPosition();
            return;
        }
        case LayerMessage::MT_list_edit_on: setEditState(true); return;
        case LayerMessage::MT_list_edit_off: setEditState(false); return;
        case LayerMessage::MT_role_info_answered: setReqState(false); return;
        default: return;
    }
}
