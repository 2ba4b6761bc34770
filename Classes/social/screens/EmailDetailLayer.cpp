/*
 * Builds and runs the screen for one mail. init reads the mail's type and id from the parameter,
 * lays out the panels, stacks the text and attachment rows, and starts the unfolding. A click on a
 * button sends a request or starts a share and leaves the screen as it is; the answer comes
 * through the EmailProxy callback, which refreshes the buttons or closes the layer. setUI has to
 * run before the other layout steps, since it finds the panels they write to.
 */
#include "social/screens/EmailDetailLayer.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/EquipBaseItem.h"
#include "config/rows/FBShareItem.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/Request.h"
#include "core/util/IconBuilder.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "core/widget/CallFuncWithDurationAct.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "net/channel/ChannelManager.h"
#include "player/screens/ItemScreens.h"
#include "player/state/RoleProxy.h"
#include "social/screens/EmailRules.h"
#include "social/state/EmailProxy.h"

namespace {

using Mail = DataStruct::EmailInfo;

// updateFunBtnState writes one of these two tags on the reward button, and mailFunClicked reads it
// back to tell what a click means.
constexpr int kTakeTag = 0;
constexpr int kShareTag = 1;
constexpr float kLabelFontSize = 20;
constexpr engine::Color kLabelColour{171, 171, 171, 255};
constexpr float kLabelGap = 8;
constexpr float kBlockMargin = 2;
constexpr float kHeldBackSeconds = 1.0f;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// Calls text() only when used, so Localization isn't needed while this constant is initialised at
// start-up.
const EmailRules::LookUp kLookUp = [](const std::string& key) { return text(key); };

void click() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
}

bool holdsId(const DataStruct::EmailNotice& notice, int id) {
    return std::find(notice.emailIds.begin(), notice.emailIds.end(), id) != notice.emailIds.end();
}

}  // namespace

const std::string& EmailDetailLayer::getKey() {
    static const std::string key(Res::path_MaiContentLayer);
    return key;
}

EmailDetailLayer::EmailDetailLayer() : BaseLayer(getKey()) {}

// The callback added in init captures this, so it must be taken back before the object goes.
EmailDetailLayer::~EmailDetailLayer() {
    EmailProxy::getInstance()->removeCallBack(this);
}

// The range check comes before the cast, so a type outside ET_system to ET_event gives null
// without asking the proxy. The pointer belongs to the proxy's record: use it within the call that
// fetched it and don't store it, since a deletion would leave it dangling.
const DataStruct::EmailInfo* EmailDetailLayer::mail() const {
    if (m_type < Mail::ET_system || m_type > Mail::ET_event) return nullptr;
    for (const auto& held : EmailProxy::getInstance()->getEmailVecByType(static_cast<Mail::EmailType>(m_type)))
        if (held->mailId == m_mailId) return held.get();
    return nullptr;
}

bool EmailDetailLayer::init() {
    if (!BaseLayer::init()) return false;
    Mail::EmailType type = Mail::ET_all;
    // The types must match what EmailLayer::openMail packs: an EmailType first, then an int.
    if (getParam()) getParam()->tryGetParam(type, m_mailId);
    m_type = type;
    const Mail* shown = mail();
    if (!shown) {
        // Deleted between the tap and the opening (or opened without a mail): nothing to show, so it goes at once.
        runAction(engine::CallFunc::create([this] { closeSelf(); }));
        return true;
    }
    setUI(*shown);
    updateFunBtnState();
    updateDelBtnState();
    createEmailContent(*shown);
    EmailProxy::getInstance()->addCallBack(
        [this](DataStruct::EmailCallBackType kind, void* data) { updateEmailCallBack(kind, data); }, this);
    setEventName(kEventName, Broadcasts::yes);
    showEmailWithAni();
    return true;
}

// A header tap, a proxy notice and the action queued by init can each ask for closing; the flag
// lets the first through and drops the rest.
void EmailDetailLayer::closeSelf() {
    if (m_closing) return;
    m_closing = true;
    Utils::removePopupSelf(this);
}

// Finds the panels and gives them their full, unfolded size, which showEmailWithAni reads before
// folding them. The detail gets what the header leaves: a list back of 800 with a header of 120
// gives a detail of 680.
void EmailDetailLayer::setUI(const DataStruct::EmailInfo& shown) {
    engine::Widget& top = widget(kTopPanel);
    m_bg = &widget(&top, "img_bg");
    m_listBack = &widget(&top, "img_listback");
    m_head = &widget(m_listBack, "panel_mailHead");
    m_detail = &widget(m_listBack, "panel_detail");
    m_list = &widget<engine::ScrollView>(m_detail, "panel_list");
    const engine::Size back = m_listBack->getContentSize();
    const engine::Size head = m_head->getContentSize();
    m_head->setPosition({back.width / 2, head.height});
    // Header taps stay off until the unfolding has ended.
    m_head->setTouchEnabled(false);
    onClick(*m_head, [this] { closeSelf(); });

    widget<engine::Text>(m_head, "word_title").setString(EmailRules::title(shown, kLookUp));
    widget<engine::Text>(m_head, "word_time").setString(Utils::getDate(static_cast<long>(shown.time), true));
    engine::Widget& from = widget(m_head, "panel_from");
    from.setVisible(shown.senderAvatar != 0);
    if (shown.senderAvatar != 0) {
        engine::Widget& icon = widget(&from, "panel_headIcon");
        icon.removeAllChildren();
        if (auto image = Utils::createImageViewByPicId(shown.senderAvatar, Utils::PIT_Icon, engine::ImageSource::frame))
            Utils::fillNode(image.get(), &icon, 0);
        auto& name = widget<engine::Text>(&from, "word_name");
        name.setString(EmailRules::senderName(shown, kLookUp));
        name.enableOutline(name.getTextColor(), 1);
    }

    m_detail->setPosition({back.width / 2, 0});
    m_detail->setContentSize({back.width, back.height - head.height});
    const engine::Size detail = m_detail->getContentSize();
    engine::Widget& control = widget(m_detail, "panel_control");
    control.setPosition({detail.width / 2, 0});
    onClick(widget(&control, "btn_delete"), [this] { delEmailClicked(); });
    onClick(widget(&control, "btn_reward"), [this] { mailFunClicked(); });
    m_list->setScrollBarEnabled(false);
    m_list->setContentSize({m_list->getContentSize().width, detail.height - control.getContentSize().height});
    m_list->setPosition({detail.width / 2, detail.height});

    engine::Widget& item = widget("panel_item");
    // Taken into the Ref before removeFromParent, which could otherwise drop the last reference;
    // createEmailContent clones it for each row.
    m_itemTemplate = &item;
    item.setAnchorPoint({0.5f, 0.5f});
    item.removeFromParent();
}

// Sharing comes before collecting: an SC_share mail not yet shared gets the share button whatever
// its attachments. Once the record says shared, the same button collects, hidden without
// attachments and disabled from ST_taken on.
void EmailDetailLayer::updateFunBtnState() {
    const Mail* shown = mail();
    if (!shown || !m_detail) return;
    auto& button = widget<engine::Button>(&widget(m_detail, "panel_control"), "btn_reward");
    if (shown->sysChild == Mail::SC_share && !shown->shared) {
        button.setTitleText(text("share.Email"));
        button.setTag(kShareTag);
        button.setEnabled(true);
        button.setVisible(true);
        return;
    }
    button.setTitleText(text("getReward.Email"));
    button.setTag(kTakeTag);
    button.setVisible(shown->hasAttach());
    button.setEnabled(shown->hasAttach() && shown->state < Mail::ST_taken);
}

// A mail with attachments can be deleted once they are taken. Without attachments the button moves
// to the middle of the control panel and keeps its y.
void EmailDetailLayer::updateDelBtnState() {
    const Mail* shown = mail();
    if (!shown || !m_detail) return;
    engine::Widget& control = widget(m_detail, "panel_control");
    auto& button = widget<engine::Button>(&control, "btn_delete");
    if (shown->hasAttach()) {
        button.setEnabled(shown->state == Mail::ST_taken);
    } else {
        button.setPosition({control.getContentSize().width / 2, button.getPosition().y});
    }
}

// Stacks upwards from 0: the text, then the block of attachments above it, with y as the running
// top. A text 100 high leaves y at 108; two rows of 60 make a block of 2 + 120 + 2 = 124, so y
// ends at 232. Without text the block starts at 8.
void EmailDetailLayer::createEmailContent(const DataStruct::EmailInfo& shown) {
    const float width = m_list->getContentSize().width;
    engine::Node& inner = *m_list->getInnerContainer();
    float y = kLabelGap;
    const std::string body = EmailRules::content(shown, kLookUp);
    if (!body.empty()) {
        engine::Ref<engine::Text> label = engine::Text::create(body, "", kLabelFontSize);
        label->setName("word_content");
        label->setTextColor(kLabelColour);
        // The height 0 lets the text wrap at the list's width and grow as tall as it needs, so its
        // size is read after this line.
        label->setTextAreaSize({width, 0});
        const engine::Size size = label->getContentSize();
        label->setPosition({size.width / 2, size.height / 2});
        inner.addChild(label);
        y = size.height + kLabelGap;
    }
    if (shown.hasAttach()) {
        engine::Ref<engine::Widget> block = engine::Widget::create();
        float height = kBlockMargin;
        block->setAnchorPoint({0, 0});
        // A row of the template; `fill` puts the icon into its holder.
        const auto addRow = [&](const std::string& name, int count, const std::function<void(engine::Widget&)>& fill) {
            engine::Ref<engine::Widget> row = m_itemTemplate->clone();
            const engine::Size size = row->getContentSize();
            row->setVisible(true);
            row->setPosition({size.width / 2, height + size.height / 2});
            engine::Widget& holder = widget(row.get(), "img_icon");
            holder.removeAllChildren();
            fill(holder);
            widget<engine::Text>(row.get(), "word_name").setString(name);
            widget<engine::Text>(row.get(), "word_amount").setString(formatText("%d", count));
            block->addChild(row);
            height += size.height;
        };
        auto items = ItemManager::getInstance();
        // Walked backwards because the rows pile upwards: the first item ends up highest of the
        // items, and the equipment rows go above them all. An id missing from the table is skipped
        // and takes no height.
        for (auto it = shown.items.rbegin(); it != shown.items.rend(); ++it) {
            const auto* goods = items->getItem<GoodsItem>(Item::IT_item, it->m_first);
            if (!goods) continue;
            addRow(text(goods->m_Name), it->m_second,
                   [goods](engine::Widget& holder) { ItemScreens::fillGoodsIcon(holder, *goods); });
        }
        for (const auto& piece : shown.equips) {
            const auto* base = items->getItem<EquipBaseItem>(Item::IT_equipbase, piece.m_first);
            if (!base) continue;
            addRow(text(base->m_Name), piece.m_second, [base](engine::Widget& holder) {
                const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, base->m_PicID);
                // Without a picture the holder stays empty, but the row keeps its name and amount.
                if (!path) return;
                auto icon = Utils::createEquipIcon(base->m_Quality, ItemScreens::equipPictureName(path->m_Icon));
                if (icon) Utils::fillNode(icon.get(), &holder, 0);
            });
        }
        block->setContentSize({width, height + kBlockMargin});
        block->setPosition({0, y});
        inner.addChild(block);
        y += block->getContentSize().height;
    }
    // Content shorter than the list shrinks the list to fit and stops its touches, as there is
    // nothing to scroll.
    if (y < m_list->getContentSize().height) {
        m_list->setContentSize({width, y});
        m_list->setTouchEnabled(false);
    }
    m_list->setInnerContainerSize({width, y});
}

// Folds the panels to the header's height and lets actCall open them again. The detail height has
// to be saved before the size is set to 0, as actCall scales from it.
void EmailDetailLayer::showEmailWithAni() {
    m_detailHeight = m_detail->getContentSize().height;
    const float head = m_head->getContentSize().height;
    m_listBack->setContentSize({m_listBack->getContentSize().width, head});
    m_bg->setContentSize({m_bg->getContentSize().width, head - kBackdropInset});
    m_detail->setContentSize({0, 0});
    runAction(engine::Sequence::create(
        {CallFuncWithDurationAct::create(kUnfoldSeconds, [this](float progress) { actCall(progress); }),
         engine::CallFunc::create([this] { m_head->setTouchEnabled(true); })}));
}

// Lays out one moment of the unfolding; progress is the share of the detail that is open. With a
// header of 120 and a detail of 680, progress 0.5 opens 340: the list back is 460 high, the
// backdrop 442, and the header stands at 460.
void EmailDetailLayer::actCall(float progress) {
    const float head = m_head->getContentSize().height;
    const float open = progress * m_detailHeight;
    const float width = m_listBack->getContentSize().width;
    m_listBack->setContentSize({width, open + head});
    m_bg->setContentSize({m_bg->getContentSize().width, open + head - kBackdropInset});
    m_head->setPosition({width / 2, open + head});
    m_detail->setContentSize({width, open});
}

void EmailDetailLayer::mailFunClicked() {
    click();
    const Mail* shown = mail();
    if (!shown || !m_detail) return;
    const int tag = widget(&widget(m_detail, "panel_control"), "btn_reward").getTag();
    if (tag == kTakeTag) {
        MsgProto::MsgC2SReqGetMailItem request;
        request.set_m_type(static_cast<MsgProto::EMailType>(m_type));
        request.add_m_mid(static_cast<std::uint32_t>(m_mailId));
        sendRequest(std::move(request));
        return;
    }
    if (tag != kShareTag) return;
    // The first row whose m_mailid equals the mail's mailTypeId supplies the title, text and
    // picture; with no such row nothing is shared. The server is told later, by noticyShareSucc.
    for (const Item* row : ItemManager::getInstance()->getSortedTableWithId(Item::IT_fbshare)) {
        const auto* share = dynamic_cast<const FBShareItem*>(row);
        if (!share || share->m_mailid != shown->mailTypeId) continue;
        const std::string name = RoleProxy::getInstance()->m_roleInfo.m_name;
        ChannelManager::getInstance()->shareOnFacebook(
            text(share->m_title), Localization::getInstance()->getLocalization(share->m_content, "%s", name),
            share->m_pic_address);
        return;
    }
}

// The mail may have gone while the share was under way, so it is looked up again and nothing is
// sent without it.
void EmailDetailLayer::noticyShareSucc() {
    if (!mail()) return;
    MsgProto::MsgC2SReqShareMail request;
    request.set_m_type(static_cast<MsgProto::EMailType>(m_type));
    request.set_m_mid(static_cast<std::uint32_t>(m_mailId));
    sendRequest(std::move(request));
}

// Nothing closes here: the screen waits for ECB_mails_deleted to name its mail. While attachments
// wait, a short message takes the place of the request.
void EmailDetailLayer::delEmailClicked() {
    click();
    const Mail* shown = mail();
    if (!shown) return;
    if (EmailRules::attachmentsWaiting(*shown)) {
        UIManager::getInstance()->showAutoPopMsg(text("NotDelItem.Email"), kHeldBackSeconds);
        return;
    }
    MsgProto::MsgC2SReqDelMail request;
    request.set_m_type(static_cast<MsgProto::EMailType>(m_type));
    request.add_m_ids(static_cast<std::uint32_t>(m_mailId));
    sendRequest(std::move(request));
}

// Deletion and sharing count when the notice has this mail's type or ET_all and lists its id; the
// one-key kinds need the exact type. A deletion of ids 7 and 9 under ET_all closes the screen of
// mail 9, but not that of mail 8 while its record is still held.
void EmailDetailLayer::updateEmailCallBack(DataStruct::EmailCallBackType kind, void* data) {
    const auto* notice = static_cast<const DataStruct::EmailNotice*>(data);
    if (!notice) return;
    const bool ours = notice->emailType == m_type || notice->emailType == Mail::ET_all;
    bool gone = false;
    switch (kind) {
        case DataStruct::ECB_attachments_taken:
            updateFunBtnState();
            updateDelBtnState();
            break;
        case DataStruct::ECB_mails_deleted: gone = ours && holdsId(*notice, m_mailId); break;
        case DataStruct::ECB_mail_shared:
            if (ours && holdsId(*notice, m_mailId)) updateFunBtnState();
            break;
        case DataStruct::ECB_all_deleted:
        case DataStruct::ECB_all_attachments_taken:
            // The one-key answers empty the whole list of the type, this mail's record with it.
            gone = notice->emailType == m_type;
            break;
        default: break;
    }
    // Closing may end this layer there and then: it is the last thing done with it.
    if (gone || !mail()) closeSelf();
}

void EmailDetailLayer::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    if (layer && layer->type == LayerMessage::MT_share_succeeded) noticyShareSucc();
}
