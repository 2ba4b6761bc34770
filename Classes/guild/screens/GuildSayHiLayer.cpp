/*
 * Posts a greeting into the guild chat and shows how far the seven-day streak has come. The
 * greeting kind and member id are read before the widgets are built, because they choose the lines
 * offered and the names put into them. A preset button and a typed slot end in the same two steps:
 * a line's format is filled in, then the text goes to the chat and the day is reported to the
 * server. The popup closes on the say-hi-done message, or at once when today was already recorded.
 * Streak and rewards are read from the shared greeting proxy, which this screen does not copy.
 */
#include "guild/screens/GuildSayHiLayer.h"

#include "config/Localization.h"
#include "config/TextFormat.h"
#include "config/rows/SayHiRewardItem.h"
#include "config/rows/SayhiChatItem.h"
#include "core/Param.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "core/util/RichTextMarkup.h"
#include "core/util/TimeFormat.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "guild/screens/GuildBagScreens.h"
#include "guild/state/GuildProxy.h"
#include "guild/state/GuildSayHiProxy.h"
#include "home/state/BuildInfo.h"
#include "player/state/RoleProxy.h"
#include "social/state/ChatProxy.h"

namespace {

constexpr float kMessageSeconds = 1.0f;
constexpr int kMainBaseType = 100;
// The greeting lines offered outside any guild, and the frames of a typed text.
constexpr int kLinesWithoutGuild = 3;
constexpr int kTypedToMember = 4;
constexpr int kTypedToGuild = 5;
constexpr float kOddDayAmountScale = 0.7f;
constexpr float kEvenDayAmountScale = 0.5f;
constexpr float kHelpWidth = 550.0f;
constexpr float kHelpFontSize = 20.0f;
constexpr const char* kNameLabel = "N";

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

// Builds the numbered widget names of the layout, so the format must hold exactly one integer
// placeholder: "icon%d" with 3 gives "icon3".
std::string numbered(const char* format, int value) {
    return formatText(format, value);
}

// A name as the chat shows a player's name.
std::string nameLabel(const std::string& name) {
    return Utils::createLabelString(kNameLabel, name);
}

}  // namespace

const std::string& GuildSayHiLayer::getKey() {
    static const std::string key = "csd/GuildSayHiLayer.csb";
    return key;
}

// The role id is part of the key, so two roles on one device keep separate texts: role 42, slot 2
// gives "custom_42_2". Changing this format would orphan the texts already stored.
std::string GuildSayHiLayer::customKey(std::uint32_t roleId, int slot) {
    return formatText("custom_%d_%d", static_cast<int>(roleId), slot);
}

GuildSayHiLayer::GuildSayHiLayer() : BaseLayer(getKey()) {}

GuildSayHiLayer::~GuildSayHiLayer() {
    unscheduleUpdate();
}

bool GuildSayHiLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName("GuildSayHiLayer", Broadcasts::yes);
    DataStruct::SayhiInfo::SAYHI_TYPE kind{};
    int roleId = 0;
    // When the parameter does not hold this pair, the members keep their defaults: kind 0 and role
    // id 0.
    if (Param::read(getParam(), kind, roleId)) {
        m_sayHiType = kind;
        m_memberRoleId = roleId;
    }
    initUI();
    initHelpPanel();
    // Fills the countdown now, so the label does not show the layout's placeholder until the first
    // scheduled update. It comes after initUI, which finds the label.
    update(0);
    scheduleUpdate();
    return true;
}

void GuildSayHiLayer::initUI() {
    onClick("bgBtn", [this] { bgCloseBtnClick(); });
    engine::Widget& layout = widget("bgLayout");
    // Stored before placeArrow runs below, since that looks up the day icons through m_layout.
    m_layout = &layout;
    onClick(widget(&layout, "closeBtn"), [this] { closeBtnClick(); });
    onClick(widget(&layout, "helpBtn"), [this] { helpBtnClick(); });
    m_countDownTxt = &widget<engine::Text>(&layout, "countDownTxt");
    m_arrow = &widget(&layout, "arrow");
    m_arrow->setVisible(false);
    if (placeArrow()) {
        // Read after placeArrow has moved the arrow, because both moves go to absolute positions.
        // With a day icon at y 100 the arrow rests at 145, climbs to 155 in half a second and
        // takes another half to return.
        const engine::Vec2 at = m_arrow->getPosition();
        m_arrow->stopAllActions();
        m_arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(kArrowBobSeconds, at + engine::Vec2(0, kArrowBob)),
                                      engine::MoveTo::create(kArrowBobSeconds, at)})));
    }
    initDays(layout);

    const std::uint32_t self = RoleProxy::getInstance()->m_roleInfo.m_roleId;
    // Typed slots count from 1 in widget names, tags and setting keys alike. The tag is what
    // sendBtnClick later uses to find the matching field.
    for (int slot = 1; slot <= m_customSlots; ++slot) {
        engine::Widget& send = widget(&layout, numbered("sendBtn%d", slot));
        send.setTag(slot);
        send.addClickEventListener([this](engine::Widget* sender) { sendBtnClick(sender); });
        auto& field = widget<engine::TextField>(&layout, numbered("customTxt%d", slot));
        field.setTag(slot);
        // Puts back the text last stored for this role and slot.
        field.setString(engine::Settings::shared().getString(customKey(self, slot)));
    }

    // A reward mail count above 0 selects the lines of the current greeting kind; otherwise the
    // fixed group for players without a guild is used.
    const auto* proxy = GuildSayHiProxy::getInstance().get();
    m_presetLines = RoleProxy::getInstance()->m_roleInfo.m_guildRewardMail > 0
                        ? proxy->getChatItemByType(m_sayHiType)
                        : proxy->getChatItemByType(kLinesWithoutGuild);
    for (int k = 0; k < kPresetLines; ++k) {
        auto& label = widget<engine::Text>(&layout, numbered("eTxt%d", k + 1));
        engine::Widget& button = widget(&layout, numbered("emojiBtn%d", k + 1));
        // With fewer lines than buttons, the spare pairs are hidden: two lines leave the third
        // label and button invisible. Lines beyond the third are not offered.
        const bool present = static_cast<std::size_t>(k) < m_presetLines.size();
        label.setVisible(present);
        button.setVisible(present);
        if (!present) continue;
        label.setString(text(m_presetLines[static_cast<std::size_t>(k)]->m_UI_txt));
        // Unlike the typed slots, this tag counts from 0, as it indexes m_presetLines directly.
        button.setTag(k);
        button.addClickEventListener([this](engine::Widget* sender) { emojiBtnClick(sender); });
    }
}

// Fills the seven day icons from the reward row of the main base's level, then marks each day
// against the streak. With a streak of 3, days 1 to 3 show as done, the links 1-2 and 2-3 are lit,
// and the link 3-4 stays dark.
void GuildSayHiLayer::initDays(engine::Widget& layout) {
    const DataStruct::SayhiInfo& state = GuildSayHiProxy::getInstance()->m_sayhiInfo;
    const DataStruct::BuildInfo* mainBase = RoleProxy::getInstance()->getBuildInfo(kMainBaseType);
    // Without a main base the row is looked up for level 0. The result may be null, which leaves
    // the days without rewards but still marks the streak.
    const SayHiRewardItem* rewards =
        GuildSayHiProxy::getInstance()->getRewardItemByLevel(mainBase ? mainBase->m_level : 0);
    const auto streak = static_cast<int>(state.m_serialHiCnt);
    for (int day = 1; day <= kDays; ++day) {
        engine::Widget& icon = widget(&layout, numbered("icon%d", day));
        engine::Widget& panel = widget(&icon, "panel_icon");
        auto& count = widget<engine::Text>(&icon, "word_count");
        // Clears what the layout holds in the icon, so a day without a reward stays blank instead
        // of showing sample content.
        panel.removeAllChildren();
        count.setString("");
        const auto index = static_cast<std::size_t>(day - 1);
        // A day the reward row does not cover shows no reward.
        if (rewards && index < rewards->m_reward.size() && index < rewards->m_reward_count.size() &&
            GuildBagScreens::goodsRow(rewards->m_reward[index])) {
            // The last argument alternates by day: 0.7 for days 1, 3, 5 and 7, and 0.5 for days 2,
            // 4 and 6.
            GuildBagScreens::fillGoodsIcon(panel, rewards->m_reward[index], false,
                                           day % 2 == 1 ? kOddDayAmountScale : kEvenDayAmountScale);
            count.setString(formatText("×%d", rewards->m_reward_count[index]));
        }
        const bool done = streak >= day;
        widget(&layout, numbered("s%d", day)).setVisible(done);
        widget(&icon, "mask").setVisible(done);
        widget(&layout, numbered("y%d", day)).setVisible(done);
        widget(&layout, numbered("b%d", day)).setVisible(!done);
        widget(&layout, numbered("n%d", day)).setVisible(!done);
        // A link joins a day to the one after it, so the last day has none.
        if (day == kDays) continue;
        // Strictly less, because a link is lit when the days at both its ends are done.
        const bool lit = day < streak;
        widget(&layout, formatText("lb%d_%d", day, day + 1)).setVisible(!lit);
        widget(&layout, formatText("l%d_%d", day, day + 1)).setVisible(lit);
    }
}

bool GuildSayHiLayer::placeArrow() {
    const DataStruct::SayhiInfo& state = GuildSayHiProxy::getInstance()->m_sayhiInfo;
    if (state.m_isSaidHi || state.m_serialHiCnt >= static_cast<std::uint32_t>(kDays)) return false;
    // The streak counts finished days, so the next one is count + 1: a count of 6 gives icon7. The
    // check above stops at 7, as there is no icon8 to look up.
    engine::Widget& day = widget(m_layout, numbered("icon%d", static_cast<int>(state.m_serialHiCnt) + 1));
    m_arrow->setPosition(day.getPosition() + engine::Vec2(0, kArrowRaise));
    m_arrow->setVisible(true);
    return true;
}

void GuildSayHiLayer::updateUI() {
    m_arrow->setVisible(false);
    placeArrow();
}

// Replaces the layout's sample text with the help text wrapped to 550 wide, inside a panel of its
// own that the list scrolls. The whole panel stays hidden until the help button is pressed.
void GuildSayHiLayer::initHelpPanel() {
    engine::Widget& info = widget("panel_info");
    m_infoPanel = &info;
    info.setVisible(false);
    engine::Widget& touchClose = widget(&info, "panel_touchclose");
    touchClose.setTouchEnabled(true);
    touchClose.addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType type) { infoCloseHandler(sender, type); });
    onClick(widget(&widget(&info, "panel"), "btn_exit"), [this] { infoCloseButtonClickHandler(); });

    auto& list = widget<engine::ListView>(&info, "panel_des");
    list.setBounceEnabled(false);
    auto& placeholder = widget<engine::Text>(&list, "word_des");
    placeholder.setSizeFollowsContent(false);
    placeholder.setContentSize({kHelpWidth, 0});
    // The sample text may be a list item or a plain child. A negative index means it is not an
    // item, so it is detached from its parent instead. The reference is not used after this.
    if (list.getIndex(&placeholder) >= 0) {
        list.removeItem(static_cast<std::size_t>(list.getIndex(&placeholder)));
    } else {
        placeholder.removeFromParent();
    }
    engine::Ref<engine::Text> label = engine::Text::create(text("helpInfo.sayhi"), "", kHelpFontSize);
    label->setName("contentLabel");
    label->setAnchorPoint({0, 1});
    label->setTextAreaSize({kHelpWidth, 0});
    engine::Ref<engine::Panel> content = engine::Panel::create();
    content->setName("contentLayout");
    content->setAnchorPoint({0, 1});
    // Measured after the wrapping width is set, as the height depends on where the lines break.
    const engine::Size size = label->getContentSize();
    // The label is anchored at its top left, so it is placed at the panel's full height: a text
    // 300 high sits at y 300 and covers the panel from 300 down to 0.
    label->setPosition({0, size.height});
    content->setContentSize(size);
    content->addChild(label);
    list.pushBackCustomItem(content);
    list.setInnerContainerSize(size);
    list.jumpToTop();
}

// Takes the answer to the day's request. Once the day is recorded the popup closes; otherwise it
// stays open and the arrow is worked out again.
void GuildSayHiLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage || layerMessage->type != LayerMessage::MT_guild_say_hi_done) return;
    if (GuildSayHiProxy::getInstance()->m_sayhiInfo.m_isSaidHi) {
        Utils::removePopupSelf(this);
        // Returns right after the removal, so the widgets are not touched once the popup has been
        // taken down.
        return;
    }
    updateUI();
}

void GuildSayHiLayer::update(float /*dt*/) {
    // Counted from the server's time, not the device clock.
    m_secondsToNextDay =
        static_cast<int>(Utils::getNextDayInterval(static_cast<long>(TimerManager::getInstance()->getSeverTime())));
    if (m_countDownTxt)
        m_countDownTxt->setString(Localization::getInstance()->getLocalization(
            "conutDown.sayhi", "%s", Utils::getTimeFormt(m_secondsToNextDay)));
}

void GuildSayHiLayer::closeBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    Utils::removePopupSelf(this);
}

void GuildSayHiLayer::bgCloseBtnClick() {
    Utils::removePopupSelf(this);
}

void GuildSayHiLayer::helpBtnClick() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_infoPanel) m_infoPanel->setVisible(true);
}

void GuildSayHiLayer::infoCloseButtonClickHandler() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (m_infoPanel) m_infoPanel->setVisible(false);
}

void GuildSayHiLayer::infoCloseHandler(engine::Widget* /*sender*/, engine::TouchEventType type) {
    // Reacts to the end of a touch, so pressing down or dragging on the backdrop does not close
    // the panel.
    if (type == engine::TouchEventType::ended && m_infoPanel) m_infoPanel->setVisible(false);
}

// False means nothing may be sent and the output is left untouched. A null typed text marks a
// preset line, and the placeholders are then filled without it.
bool GuildSayHiLayer::formatGreeting(const SayhiChatItem& line, const std::string* typed, std::string& out) const {
    const std::string player = nameLabel(RoleProxy::getInstance()->m_roleInfo.m_name);
    const auto texts = Localization::getInstance();
    if (m_sayHiType == DataStruct::SayhiInfo::SAYHI_ONE_MEMBER) {
        const DataStruct::GuildMember member = GuildProxy::getInstance()->getGuildMemInfoById(m_memberRoleId);
        // The record is returned by value, so a role id of 0 serves as "not found" here.
        if (member.m_rid == 0) {
            UIManager::getInstance()->showAutoPopMsg(text("guildMemberNotExist.sayhi"), kMessageSeconds);
            return false;
        }
        const std::string greeted = nameLabel(member.m_name);
        out = typed ? texts->getLocalization(line.m_chat_txt, "%s", player, greeted, *typed)
                    : texts->getLocalization(line.m_chat_txt, "%s", player, greeted);
        return true;
    }
    out = typed ? texts->getLocalization(line.m_chat_txt, "%s", player, *typed)
                : texts->getLocalization(line.m_chat_txt, "%s", player);
    return true;
}

void GuildSayHiLayer::sendGreeting(const std::string& greeting) {
    // Held in a reference for the whole call, because sendMessage is handed a bare pointer.
    engine::Ref<Param> chain = Param::createParam(greeting);
    ChatProxy::getInstance()->sendMessage(DataStruct::ChatInfo::SHK_greeting, chain.get());
    auto proxy = GuildSayHiProxy::getInstance();
    // Read before the request, so that it tells whether today was recorded before this greeting.
    // If it was not, the popup stays open here and handleEvent closes it.
    const bool alreadyRecorded = proxy->m_sayhiInfo.m_isSaidHi;
    proxy->reqSayHiToday();
    if (!alreadyRecorded) return;
    // Today is already recorded: nothing will come back to close the popup.
    UIManager::getInstance()->showAutoPopMsg(text("sendMsgSuccess.sayhi"), kMessageSeconds);
    Utils::removePopupSelf(this);
}

void GuildSayHiLayer::sendBtnClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Checked before the field is read, so a refused greeting neither stores the typed text nor
    // reaches the chat.
    if (!ChatProxy::getInstance()->isGuildSendMessage()) return;
    const int slot = sender->getTag();
    auto* field = findWidget<engine::TextField>(m_layout, numbered("customTxt%d", slot));
    if (!field || field->getString().empty()) return;
    const std::string typed = field->getString();
    // Stored before the line is formatted, so the text is kept even if the greeted member turns
    // out to have left.
    engine::Settings::shared().setString(customKey(RoleProxy::getInstance()->m_roleInfo.m_roleId, slot), typed);
    // A typed text needs a line with room for it: group 4 takes player, member and text, group 5
    // takes player and text.
    const int frame = m_sayHiType == DataStruct::SayhiInfo::SAYHI_ONE_MEMBER ? kTypedToMember : kTypedToGuild;
    const auto lines = GuildSayHiProxy::getInstance()->getChatItemByType(frame);
    // Without a frame for typed texts there is nothing to send.
    if (lines.empty()) return;
    std::string greeting;
    if (!formatGreeting(*lines.front(), &typed, greeting)) return;
    sendGreeting(greeting);
}

void GuildSayHiLayer::emojiBtnClick(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!ChatProxy::getInstance()->isGuildSendMessage()) return;
    const int index = sender->getTag();
    if (index < 0 || static_cast<std::size_t>(index) >= m_presetLines.size()) return;
    std::string greeting;
    if (!formatGreeting(*m_presetLines[static_cast<std::size_t>(index)], nullptr, greeting)) return;
    sendGreeting(greeting);
}
