/*
 * Builds and starts one-shot effects on nodes of the running scene. The floating text and the
 * flying icons are set up in a fixed order (callback, position, parent, start) and remove
 * themselves when done. The skeletal animation has no such ending of its own, so its removal goes
 * through EffectManager.
 */
#include "core/effect/EffectAniUtil.h"

#include "core/UIManager.h"
#include "core/effect/EffectAniFloatTxt.h"
#include "core/effect/EffectAniPickUpRes.h"
#include "core/effect/EffectManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kTrack = 0;

// The picture to fly, and the names of the HUD panel and of the icon inside it where the flight
// ends.
struct ResourceCounter {
    int pictureId;
    const char* panel;
    const char* icon;
};

// The resource that a building type produces: food, iron or crystal.
const ResourceCounter* counterOf(int buildType) {
    // Static, so the returned pointers stay valid. Type 305 gives iron; 208 lies outside the
    // ranges and gives null.
    static constexpr ResourceCounter food{111112, "panel_res_food", "img_res_food"};
    static constexpr ResourceCounter iron{111113, "panel_res_iron", "img_res_iron"};
    static constexpr ResourceCounter crystal{111114, "panel_res_crystal", "img_res_crystal"};
    if (buildType == 117 || (buildType >= 201 && buildType <= 207)) return &food;
    if (buildType == 118 || (buildType >= 301 && buildType <= 307)) return &iron;
    if (buildType == 119 || (buildType >= 401 && buildType <= 407)) return &crystal;
    return nullptr;
}

// World space is the common ground for the source and the HUD icon, which hang under different
// parents.
engine::Vec2 worldCentre(const engine::Node& node) {
    return node.convertToWorldSpace(node.getContentSize().center());
}

}  // namespace

void EffectAniUtil::playSpineAniOnce(engine::Node* parent, const std::string& skeleton, const std::string& animation,
                                     int zOrder) {
    if (!parent) return;
    engine::Ref<engine::SkeletonAnimation> node = Utils::createSkeletonAnimation(skeleton, {}, 1);
    if (!node) return;
    node->setAnimation(kTrack, animation, false);
    node->setPosition(parent->getContentSize().center());
    parent->addChild(node, zOrder);
    // A raw pointer, because the node keeps the listener: a Ref captured in it would make the node
    // hold itself.
    engine::SkeletonAnimation* played = node;
    node->setCompleteListener([played](engine::TrackEntry&, int) {
        played->setVisible(false);
        played->setCompleteListener(nullptr);
        DataStruct::EffectItem removal;
        removal.delay = kSpineRemoveDelay;
        removal.removeNode = true;
        // The item's Ref keeps the node alive through the delay, even if its parent goes first.
        removal.node = played;
        EffectManager::getInstance()->addEffect(std::move(removal));
    });
}

// Without a parent nothing is shown and the end callback is not called.
void EffectAniUtil::showFloatTxt(const std::string& text, engine::Node* parent, std::function<void()> endCallback) {
    if (!parent) return;
    engine::Ref<EffectAniFloatTxt> effect = EffectAniFloatTxt::create(text);
    effect->setAniEndCall(std::move(endCallback));
    effect->setPosition(parent->getContentSize().center());
    parent->addChild(effect, kFloatTextZ);
    effect->startAnimation();
}

void EffectAniUtil::showFlyRes(int count, int buildType, engine::Node* source, std::function<void()> endCallback) {
    BaseLayer* hud = UIManager::getInstance()->getMainHud();
    const ResourceCounter* counter = counterOf(buildType);
    if (!hud || !counter || !source) return;
    engine::Node* top = hud->findDescendant("panel_top_layer");
    engine::Node* info = top ? top->findDescendant("panel_res_info") : nullptr;
    engine::Node* panel = info ? info->findDescendant(counter->panel) : nullptr;
    engine::Node* icon = panel ? panel->findDescendant(counter->icon) : nullptr;
    if (!icon) return;
    const engine::Vec2 start = hud->convertToNodeSpace(worldCentre(*source));
    // The flight ends in the HUD's own space, where the effect hangs.
    const engine::Vec2 target = hud->convertToNodeSpace(worldCentre(*icon));
    // A count of 0 or less makes no icon, and so no callback.
    for (int i = 0; i < count; ++i) {
        engine::Ref<engine::ImageView> image = Utils::createImageViewByPicId(counter->pictureId, Utils::PIT_Icon);
        engine::Ref<EffectAniPickUpRes> effect = EffectAniPickUpRes::create(image, target, icon->getContentSize());
        // An icon whose picture could not be made is skipped, and its callback with it, so fewer
        // than count calls may come.
        if (!effect) continue;
        effect->setPosition(start);
        // Copied, not moved: each icon needs its own, and a move would leave the later ones empty.
        effect->setAniEndCall(endCallback);
        hud->addChild(effect, kFlyingIconZ);
        effect->startAnimation();
    }
}
