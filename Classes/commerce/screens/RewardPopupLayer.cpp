/*
 * Keeps its own copy of the online gift and redraws the button, caption and skeleton from it on
 * every frame until the claim is answered. A press on the confirm button sends the claim; the
 * answer message marks the copy as taken, which ends the redrawing and starts the opening
 * animation. An event in that animation fills the item panel from the proxy's reward, and the
 * icon's scale action then lets a tap on the root panel close the popup again. The status in the
 * copy thus decides both what the button does and who may change the widgets.
 */
#include "commerce/screens/RewardPopupLayer.h"

#include "base/ResourceNames.h"
#include "commerce/screens/GoodsBadge.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GoodsItem.h"
#include "config/rows/PictureItem.h"
#include "core/SoundManager.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/util/TimeFormat.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

using Gift = DataStruct::OnlineGift;

// The skeleton loops the first animation while waiting, plays the second once after the answer,
// and loops the third from then on.
constexpr const char* kIdle = "idle";
constexpr const char* kOpen = "idle2";
constexpr const char* kOpened = "idle3";
constexpr const char* kRevealSound = "UI_26";
constexpr const char* kNoTime = "00:00:00";
// The icon grows from 0.2 to 1.1 of its size in 0.1 s and settles at 1.0 in another 0.2 s, so the
// pop lasts 0.3 s.
constexpr float kPopStartScale = 0.2f;
constexpr float kPopOverScale = 1.1f;
constexpr float kPopOverSeconds = 0.1f;
constexpr float kPopBackSeconds = 0.2f;

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// A picture row may name a frame in full, folder included, or by a short name for the sprite groups.
std::string imagePath(const std::string& name) {
    // A frame the cache already knows keeps its name; all others, the empty name included, go
    // through the image lookup.
    if (!name.empty() && engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return name;
    return Utils::getImagePath(name);
}

// Gives null without a skeleton or when track 0 plays nothing. The pointer leads into the track
// entry, so compare it before the next setAnimation and don't store it.
const std::string* currentAnimation(const engine::SkeletonAnimation* skeleton) {
    const engine::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
    return entry ? &entry->getAnimationName() : nullptr;
}

}  // namespace

const std::string& RewardPopupLayer::getKey() {
    static const std::string key(Res::path_GetRewardAlert);
    return key;
}

RewardPopupLayer::RewardPopupLayer() : BaseLayer(getKey()) {
    setTouchEnabled(true);
}

RewardPopupLayer::~RewardPopupLayer() {
    // The item screen plays the fly-outs it held back for this popup.
    Utils::broadcastLayerMessage(LayerMessage::MT_reward_popup_closed);
}

bool RewardPopupLayer::init() {
    if (!BaseLayer::init()) return false;
    // Copied before initUI, because the updateTimeTxt call at the end of initUI already reads the
    // status.
    m_gift = OnlineRewardProxy::getInstance()->m_gift;
    initUI();
    setEventName("RewardPopupLayer", Broadcasts::yes);
    // Needed for update to run each frame, which moves the countdown on and enables the button
    // without a message per second.
    scheduleUpdate();
    return true;
}

void RewardPopupLayer::initUI() {
    if (engine::Panel* root = getRootPanel()) {
        root->setTouchEnabled(true);
        root->addClickEventListener([this](engine::Widget* sender) { removePopupLayer(sender); });
    }
    widget<engine::Button>("btn_confirm").addClickEventListener([this](engine::Widget* sender) {
        onConfirmBtnClick(sender);
    });
    widget<engine::Text>("word_name").setString(text("onlineRewardTips.onlineReward"));
    auto& holder = widget(&widget(getTopPanel(), "panel"), "bar_root");
    m_skeleton = Utils::createSkeletonAnimation(kSkeleton, {}, 1.0f);
    // The skeleton may be null when it can't be created, so every later use tests it first.
    if (m_skeleton) {
        const engine::Size size = holder.getContentSize();
        m_skeleton->setPosition({size.width / 2, size.height / 2});
        holder.addChild(m_skeleton, 1);
    }
    updateTimeTxt();
}

void RewardPopupLayer::updateTimeTxt() {
    // From the claim on, handleEvent and revealReward own these widgets. Without this return the
    // next frame would bring back the idle animation and hide the revealed item.
    if (m_gift.status == Gift::EOGS_Already_Get) return;
    auto& button = widget<engine::Button>("btn_confirm");
    auto& caption = widget<engine::Text>(&button, "txt_confirm");
    if (m_gift.status == Gift::EOGS_Can_Get) {
        button.setEnabled(true);
        caption.setString(text("getreward.quest"));
    } else {
        button.setEnabled(false);
        // The timer is found by a key made of the timer kind and the gift's id; while there is no
        // such timer the caption shows zeros.
        const auto* timer = TimerManager::getInstance()->getTimerItem(
            TimerKeys::of(TK_online_reward, static_cast<long long>(m_gift.giftId)));
        caption.setString(timer ? Utils::getTimeFormt(timer->m_curSecond) : kNoTime);
    }
    // Runs every frame, so idle is set only when something else or nothing plays; setting it each
    // time would restart the loop and freeze it at its beginning.
    const std::string* playing = currentAnimation(m_skeleton);
    if (m_skeleton && (!playing || *playing != kIdle)) m_skeleton->setAnimation(0, kIdle, true);
    widget("panel_item").setVisible(false);
}

void RewardPopupLayer::update(float) {
    updateTimeTxt();
}

void RewardPopupLayer::handleEvent(BaseMessage& message) {
    const auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    if (layerMessage->type == LayerMessage::MT_online_reward_state) {
        // Only news about the gift on show is taken over, and the redraw follows at once instead
        // of waiting for the next frame.
        const Gift& held = OnlineRewardProxy::getInstance()->m_gift;
        // A claimed popup keeps its claim when the next gift is announced.
        if (held.giftId != m_gift.giftId) return;
        m_gift = held;
        updateTimeTxt();
        return;
    }
    if (layerMessage->type != LayerMessage::MT_online_reward_answered) return;
    // Blocks the tap on the root panel until aniComplete clears it at the end of the icon's pop.
    m_animating = true;
    // Stops the per-frame redraw and turns the next press of the button from a claim into a close.
    m_gift.status = Gift::EOGS_Already_Get;
    auto& button = widget<engine::Button>("btn_confirm");
    widget<engine::Text>(&button, "txt_confirm").setString(text("confirm.common"));
    // The new caption shows at once, but the button stays disabled until revealReward enables it.
    button.setEnabled(false);
    widget<engine::Text>("word_name").setString("");
    const std::string* playing = currentAnimation(m_skeleton);
    // A second answer while the opening plays must not start it again from the beginning.
    if (!m_skeleton || (playing && *playing == kOpen)) return;
    m_skeleton->setAnimation(0, kOpen, false);
    // The name test lets only the end of the opening start the last loop, since the listener hears
    // of other animations too.
    m_skeleton->setCompleteListener([this](engine::TrackEntry& entry, int) {
        if (entry.getAnimationName() == kOpen) m_skeleton->setAnimation(0, kOpened, true);
    });
    m_skeleton->setEventListener([this](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (event.name == kRevealEvent) revealReward();
    });
}

void RewardPopupLayer::revealReward() {
    // Enabled before the row is looked up, so that the popup can be closed even when the item is
    // unknown.
    widget<engine::Button>("btn_confirm").setEnabled(true);
    const DataStruct::OnlineItem reward = OnlineRewardProxy::getInstance()->m_rewardItem;
    auto& panel = widget("panel_item");
    auto items = ItemManager::getInstance();
    const auto* goods = items->getItem<GoodsItem>(Item::IT_item, static_cast<int>(reward.itemId));
    // Without its row nothing is revealed, and only the button closes the popup.
    if (!goods) {
        panel.setVisible(false);
        return;
    }
    auto& icon = widget(&panel, "panel_icon");
    // Clears an earlier picture and any scale action still running, so that a repeated reveal
    // doesn't stack them.
    icon.removeAllChildren();
    icon.stopAllActions();
    const auto* picture = items->getItem<PictureItem>(Item::IT_picture, goods->m_Icon);
    const std::string image = imagePath(picture ? picture->m_Icon : std::string());
    if (engine::Ref<ClippedNode> clipped = ClippedNode::createWithFile(image, kIconMask))
        Utils::fillNode(clipped, &icon, 0);
    icon.setScale(kPopStartScale);
    // The steps run one after another, and the last calls aniComplete, so the root panel reacts to
    // taps only once the icon has its full size.
    icon.runAction(engine::Sequence::create({engine::ScaleTo::create(kPopOverSeconds, kPopOverScale),
                                             engine::ScaleTo::create(kPopBackSeconds, 1.0f),
                                             engine::CallFunc::create([this] { aniComplete(); })}));
    auto texts = Localization::getInstance();
    const std::string name = texts->getLocalization(goods->m_Name);
    widget<engine::Text>("word_name").setString(name);
    GoodsBadge::addTo(icon, *goods);
    widget<engine::Text>(&panel, "word_count").setString(std::to_string(reward.count));
    auto& multiple = widget<engine::TextBMFont>(&panel, "word_multiple");
    // Widened before the multiplication so the product is formed in 64 bits. A count of 50 with a
    // multiple of 3 shows "50" and "x3", and the tip gets 3, the name and 150.
    const std::uint64_t total = std::uint64_t{reward.count} * reward.multiple;
    // Without a real multiple the mark is emptied and the shorter tip is used, which takes just
    // the name and the total.
    if (reward.multiple < 2) {
        multiple.setString("");
        widget<engine::Text>(&panel, "word_tips")
            .setString(texts->getLocalization("getRewardTips2.onlineReward", "%s%d", name, total));
    } else {
        multiple.setString("x" + std::to_string(reward.multiple));
        widget<engine::Text>(&panel, "word_tips")
            .setString(texts->getLocalization("getRewardTips.onlineReward", "%d%s%d", reward.multiple, name, total));
    }
    panel.setVisible(true);
    SoundManager::getInstance()->playEffect(kRevealSound);
}

void RewardPopupLayer::onConfirmBtnClick(engine::Widget*) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    // Claiming leaves the popup open, as the answer arrives later as a message. In any other state
    // than these two a press only plays the click sound.
    if (m_gift.status == Gift::EOGS_Can_Get) {
        OnlineRewardProxy::getInstance()->getReward(static_cast<int>(m_gift.giftId));
    } else if (m_gift.status == Gift::EOGS_Already_Get) {
        closeHandler();
    }
}

void RewardPopupLayer::removePopupLayer(engine::Widget*) {
    if (!m_animating) closeHandler();
}

void RewardPopupLayer::closeLayerByLapTouch() {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    closeHandler();
}

void RewardPopupLayer::closeHandler() {
    Utils::removePopupSelf(this);
}

void RewardPopupLayer::aniComplete() {
    m_animating = false;
}
