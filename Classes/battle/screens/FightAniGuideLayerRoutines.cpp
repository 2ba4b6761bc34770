// The routines that the intro battle's effects share: the dark screen, the flyers, explosions, the attackers'
// flights and their spawner, the hovering, the flagship's volley and the dialog bubble.
#include <string>

#include "battle/screens/FightAniGuideLayer.h"
#include "battle/screens/IntroBattleRules.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/PictureItem.h"
#include "core/data/EffectItem.h"
#include "core/effect/EffectManager.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

// All of these are siblings on stage(), so the dark panel at 5 covers the explosions and attackers
// at 2.
constexpr int kDarkZ = 5;
constexpr int kExplosionZ = 2;
constexpr int kAttackerZ = 2;
constexpr int kSlotCount = 5;
constexpr float kAttackerScale = 0.8f;
constexpr float kAttackFlight = 0.3f;
constexpr float kRemoveAfter = 0.1f;
// The speakers' portraits: picture rows of their skeletal animations.
constexpr int kMalePortrait = 19005;
constexpr int kOtherPortrait = 19001;

// A uniform float in [low, high].
float between(float low, float high) {
    // With unit() at 0.5, between(0.6f, 1.2f) gives 0.9.
    return low + (high - low) * engine::random::unit();
}

// A draw of the platform's random integers, in [0, 2^31).
long drawInteger() {
    // The range is lowered by one before the cast because 2^31 itself does not fit a 32-bit int.
    return engine::random::between(0, static_cast<int>(IntroBattle::kDrawRange - 1));
}

}  // namespace

// The common parent for the effects below. rootPoint() makes the same choice between root panel
// and layer, so a point converted there fits a child added here; change the two together.
engine::Node* FightAniGuideLayer::stage() {
    if (engine::Panel* root = getRootPanel()) return root;
    return this;
}

engine::Vec2 FightAniGuideLayer::rootPoint(engine::Vec2 world) const {
    engine::Panel* root = getRootPanel();
    return root ? root->convertToNodeSpace(world) : world;
}

// Hides the node at once and leaves its removal to the effect queue 0.1 seconds later. explode()
// calls this from the animation's own complete listener, where deleting the node directly would
// destroy the object whose callback is still running.
void FightAniGuideLayer::removeShortlyAfter(engine::Node* node) {
    if (!node) return;
    node->setVisible(false);
    DataStruct::EffectItem effect;
    effect.delay = kRemoveAfter;
    effect.removeNode = true;
    effect.node = node;
    EffectManager::getInstance()->addEffect(std::move(effect));
}

// The returned pointer is not owning: after the return the parent keeps the animation alive, so it
// is good only while the node stays in the tree. The result is null when the animation cannot be
// created.
engine::SkeletonAnimation* FightAniGuideLayer::addAnimation(std::string_view name, engine::Vec2 point, int z) {
    engine::Ref<engine::SkeletonAnimation> animation = Utils::createSkeletonAnimation(std::string(name));
    if (!animation) return nullptr;
    animation->setPosition(point);
    stage()->addChild(animation, z);
    return animation;
}

// Finds an earlier panel by name, so repeated calls never stack two dark screens. Its running
// actions are stopped so that an unfinished fade cannot work against the next one. The opacity is
// left alone, and the caller has to set it or fade it.
engine::Panel* FightAniGuideLayer::createDarkScene() {
    engine::Node* holder = stage();
    if (auto* dark = dynamic_cast<engine::Panel*>(holder->getChildByName(kDarkName))) {
        dark->stopAllActions();
        return dark;
    }
    engine::Ref<engine::Panel> dark = engine::Panel::create();
    dark->setName(std::string(kDarkName));
    dark->setAnchorPoint({0, 0});
    dark->setContentSize(m_screen);
    dark->setBackgroundColor(engine::colors::kBlack);
    holder->addChild(dark, kDarkZ);
    return dark;
}

void FightAniGuideLayer::flyerCallBack(engine::Node* flyer) {
    // The tag is the index of the flyer's event in m_events, so that list must keep its order
    // while flyers are about. A negative tag turns into a huge unsigned value and is caught by the
    // same bounds check.
    const auto index = static_cast<std::size_t>(flyer->getTag());
    if (index >= m_events.size()) return;
    // A fixed step a frame, whatever the frame's time.
    flyer->setPosition(flyer->getPosition() + m_events[index]->m_vector);
    // Tested after the move, with the flyer's width taken into account. Removal may free the
    // flyer, so nothing may use it afterwards.
    if (IntroBattle::flyerHasLeft(flyer->getPosition().x, flyer->getContentSize().width, m_screen.width)) {
        flyer->removeFromParent(true);
    }
}

// The blast joins the scene straight away but gets its "idle" animation only when the delay is
// over. Capturing the raw pointer is enough because the action and the listener both belong to the
// blast itself.
void FightAniGuideLayer::explode(engine::Vec2 point, float delay) {
    engine::SkeletonAnimation* blast = addAnimation("Baozha", point, kExplosionZ);
    if (!blast) return;
    auto play = [blast] {
        blast->setAnimation(0, "idle", false)->setCompleteListener([blast](engine::TrackEntry&, int) {
            removeShortlyAfter(blast);
        });
    };
    if (delay <= 0) {
        play();
        return;
    }
    blast->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(play)}));
}

// Aims at the flagship while it is visible and otherwise at the second ship; with neither, the
// attacker gets no actions. The attack lasts 0.9 to 1.5 seconds: a wait of 0.6 to 1.2, then 0.3 of
// flight.
void FightAniGuideLayer::launchOneAtk(engine::Node* attacker) {
    engine::Node* ship = m_flagship && m_flagship->isVisible() ? m_flagship : m_secondShip;
    if (!ship) return;
    const float spreadX = between(0, 100);
    const float spreadY = between(40, 120);
    const engine::Vec2 target =
        IntroBattle::attackTarget(ship->getPosition(), spreadX, spreadY, drawInteger(), drawInteger());
    engine::WeakRef<FightAniGuideLayer> self(this);
    // atkEndCallBack() has to run before RemoveSelf, since it reads the attacker's name and
    // position. The weak reference turns the callback into nothing if the layer has gone.
    attacker->runAction(engine::Sequence::create({engine::DelayTime::create(between(0.6f, 1.2f)),
                                                  engine::MoveTo::create(kAttackFlight, target),
                                                  engine::CallFunc::create([self](engine::Node* node) {
                                                      if (FightAniGuideLayer* layer = self.get())
                                                          layer->atkEndCallBack(node);
                                                  }),
                                                  engine::RemoveSelf::create()}));
}

// The attacker carries the name of the slot it came from. Clearing that slot's user object frees
// it, so the next spawnAttackers() call can fill it again.
void FightAniGuideLayer::atkEndCallBack(engine::Node* attacker) {
    if (m_background) {
        if (engine::Node* slot = m_background->getChildByName(attacker->getName())) slot->setUserObject(nullptr);
    }
    explode(attacker->getPosition(), 0);
}

// Puts one attacker into each free slot. A slot counts as taken while its user object is set,
// which lasts from here until atkEndCallBack(), so repeated calls never launch a second attacker
// from a busy slot.
void FightAniGuideLayer::spawnAttackers() {
    if (!m_background) return;
    for (int index = 0; index < kSlotCount; ++index) {
        const std::string name = "atk_pos_" + std::to_string(index);
        engine::Node* slot = m_background->getChildByName(name);
        if (!slot || slot->getUserObject()) continue;
        slot->stopAllActions();
        engine::Ref<engine::Sprite> attacker = engine::Sprite::create();
        // Every slot uses this picture, so the loop ends when it cannot be set. The slot is not
        // marked yet at this point and stays free.
        if (!attacker->setSpriteFrame("newGuide/attackerx1.png")) return;
        attacker->setName(name);
        attacker->setScale(kAttackerScale);
        // The slot is a child of the background while the attacker goes onto the stage, so the
        // position has to pass through world space.
        attacker->setPosition(rootPoint(slot->convertToWorldSpace({0, 0})));
        slot->setUserObject(attacker);
        stage()->addChild(attacker, kAttackerZ);
        launchOneAtk(attacker);
    }
}

// The three moves add up to zero, so the node never drifts however long it bobs. For a height of
// 200 it goes up 20, down 40 and up 20 in 4.8 seconds. The random start delay keeps several nodes
// from moving in step.
void FightAniGuideLayer::hover(engine::Node* node) {
    const float height = node->getContentSize().height;
    auto bob = engine::Sequence::create({engine::MoveBy::create(1.2f, {0, 0.1f * height}),
                                         engine::MoveBy::create(2.4f, {0, -0.2f * height}),
                                         engine::MoveBy::create(1.2f, {0, 0.1f * height})});
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(between(0, 2)), engine::CallFunc::create([bob](engine::Node* target) {
             // The endless action is started from a callback because a sequence needs parts that
             // come to an end.
             target->runAction(engine::RepeatForever::create(bob));
         })}));
}

// Shows the attacking group, scatters explosions over it and plays the flagship's "Sheji"
// animation. kSignalVolley is raised when that animation completes, or at once when it is missing,
// so a script waiting for the volley is not left hanging.
void FightAniGuideLayer::volley(int explosions) {
    if (auto* group = findWidget<engine::Node>(m_background, "panel_groupAtker")) {
        group->stopAllActions();
        group->setVisible(true);
        // The group stays in view for 0.4 seconds, is hidden for 1.6 and returns at 2. Stopping
        // its actions first keeps an earlier volley's Show from cutting into this one.
        group->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), engine::Hide::create(),
                                                   engine::DelayTime::create(1.6f), engine::Show::create()}));
        const engine::Size size = group->getContentSize();
        for (int shot = 0; shot < explosions; ++shot) {
            // The left tenth of the group is spared: a width of 300 gives x from 30 to 300.
            const engine::Vec2 local{between(0.1f * size.width, size.width), between(0, size.height)};
            explode(rootPoint(group->convertToWorldSpace(local)), between(0.1f, 0.8f));
        }
    }
    auto* aim = m_flagship ? dynamic_cast<engine::SkeletonAnimation*>(m_flagship->getChildByName("Sheji")) : nullptr;
    if (!aim) {
        readyForResetEvtTime(kSignalVolley);
        return;
    }
    engine::WeakRef<FightAniGuideLayer> self(this);
    aim->setAnimation(0, "idle1", false)->setCompleteListener([self, aim](engine::TrackEntry&, int) {
        if (FightAniGuideLayer* layer = self.get()) layer->readyForResetEvtTime(kSignalVolley);
        aim->setVisible(false);
    });
}

// Reads the event as the dialog() helper packs it: m_value tells whether the male speaker talks,
// m_value2 is the text key, and m_vector holds the fade time and the time shown. Parts that the
// layout lacks are skipped one by one.
void FightAniGuideLayer::setDialog(const GuideAniEvent& event) {
    if (!m_dialog) return;
    const bool male = guideValueBool(event.m_value);
    const float width = m_dialog->getContentSize().width;
    auto* spine = findWidget<engine::Widget>(m_dialog, "panel_spine");
    auto* back = findWidget<engine::Widget>(m_dialog, "img_back");
    auto* plate = findWidget<engine::Widget>(m_dialog, "img_ft");
    auto* words = findWidget<engine::Text>(m_dialog, "word_des");
    auto* name = findWidget<engine::Text>(m_dialog, "txt_name");

    if (spine) {
        engine::Node* other = spine->getChildByName("ani_guide");
        engine::Node* commander = spine->getChildByName("ani_guide_male");
        if (other) other->setVisible(!male);
        if (commander) commander->setVisible(male);
        engine::Node* shown = male ? commander : other;
        if (shown) {
            shown->setCascadeOpacityEnabled(true);
            const auto* row = ItemManager::getInstance()->getItem<PictureItem>(Item::IT_picture,
                                                                               male ? kMalePortrait : kOtherPortrait);
            // The portrait is built the first time its speaker appears. Later dialogs find the
            // child in place and only switch visibility.
            if (shown->getChildrenCount() == 0 && row) {
                if (auto portrait = Utils::createSkeletonAnimation(row->m_Image)) {
                    portrait->setAnimation(0, "idle", true);
                    shown->addChild(portrait, 0);
                }
            }
        }
    }
    const Localization& texts = *Localization::getInstance();
    if (words) words->setString(texts.getLocalization(guideValueText(event.m_value2)));
    if (name) name->setString(texts.getLocalization(male ? "nameman.guide" : "name.guide"));
    // Measured only after setString(), because the placement needs the width of the name now
    // shown.
    const float nameWidth = name ? name->getContentSize().width : 0;
    const IntroBattle::DialogPlacement placement = IntroBattle::placeDialog(male, width, nameWidth);
    if (spine) {
        spine->setAnchorPoint(placement.spineAnchor);
        spine->setPositionX(placement.spineX);
    }
    for (engine::Widget* part : {back, plate}) {
        if (!part) continue;
        part->setScaleX(placement.scaleX);
        part->setPositionX(placement.partX);
    }
    if (words) words->setScaleX(placement.scaleX);
    if (name) {
        name->setScaleX(placement.scaleX);
        name->setPositionX(placement.nameX);
    }

    // The previous dialog's sequence must be stopped, or its Hide would take the new one off
    // early. The opacity goes to 0 before the dialog is made visible, so it does not flash up
    // before fading in.
    m_dialog->stopAllActions();
    m_dialog->setCascadeOpacityEnabled(true);
    m_dialog->setOpacity(0);
    m_dialog->setVisible(true);
    m_dialog->runAction(
        engine::Sequence::create({engine::FadeIn::create(event.m_vector.x), engine::DelayTime::create(event.m_vector.y),
                                  engine::Hide::create()}));
}
