/*
 * Plays a queue of granted goods and resources as rows of icons that pop up, rest and fly to a
 * target point. A repeating timer calls update, which waits while another screen or the guide has
 * the stage and otherwise lets DoFlyActionHelp take the next batch from m_pending. Messages add to
 * the same queue, empty it, or start a batch outside the timer. The run that finds the queue empty
 * takes the overlay off the top layer.
 */
#include "player/screens/CItemUseLayer.h"

#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/ResPathItem.h"
#include "core/EventManager.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/hooks/GuideOverlay.h"
#include "core/message/LayerMessage.h"
#include "core/util/IconBuilder.h"
#include "core/util/NumberFormat.h"
#include "core/util/StringUtils.h"
#include "engine/render/BitmapFontLabel.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kRunKey = "fly";
constexpr float kStartScale = 0.5f;
constexpr float kShownScale = 0.8f;
constexpr float kFadeInSeconds = 0.1f;
// Used both for growing and for shrinking back. A row lasts 0.3 + 1 + 0.3 + 0.3 = 1.9 seconds, as
// the fade-in runs inside the growth. That is below the 2.5 seconds between scheduled runs, so a
// row is gone before the timer brings the next; keep the sum under kRunSeconds.
constexpr float kGrowSeconds = 0.3f;
constexpr float kHoldSeconds = 1;
constexpr float kFlySeconds = 0.3f;
constexpr float kCountMargin = 5;
// The count stays readable on the small phone while the icon is shown at its full size: at 0.8 of the font it would
// be drawn about 9 pixels high on the 480-pixel-wide phone, under the smallest size the game's texts keep.
constexpr float kCountScale = 1;
constexpr int kResourceQuality = 1;

}  // namespace

const std::string& CItemUseLayer::getKey() {
    static const std::string key(Res::path_ItemUseLayer);
    return key;
}

CItemUseLayer::CItemUseLayer() : BaseLayer(getKey()) {}

CItemUseLayer::~CItemUseLayer() {
    m_pending.clear();
    // The scheduled lambda captures this, so it must not outlive the layer.
    unschedule(kRunKey);
}

bool CItemUseLayer::init() {
    if (!BaseLayer::init()) return false;
    // Several overlays never live at once, but the address keeps the name of each its own.
    setEventName(Utils::getMemoryAddress(this), Broadcasts::yes);
    m_panel = &widget("Panel_init");
    engine::Widget& end = widget("Node_End");
    const engine::Node* endParent = end.getParent();
    // The end point's position counts in its parent's space, while the icons move in the panel's
    // space, so it goes through world coordinates.
    const engine::Vec2 world = endParent ? endParent->convertToWorldSpace(end.getPosition()) : end.getPosition();
    m_target = m_panel->convertToNodeSpace(world);
    DataStruct::SItemAndResData item;
    if (Param::probe(getParam(), item) && item.count != 0) m_pending.push_back(item);
    schedule([this](float delta) { update(delta); }, kRunSeconds, kRunKey, kRepeatForever, kFirstRunSeconds);
    return true;
}

// Only the timer's path asks this; the messages that start a batch call DoFlyActionHelp directly.
bool CItemUseLayer::CannotPlayEffect() const {
    const auto ui = UIManager::getInstance();
    // The goods would fly over the guide's dialog, in the middle of the screen, and hide its text.
    const GuideOverlay* guide = ui->getGuideLayer();
    return ui->IsSomeLayerOpen("csd/PveFirstkillLayer.csb") || ui->IsSomeLayerOpen("csd/GetRewardAlert.csb") ||
           (guide && guide->isShowingDialog());
}

void CItemUseLayer::update(float /*delta*/) {
    if (CannotPlayEffect()) return;
    // Uses up the flag by skipping one run, which gives the row started by the message its time on
    // screen. A run blocked above returns earlier and leaves the flag set.
    if (m_rewardClosed) {
        m_rewardClosed = false;
        return;
    }
    DoFlyActionHelp();
}

void CItemUseLayer::DoFlyActionHelp() {
    if (m_pending.empty()) {
        UIManager::getInstance()->RemoveFromTopLayer(getKey());
        return;
    }
    std::vector<engine::Ref<engine::Node>> icons;
    // Counts the entries taken, not the icons made: an entry whose goods or picture is not found
    // is dropped but still uses a place, so five entries with one unknown give a row of four.
    for (int taken = 0; taken < kBatchSize && !m_pending.empty(); ++taken) {
        const DataStruct::SItemAndResData item = m_pending.front();
        m_pending.pop_front();
        int quality = 0;
        int pictureId = 0;
        if (item.kind == DataStruct::SItemAndResData::K_goods) {
            const auto* goods = ItemManager::getInstance()->getItem<GoodsItem>(Item::IT_item, item.id);
            if (!goods) continue;
            quality = goods->m_Level;
            pictureId = goods->m_Icon;
        } else if (item.kind == DataStruct::SItemAndResData::K_resource) {
            quality = kResourceQuality;
            // For a resource the id itself is the picture's id, while goods name theirs in their
            // own row.
            pictureId = item.id;
        } else {
            continue;
        }
        const auto* path = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
        if (!path) continue;
        engine::Ref<engine::Node> icon = Utils::createIcon(quality, path->m_Icon);
        // Lets the count, a child of the icon, fade in and out with it.
        icon->setCascadeOpacityEnabled(true);
        icon->setScale(kStartScale);
        icon->setOpacity(0);
        icon->setAnchorPoint({0.5f, 0.5f});
        engine::Ref<engine::BitmapFontLabel> count = engine::BitmapFontLabel::create(
            Utils::convertNum(item.count), std::string(Res::folder_fonts) + "tinyfonts.fnt");
        count->setAlignment(engine::TextHAlignment::right);
        count->setAnchorPoint({1, 0});
        count->setPosition({icon->getContentSize().width, kCountMargin});
        count->setScale(kCountScale);
        icon->addChild(count);
        m_panel->addChild(icon);
        icons.push_back(icon);
    }
    const auto n = static_cast<float>(icons.size());
    // Equal gaps before, between and after the icons. Two icons leave 640 - 240 = 400, so the gap
    // is 133.3 and the centres lie at 193.3 and 446.7; a single icon lands at 320. With no icons
    // the divisor is still 1.
    const float gap = (kDesignWidth - n * kIconWidth) / (n + 1);
    for (std::size_t j = 0; j < icons.size(); ++j) {
        engine::Node* icon = icons[j];
        const auto at = static_cast<float>(j);
        icon->setPosition({gap * (at + 1) + kIconWidth * at + kIconWidth / 2, kRowY});
        engine::Node* glow = icon->getChildByName(Utils::kIconGlowName);
        icon->runAction(
            engine::Sequence::create({engine::Spawn::create({engine::FadeIn::create(kFadeInSeconds),
                                                             engine::ScaleTo::create(kGrowSeconds, kShownScale)}),
                                      engine::CallFunc::create([glow] {
                                          if (glow) glow->setVisible(true);
                                      }),
                                      engine::DelayTime::create(kHoldSeconds), engine::CallFunc::create([glow] {
                                          if (glow) glow->setVisible(false);
                                      }),
                                      engine::ScaleTo::create(kGrowSeconds, kStartScale),
                                      engine::Spawn::create({engine::FadeOut::create(kFlySeconds),
                                                             engine::MoveTo::create(kFlySeconds, m_target)}),
                                      engine::RemoveSelf::create()}));
    }
}

void CItemUseLayer::add(const DataStruct::SItemAndResData& item) {
    // Items beyond the limit are dropped, not kept for later.
    if (item.count == 0 || m_pending.size() >= kMaxPending) return;
    m_pending.push_back(item);
}

void CItemUseLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_res_fly_add: {
            DataStruct::SItemAndResData item;
            if (Param::probe(layerMessage->param, item)) add(item);
            break;
        }
        case LayerMessage::MT_reward_popup_closed:
            m_rewardClosed = true;
            DoFlyActionHelp();
            break;
        case LayerMessage::MT_res_fly_clear:
            m_pending.clear();
            // With the queue just emptied this call removes the overlay at once.
            DoFlyActionHelp();
            break;
        default: break;
    }
}
