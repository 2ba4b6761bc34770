/*
 * Builds the shared entrance motion of the profile cards out of delayed actions on nodes that the
 * caller owns. The functions keep no state: what they need to know later is either in the node's
 * position or in the action. raise and dropIn form a pair, the first displacing the node at once
 * and the second undoing exactly that, while slideIn does both steps itself. Null nodes are
 * skipped.
 */
#include "player/screens/ProfileStage.h"

#include "core/util/SkeletonAnimation.h"
#include "engine/scene/Actions.h"

namespace ProfileStage {

namespace {

constexpr float kDropSeconds = 0.4f;
constexpr float kInnerRingSeconds = 5;
constexpr float kOuterRingSeconds = 6;
constexpr float kFullTurn = 360;
// The stage sits under the feet of the avatar: this share of the photo's height below its centre.
constexpr float kFeetShare = 0.35f;
constexpr float kStageShiftX = 10;
constexpr float kFrontRingRise = 32;
constexpr float kBackGlowRise = 45;
constexpr int kBehindPhoto = -2;

engine::Ref<engine::ActionInterval> after(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

// Does nothing when the animation cannot be created, so the card then opens without that part.
// With loop false, "idle" plays once.
void addAnimation(engine::Node* parent, const char* name, bool loop, engine::Vec2 at, int z) {
    engine::Ref<engine::SkeletonAnimation> animation = Utils::createSkeletonAnimation(name);
    if (!animation) return;
    animation->setAnchorPoint({0.5f, 0.5f});
    animation->setPosition(at);
    animation->setAnimation(0, "idle", loop);
    parent->addChild(animation, z);
}

}  // namespace

void createAnimations(engine::Node* photo) {
    if (!photo || !photo->getParent()) return;
    engine::Node* parent = photo->getParent();
    const engine::Vec2 place = photo->getPosition();
    // For a photo at y 400 with a height of 200 the feet are at 400 - 70 = 330, the front ring at
    // 362 and the glow at 375. The content size ignores the node's scale.
    const float feet = place.y - photo->getContentSize().height * kFeetShare;
    addAnimation(parent, "DizuoUI_1", true, {place.x + kStageShiftX, feet + kFrontRingRise}, photo->getLocalZOrder());
    addAnimation(parent, "DizuoUI_2", true, {place.x + kStageShiftX, feet + kBackGlowRise}, kBehindPhoto);
    addAnimation(parent, "JuesechuxianUI", false, {place.x + kStageShiftX, feet + kBackGlowRise},
                 photo->getLocalZOrder());
}

// The raise is relative, so each call needs one dropIn: two raises and one drop would leave the
// node 10 points too high.
void raise(engine::Node* node) {
    if (!node) return;
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->setPositionY(node->getPosition().y + kDropHeight);
}

void dropIn(engine::Node* node, float delay) {
    if (!node) return;
    node->runAction(after(delay, engine::Spawn::create({engine::FadeIn::create(kDropSeconds),
                                                        engine::MoveBy::create(kDropSeconds, {0, -kDropHeight})})));
}

void turnRings(engine::Node* innerRing, engine::Node* outerRing) {
    if (outerRing)
        outerRing->runAction(engine::RepeatForever::create(engine::RotateBy::create(kOuterRingSeconds, -kFullTurn)));
    if (innerRing)
        innerRing->runAction(engine::RepeatForever::create(engine::RotateBy::create(kInnerRingSeconds, kFullTurn)));
}

// The current position is taken as home, so the node must be at rest in its place: a second call
// during the motion would make a halfway point its new home.
void slideIn(engine::Node* node, engine::Vec2 offset, float delay, float seconds) {
    if (!node) return;
    const engine::Vec2 home = node->getPosition();
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->setPosition({home.x + offset.x, home.y + offset.y});
    node->runAction(after(delay, engine::Spawn::create({engine::Ease::create(engine::EaseCurve::CircleOut,
                                                                             engine::MoveTo::create(seconds, home)),
                                                        engine::FadeIn::create(seconds)})));
}

}  // namespace ProfileStage
