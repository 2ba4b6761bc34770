/*
 * Draws the popup for one kind of technology and starts its research, in the normal way or with
 * gold. Every full redraw goes through updateUI, which makes fresh rules and fills the header, the
 * costs and the requirement lines, or stops after the header at the top level. Drawing also stores
 * whether a research runs and whether the requirements are met, and the normal button judges a
 * click by these stored values, so they are as recent as the last redraw. Between redraws a timer
 * watch refreshes just the running research's line.
 */
#include "progress/screens/ResearchPopupBase.h"

#include <algorithm>

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/BuildItem.h"
#include "config/rows/PictureItem.h"
#include "config/rows/TechnologyItem.h"
#include "core/SoundManager.h"
#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/LayerPush.h"
#include "core/popup/AlertData.h"
#include "core/util/Alerts.h"
#include "core/util/ImageLookup.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/StringUtils.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "home/screens/GoldClearType.h"
#include "home/state/BuildInfo.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "player/state/PlayerRecords.h"
#include "player/state/RoleProxy.h"

#include <Protocol/MsgDefine.pb.h>

namespace {

constexpr const char* kIconMask = "items/item_skill_mask.png";
constexpr const char* kIconName = "iconNode";
constexpr float kHeaderIconScale = 0.7f;
constexpr float kLineIconScale = 0.25f;
// The room left between a line's text and the mark of its state.
constexpr float kInfoToMarkGap = 6;
constexpr float kLineIconSide = 40;

std::string text(const std::string& key) {
    return Localization::getInstance()->getLocalization(key);
}

// A picture without a row gives an empty name instead of a null access.
std::string pictureName(int id) {
    const PictureItem* picture = Utils::getPicItem(id);
    return picture ? picture->m_Icon : std::string();
}

// A technology's icon under the skill mask, in place of the placeholder.
void putIcon(engine::Node& parent, const engine::Node& placeholder, int pictureId, float scale, int z) {
    // The old icon is found by name and removed first, so redrawing the header does not pile up
    // icons. If the new one cannot be created, the parent is left without an icon.
    if (engine::Node* old = parent.getChildByName(kIconName)) old->removeFromParent();
    engine::Ref<ClippedNode> icon = ClippedNode::createWithFile(pictureName(pictureId), kIconMask);
    if (!icon) return;
    icon->setPosition(placeholder.getPosition());
    icon->setScale(scale);
    icon->setName(kIconName);
    parent.addChild(icon, z);
}

// A building's picture is far larger than a line's icon.
void fitIcon(engine::Node& image) {
    const engine::Size size = image.getContentSize();
    const float side = std::max(size.width, size.height);
    // Only shrinks. A picture of 160 by 80 gets the scale 40 / 160 = 0.25, while one whose longer
    // side is 40 or less keeps its scale.
    if (side > kLineIconSide) image.setScale(kLineIconSide / side);
}

}  // namespace

ResearchPopupBase::ResearchPopupBase(std::string key, std::string channel)
    : BaseLayer(std::move(key)), m_channel(std::move(channel)) {}

// The kind has to be stored before updateUI, which builds its rules from it. The widgets must be
// loaded by then as well, since drawing looks them up.
bool ResearchPopupBase::initResearch(int kind) {
    m_kind = kind;
    setEventName(m_channel, Broadcasts::yes);
    updateUI();
    return true;
}

void ResearchPopupBase::handleEvent(BaseMessage& message) {
    const auto* layer = message.as<LayerMessage>();
    if (!layer) return;
    // This is a range over the enum's order: a type declared between the two ends also causes a
    // redraw, and moving either end changes which messages count.
    if (layer->type >= LayerMessage::MT_tech_research_changed && layer->type <= LayerMessage::MT_crystal_changed)
        updateUI();
}

void ResearchPopupBase::updateUI() {
    const ResearchRules rules(m_kind);
    if (!rules.shown()) return;  // a kind without rows has nothing to show
    drawHeader(rules);
    auto& train = widget<engine::Button>("btn_train");
    auto& trainGold = widget<engine::Button>("btn_train_gold");
    // Returning here also protects drawLines, which dereferences the next level's row without a
    // check.
    if (rules.atMax()) {
        widget("text_lv").setVisible(true);
        widget("panel_btn").setVisible(false);
        for (engine::Button* button : {&train, &trainGold}) {
            button->setEnabled(false);
            button->setVisible(false);
        }
        return;
    }
    widget("text_lv").setVisible(false);
    drawCosts(rules);
    drawLines(rules);
}

void ResearchPopupBase::drawHeader(const ResearchRules& rules) {
    const TechnologyItem& shown = *rules.shown();
    engine::Node* touchBlock = findWidget("touch_block");
    // The block is optional: for a missing widget the cast gives null and no outside touch is
    // wired.
    if (auto* block = dynamic_cast<engine::Widget*>(touchBlock)) {
        block->setTag(0);
        block->setTouchEnabled(true);
        onClick(*block, [this] { onOutsideTouch(); });
    }
    auto& names = widget("panel_name");
    widget<engine::Text>(&names, "word_talent_name").setString(text(shown.m_MagicName));
    widget<engine::Text>(&names, "word_lv")
        .setString(std::to_string(rules.level()) + "/" + std::to_string(rules.maxLevel()));
    // Multiplying by a float first avoids an integer division: level 3 of 10 gives 30 percent. A
    // maximum of 0 shows an empty bar instead of dividing by zero.
    widget<engine::LoadingBar>(&names, "bar_lv")
        .setPercent(rules.maxLevel() > 0 ? 100.0f * static_cast<float>(rules.level()) / rules.maxLevel() : 0.0f);

    auto& iconPanel = widget("panel_talent_icon");
    auto& placeholder = widget(&iconPanel, "img_icon");
    putIcon(iconPanel, placeholder, shown.m_IconID, kHeaderIconScale, -1);
    placeholder.setVisible(false);

    auto* localization = Localization::getInstance().get();
    // A value type other than 0 means the property is stored in hundredths, so 250 is shown as
    // 2.5; with type 0 the same 250 is shown as a whole number.
    widget<engine::Text>("text_describe")
        .setString(shown.m_ValueType != 0
                       ? localization->getLocalization(shown.m_MagicInfo, "%f", shown.m_PropertyValue * 0.01)
                       : localization->getLocalization(shown.m_MagicInfo, "%d", shown.m_PropertyValue));
    widget<engine::Text>("word_describe").setString(std::to_string(shown.m_MagicPower));
    widget<engine::Text>("word_current_effect").setString(ResearchRules::effect(rules.current(), shown));
    // There is no next row at the top level, and the text is then emptied so that the previous
    // level's effect does not stay on screen.
    widget<engine::Text>("wordnext_effect")
        .setString(rules.next() ? ResearchRules::effect(rules.next(), *rules.next()) : std::string());
}

void ResearchPopupBase::drawCosts(const ResearchRules& rules) {
    widget<engine::Text>("word_time").setString(Utils::getTimeFormt(static_cast<int>(rules.researchSeconds())));
    auto& train = widget<engine::Button>("btn_train");
    auto& trainGold = widget<engine::Button>("btn_train_gold");
    const bool blocked = rules.blocked();
    // Both ways of researching are blocked together. Missing resources need not show here, as
    // researchNormal makes its own check on a click.
    train.setEnabled(!blocked);
    trainGold.setEnabled(!blocked);
    if (!blocked) {
        onClick(train, [this] { researchNormal(); });
        onClick(trainGold, [this] { researchByGold(); });
    }
    m_price = rules.instantPrice();
    auto& price = widget<engine::Text>("word_cost_gold");
    price.setString(std::to_string(m_price));
    // Holding exactly the price counts as enough: 500 gold for a price of 500 keeps the normal
    // colour. The colour is a hint only and does not decide whether the gold button is enabled.
    price.setTextColor(RoleProxy::getInstance()->m_roleInfo.m_gold >= m_price ? kPriceColour : kPriceShortColour);
}

// The model is hidden, so its clone has to be made visible. The list keeps the clone alive once
// the local reference ends, which means the returned pointer is good only until the list's items
// are removed.
engine::Widget* ResearchPopupBase::addLine(engine::Widget& list, engine::Widget& model) {
    engine::Ref<engine::Widget> line = model.clone();
    line->setVisible(true);
    if (auto* view = dynamic_cast<engine::ListView*>(&list)) view->pushBackCustomItem(line);
    return line.get();
}

// Works in one direction only. Nothing has to restore the colour or the marks, because each redraw
// clones new lines from the model.
void ResearchPopupBase::markNotMet(engine::Widget& line) {
    widget<engine::Text>(&line, "word_info").setTextColor(kNotMetColour);
    widget(&line, "img_stats_yes").setVisible(false);
    widget(&line, "img_stats_no").setVisible(true);
}

// Stretches the text up to the state mark on a line whose button is hidden. A mark at x 300, 40
// wide, with scale 0.5 and anchor 0.5, begins at 290; a text that begins at 50 then gets 290 - 6 -
// 50 = 234. A text that is already wider is left alone.
void ResearchPopupBase::widenInfo(engine::Widget& line) {
    auto& info = widget<engine::Text>(&line, "word_info");
    const engine::Widget& mark = widget(&line, "img_stats_yes");
    const float markLeft =
        mark.getPosition().x - mark.getContentSize().width * mark.getScaleX() * mark.getAnchorPoint().x;
    const float infoLeft = info.getPosition().x - info.getContentSize().width * info.getAnchorPoint().x;
    const float width = markLeft - kInfoToMarkGap - infoLeft;
    if (width > info.getContentSize().width) info.setContentSize({width, info.getContentSize().height});
}

void ResearchPopupBase::drawLines(const ResearchRules& rules) {
    auto& list = widget<engine::ListView>("panel_request");
    // Pointers to lines of an earlier drawing must not be used past this point.
    list.removeAllItems();
    list.setScrollBarEnabled(false);
    auto& model = widget("panel_request_item");
    model.setVisible(false);

    // The running research, whatever its kind.
    const TechnologyItem* running = ResearchRules::runningRow();
    // The flag, the line and the watch are cleared together, so no timer tick can reach for a line
    // that is gone.
    if (!running) {
        m_researching = false;
        m_runningLine = nullptr;
        m_watch = engine::Subscription();
    } else if (DataStruct::TimerItem* timer =
                   TimerManager::getInstance()->getTimerItem(ResearchRules::timerName(*running))) {
        // This line comes first in the list and belongs to the research that is running, which may
        // be of another kind than the one this popup shows.
        m_researching = true;
        engine::Widget* line = addLine(list, model);
        m_runningLine = line;
        widget(line, "img_stats_yes").setVisible(false);
        widget(line, "img_stats_no").setVisible(true);
        auto& button = widget(line, "btn_common_function");
        widget<engine::Text>(&button, "word_function").setString(text("accelaration.technology"));
        // The handler captures nothing and looks up the running research when clicked, so it
        // follows whatever runs at that moment.
        onClick(button, [] { openSpeedUp(); });
        auto& base = widget(line, "img_base_info");
        base.setVisible(false);
        putIcon(*line, base, running->m_IconID, kLineIconScale, 0);
        widget<engine::Text>(line, "word_info")
            .setString(text(running->m_MagicName) + "  " + Utils::getTimeFormt(static_cast<int>(timer->m_time)));
        // The callback holds a bare pointer to this popup, so the subscription must not outlive
        // it; keeping it as a member ties the two together. Assigning it also replaces the watch
        // of the previous redraw.
        m_watch =
            TimerManager::getInstance()->watchTimer(ResearchRules::timerName(*running), Utils::getMemoryAddress(this),
                                                    [this](const DataStruct::TimerItem& item) { updateTime(item); });
    }

    // Not null here, since updateUI returns before this call at the top level.
    const TechnologyItem& next = *rules.next();
    for (const ResearchRules::Line& need : rules.lines()) {
        engine::Widget* line = addLine(list, model);
        auto& info = widget<engine::Text>(line, "word_info");
        auto& base = widget<engine::ImageView>(line, "img_base_info");
        auto& button = widget(line, "btn_common_function");
        // Each line starts out as met, and markNotMet turns it round at the end of the loop if
        // needed.
        widget(line, "img_stats_yes").setVisible(true);
        widget(line, "img_stats_no").setVisible(false);
        switch (need.kind) {
            case ResearchRules::Line::L_building: {
                button.setVisible(false);
                base.loadTexture(pictureName(DataStruct::BuildInfo::kScience), engine::ImageSource::frame);
                fitIcon(base);
                // The player may not own this building yet. The name then comes from a fixed text
                // key, and the level shown is in either case the one the next research level
                // requires, not the one the building has.
                const DataStruct::BuildInfo* science =
                    RoleProxy::getInstance()->getBuildInfo(DataStruct::BuildInfo::kScience);
                const auto* buildRow = science ? ItemManager::getInstance()->getItem<BuildItem>(
                                                     Item::IT_build, static_cast<int>(science->m_buildId))
                                               : nullptr;
                const std::string name = buildRow ? text(buildRow->m_BuildName) : text("build112.build");
                info.setString(name + " " + std::to_string(next.m_LibraryLevel));
                break;
            }
            case ResearchRules::Line::L_condition:
                button.setVisible(false);
                base.setVisible(false);
                putIcon(*line, base, need.condition->m_IconID, kLineIconScale, 0);
                info.setString(text(need.condition->m_MagicName) + " LV." +
                               std::to_string(need.condition->m_MagicLevel));
                break;
            case ResearchRules::Line::L_resource: {
                // The index is the resource minus 1, so the enum's values must stay 1 for food, 2
                // for iron and 3 for crystal. A new resource needs an icon here in the same
                // position.
                static constexpr std::string_view icons[] = {Res::icon_food, Res::icon_iron, Res::icon_crystal};
                base.loadTexture(std::string(icons[need.resource - 1]), engine::ImageSource::frame);
                const ResearchRules::Resource resource = need.resource;
                // The captured reference names the button widget itself, not a variable of this
                // loop pass, so it stays usable while the line is in the list. The resource is
                // copied because its variable ends with the pass.
                onClick(button, [this, &button, resource] { openResources(button, resource); });
                button.setVisible(!need.met);
                // The amount needed comes first and the amount held second, so 500/200 means 300
                // are lacking.
                info.setString(Utils::convertNum(need.need) + "/" + Utils::convertNum(need.held));
                break;
            }
        }
        // Has to follow the switch, which settles the button's visibility: hidden for buildings
        // and conditions, and for a resource only when there is enough of it. A visible button
        // keeps the text at its narrow width.
        if (!button.isVisible()) widenInfo(*line);
        if (!need.met) markNotMet(*line);
    }
    // The next click on the normal button is judged by this value. The earlier value is handed to
    // the rules and then replaced by their answer.
    m_enough = rules.enough(m_enough);
}

// Touches only the colour and text of the running line, which spares a rebuild of the whole list
// on each tick. The row is looked up again here, and if no research runs any more the last text
// stays.
void ResearchPopupBase::updateTime(const DataStruct::TimerItem& timer) {
    if (!m_runningLine) return;
    auto& info = widget<engine::Text>(m_runningLine, "word_info");
    info.setTextColor(runningColour(timer.m_time > 0));
    if (const TechnologyItem* running = ResearchRules::runningRow()) {
        info.setString(text(running->m_MagicName) + "  " + Utils::getTimeFormt(static_cast<int>(timer.m_time)));
    }
}

void ResearchPopupBase::openSpeedUp() {
    const TechnologyItem* running = ResearchRules::runningRow();
    if (!running) return;
    // The id and the timer name come from the running row, so the speed-up acts on that research
    // even when this popup shows another kind.
    Utils::createPopup(std::string(Res::path_UseSpeedUpLayer), std::string(),
                       Param::createParam(0, DataStruct::IAT_research, DataStruct::GCT_research,
                                          static_cast<int>(running->m_id), ResearchRules::timerName(*running)),
                       true, false, false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                       false, false);
}

void ResearchPopupBase::researchNormal() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // An empty refusal means the request may go out; otherwise the text is shown as an error and
    // nothing is sent.
    const std::string refusal = ResearchRules::refusal(m_researching, m_enough);
    if (!refusal.empty()) {
        ErrorManager::getInstance()->showErrorPopup(refusal);
        return;
    }
    MsgProto::MsgC2STechLvUp request;
    request.set_m_tech_type(static_cast<unsigned>(m_kind));
    sendRequest(request);
    // Called once the request is on its way. The two event reports below use no member of the
    // popup, so they do not depend on what this call does to it.
    afterRequest();
    ChannelManager::getInstance()->registerGameEvent("reserch_tech_normal");
    ChannelManager::getInstance()->registerGameEvent("reserch_tech");
}

void ResearchPopupBase::researchByGold() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // The confirmation may come after the popup has left the screen. This reference keeps the
    // object alive until the alert lets go of its handler, so the parent check inside can still be
    // made.
    engine::Ref<ResearchPopupBase> self(this);
    const int kind = m_kind;
    Utils::createAlertDialog(
        std::string(), text("ConfirmUseGold.Common"), DataStruct::AlertData::AT_confirm,
        [self, kind] {
            // Once confirmed, the request is sent even if the popup has been closed; only its own
            // follow-up is skipped when it no longer has a parent.
            MsgProto::MsgC2STechLvUpOneKey request;
            request.set_m_tech_type(static_cast<unsigned>(kind));
            sendRequest(request);
            if (self->getParent()) self->afterRequest();
            ChannelManager::getInstance()->registerGameEvent("reserch_tech_immediately");
            ChannelManager::getInstance()->registerGameEvent("reserch_tech");
        },
        nullptr, false, true, nullptr, true, false, false);
}
