// What each kind of step of the intro battle does when the timeline reaches it.
#include <string>

#include "battle/screens/FightAniGuideLayer.h"
#include "battle/screens/IntroBattleRules.h"
#include "core/skeleton/SkeletonNode.h"
#include "core/util/SkeletonAnimation.h"
#include "core/widget/CallFuncWithDurationAct.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

// The spawn number completes the node's name, so spawn 3 looks for "node_fly_3".
constexpr std::string_view kFlyPoint = "node_fly_";
// Spawn points 0 to 2 fly behind the flagship, the others in front of it.
constexpr int kLastBehindSpawn = 2;
// These depths share the root panel with those of the set-up: flyers at 1 and 3 around the ships
// at 2, the warning level with the dialog at 4, prompts at 6 and the skip button on top at 7.
constexpr int kBehindZ = 1;
constexpr int kFrontZ = 3;
constexpr int kShipZ = 2;
constexpr int kPromptZ = 6;
constexpr int kWarningZ = 4;
constexpr float kFlyerSeconds = 18;
constexpr engine::Color kWarningColor{78, 7, 19};
constexpr std::uint8_t kWarningAlpha = 180;
// Covers img_atker_0 to img_atker_4 as well as the slots atk_pos_0 to atk_pos_4, so the attackers
// and slots must be numbered alike from zero.
constexpr int kAttackerCount = 5;
constexpr int kSwarmCount = 8;
constexpr float kAdvanceDistance = 200;
constexpr engine::Vec2 kAimAt{-74, 50};
// The warp: how far the ship backs up, where its departure flashes, how far it dives and then drifts, and how
// small and faint it gets.
constexpr float kBackUp = 0.1f;
// Matches the sum of the ship's moves: 0.1 back, then 0.5 and 0.2 forward, leave it 0.6 of the
// width ahead of its start. Change one of the four and the ship no longer vanishes where the flash
// stands.
constexpr float kDepartureAt = 0.6f;
constexpr float kDive = 0.5f;
constexpr float kDrift = 0.2f;
constexpr float kFarScale = 0.2f;
constexpr std::uint8_t kFarAlpha = 102;
constexpr engine::Vec2 kArrivalAt{0.8f, 0.7f};
constexpr engine::Vec2 kShipAt{0.7f, 0.5f};

std::string numbered(std::string_view prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

// What m_value and m_value2 mean depends on the kind: a shield reads a flag and seconds, a
// flagship shot reads a count and a flag. A new kind needs its case here, since one without a case
// does nothing.
void FightAniGuideLayer::runEvent(std::size_t index) {
    const GuideAniEvent& event = *m_events[index];
    const GuideAniValue& value = event.m_value;
    const GuideAniValue& value2 = event.m_value2;
    switch (event.m_kind) {
        // Waits are settled in update through decideStep, so there is nothing to play for them.
        case GAE_wait: break;
        case GAE_scroll_background: scrollBackground(guideValueFloat(value)); break;
        case GAE_flyer: launchFlyer(index); break;
        case GAE_warning_tint: tintWarning(guideValueFloat(value)); break;
        case GAE_warning_animation: showWarning(); break;
        case GAE_dialog: setDialog(event); break;
        case GAE_attackers_hover: hoverAttackers(); break;
        case GAE_shield: raiseShield(guideValueBool(value), guideValueFloat(value2)); break;
        case GAE_attack_start: startAttack(); break;
        case GAE_attack_stop: stopAttack(guideValueBool(value)); break;
        case GAE_cannon_prompt: showPrompt("Fapao", kSignalCannon); break;
        case GAE_flagship_fire: fireFlagship(guideValueInt(value), guideValueBool(value2)); break;
        case GAE_flagship_advance: advanceFlagship(guideValueFloat(value)); break;
        case GAE_flagship_merge: mergeFlagship(guideValueFloat(value)); break;
        case GAE_dark_in: darkIn(guideValueFloat(value)); break;
        case GAE_dark_out: darkOut(guideValueFloat(value)); break;
        case GAE_warp_prompt: showPrompt("Yueqianjiemian", kSignalWarp); break;
        case GAE_warp_jump: jumpWarp(guideValueFloat(value), guideValueFloat(value2)); break;
        case GAE_warp_flash: flashWarp(); break;
        case GAE_warp_arrival: arriveWarp(guideValueFloat(value)); break;
        case GAE_scene_swap: swapScene(); break;
        case GAE_ground_swap: swapGround(); break;
        case GAE_finish: switchScene(); break;
    }
}

void FightAniGuideLayer::scrollBackground(float seconds) {
    if (!m_background) return;
    const engine::Size size = m_background->getContentSize();
    // The target is a fixed point, not an offset: a picture 2000 high on a screen 720 high ends at
    // y = -1280, however far it had moved before.
    m_background->runAction(engine::MoveTo::create(seconds, {size.width, m_screen.height - size.height}));
}

// Takes the index rather than the values because the sprite is tagged with it. A missing spawn
// node or picture drops this flyer alone and the timeline goes on.
void FightAniGuideLayer::launchFlyer(std::size_t index) {
    const GuideAniEvent& event = *m_events[index];
    const int spawn = guideValueInt(event.m_value2);
    engine::Node* point = getRootPanel() ? getRootPanel()->getChildByName(numbered(kFlyPoint, spawn)) : nullptr;
    if (!point) return;
    engine::Ref<engine::Sprite> flyer = engine::Sprite::create();
    if (!flyer->setSpriteFrame(guideValueText(event.m_value))) return;
    // Links the sprite back to its entry in m_events, so the events must keep their places while
    // flyers are alive.
    flyer->setTag(static_cast<int>(index));
    // The spawn node is a child of the root panel, where the flyer goes too, so its position needs
    // no conversion.
    flyer->setPosition(point->getPosition());
    stage()->addChild(flyer, spawn >= 0 && spawn <= kLastBehindSpawn ? kBehindZ : kFrontZ);
    flyer->runAction(
        CallFuncWithDurationAct::create(kFlyerSeconds, [this](engine::Node* target, float) { flyerCallBack(target); }));
}

void FightAniGuideLayer::tintWarning(float seconds) {
    // Fades from clear to 180 of 255, about 70 percent, so the background still shows through.
    if (engine::Panel* tint = addWarningTint()) tint->runAction(engine::FadeTo::create(seconds, kWarningAlpha));
}

// The tint lives in a panel under the background, so it moves with the background and goes when
// swapScene removes that panel.
engine::Panel* FightAniGuideLayer::addWarningTint() {
    auto* holder = findWidget<engine::Panel>(m_background, "panel_warning");
    if (!holder) return nullptr;
    engine::Ref<engine::Panel> tint = engine::Panel::create();
    tint->setName(std::string(kWarningName));
    tint->setAnchorPoint({0, 0});
    tint->setContentSize(holder->getContentSize());
    tint->setBackgroundColor(kWarningColor);
    tint->setOpacity(0);
    holder->addChild(tint);
    return tint;
}

void FightAniGuideLayer::showWarning() {
    if (engine::SkeletonAnimation* warning =
            addAnimation("Warning", {m_screen.width * 0.5f, m_screen.height * 0.5f}, kWarningZ)) {
        // Named apart from the tint, which is "warning", so that a search by name does not mistake
        // one for the other.
        warning->setName("warningSpine");
        warning->setAnimation(0, "idle", true);
    }
}

// Two groups hover: img_atk_0 to img_atk_7 and img_atker_0 to img_atker_4. Only the second is
// later launched by startAttack. Numbers without a node are passed over.
void FightAniGuideLayer::hoverAttackers() {
    auto* group = findWidget<engine::Node>(m_background, "panel_groupAtker");
    if (!group) return;
    for (int index = 0; index < kSwarmCount; ++index) {
        if (engine::Node* attacker = group->findDescendant(numbered("img_atk_", index))) hover(attacker);
    }
    for (int index = 0; index < kAttackerCount; ++index) {
        if (engine::Node* attacker = group->findDescendant(numbered("img_atker_", index))) hover(attacker);
    }
}

// The shield is a child of the ship and so follows its moves. Before swapScene has created the
// second ship, a shield asked for it is not raised.
void FightAniGuideLayer::raiseShield(bool onFlagship, float seconds) {
    engine::Node* ship = onFlagship ? m_flagship : m_secondShip;
    if (!ship) return;
    engine::Ref<engine::SkeletonAnimation> shield = Utils::createSkeletonAnimation("baohuzao");
    if (!shield) return;
    // jumpWarp removes the second ship's shield by this name, so the two must stay the same.
    shield->setName("baohuzao");
    shield->setAnimation(0, "idle", true);
    shield->setOpacity(0);
    ship->addChild(shield);
    shield->runAction(engine::FadeIn::create(seconds));
}

void FightAniGuideLayer::startAttack() {
    auto* group = findWidget<engine::Node>(m_background, "panel_groupAtker");
    // With fewer than five children in the group nobody is launched from it, but attack mode still
    // starts below.
    if (group && group->getChildrenCount() >= static_cast<std::size_t>(kAttackerCount)) {
        for (int index = 0; index < kAttackerCount; ++index) {
            // The counted reference keeps the attacker alive between leaving the group and joining
            // the stage, when no parent owns it.
            engine::Ref<engine::Node> attacker = group->getChildByName(numbered("img_atker_", index));
            if (!attacker) continue;
            // Read while the attacker is still in the group, then turned into the root panel's
            // space, so it changes parent without jumping on the screen.
            const engine::Vec2 world = group->convertToWorldSpace(attacker->getPosition());
            attacker->removeFromParent(false);
            attacker->setPosition(rootPoint(world));
            stage()->addChild(attacker, kShipZ);
            // Ends the hover begun by hoverAttackers, which would otherwise pull against the
            // attack flight.
            attacker->stopAllActions();
            launchOneAtk(attacker);
        }
    }
    // From here on update calls spawnAttackers every frame until stopAttack clears the flag.
    m_attackMode = true;
}

// Each slot on the background remembers its live attacker as its user object. With removeLive
// false the slots merely forget their attackers, which stay on the stage.
void FightAniGuideLayer::stopAttack(bool removeLive) {
    for (int index = 0; index < kAttackerCount; ++index) {
        engine::Node* slot = m_background ? m_background->getChildByName(numbered("atk_pos_", index)) : nullptr;
        if (!slot) continue;
        slot->stopAllActions();
        // The attacker is taken off its parent before the slot lets go of it, so the pointer is
        // still good when used.
        if (auto* live = dynamic_cast<engine::Node*>(slot->getUserObject()); live && removeLive) {
            live->removeFromParent(true);
        }
        slot->setUserObject(nullptr);
    }
    m_attackMode = false;
}

// The prompt plays "start" once, loops "idle" until clickHandler switches it to "end", and then
// raises the signal that lets the timeline go on.
void FightAniGuideLayer::showPrompt(std::string_view skeleton, int signal) {
    engine::SkeletonAnimation* prompt =
        addAnimation(skeleton, {m_screen.width * 0.5f, m_screen.height * 0.5f}, kPromptZ);
    if (!prompt) return;
    // clickHandler finds the prompt by this name; without it a tap could not end the prompt.
    prompt->setName(std::string(kTouchPromptName));
    engine::WeakRef<FightAniGuideLayer> self(this);
    // Set on the skeleton, not on one track entry, so it also hears the end of "end", which
    // clickHandler starts. Completed rounds of "idle" match neither branch. The weak reference
    // lets it outlive the layer.
    prompt->setCompleteListener([self, prompt, signal](engine::TrackEntry& entry, int) {
        if (entry.getAnimationName() == "start") {
            prompt->setAnimation(0, "idle", true);
        } else if (entry.getAnimationName() == "end") {
            if (FightAniGuideLayer* layer = self.get()) layer->readyForResetEvtTime(signal);
            removeShortlyAfter(prompt);
        }
    });
    prompt->setAnimation(0, "start", false);
}

// The aim animation is created at the first shot and found again by name for later ones, so
// repeated shots do not pile up copies on the ship.
void FightAniGuideLayer::fireFlagship(int explosions, bool aimFirst) {
    if (!m_flagship) return;
    auto* aim = dynamic_cast<engine::SkeletonAnimation*>(m_flagship->getChildByName("Sheji"));
    if (!aim) {
        engine::Ref<engine::SkeletonAnimation> created = Utils::createSkeletonAnimation("Sheji");
        if (!created) return;
        created->setName("Sheji");
        created->setPosition(kAimAt);
        m_flagship->addChild(created, -1);
        aim = created;
    }
    aim->setVisible(true);
    // Without aiming the volley starts at once; otherwise it waits for one full play of the aim
    // animation.
    if (!aimFirst) {
        volley(explosions);
        return;
    }
    engine::WeakRef<FightAniGuideLayer> self(this);
    aim->setAnimation(0, "idle", false)->setCompleteListener([self, explosions](engine::TrackEntry&, int) {
        if (FightAniGuideLayer* layer = self.get()) layer->volley(explosions);
    });
}

void FightAniGuideLayer::advanceFlagship(float seconds) {
    // Relative to where the ship is: a heading of (0.6, 0.8) moves it by (120, 160).
    if (m_flagship) m_flagship->runAction(engine::MoveBy::create(seconds, m_direction * kAdvanceDistance));
}

// The target is read once, when the step runs, so a second ship that moves afterwards is not
// followed. The flagship ends hidden but still exists, and m_flagship stays set.
void FightAniGuideLayer::mergeFlagship(float seconds) {
    if (!m_flagship || !m_secondShip) return;
    m_flagship->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(seconds, m_secondShip->getPosition()),
                                                         engine::FadeTo::create(seconds, 0)}),
                                  engine::Hide::create()}));
}

void FightAniGuideLayer::darkIn(float seconds) {
    engine::Panel* dark = createDarkScene();
    dark->setOpacity(0);
    engine::WeakRef<FightAniGuideLayer> self(this);
    // The signal comes only once the screen is fully dark, so a scene swap placed behind that wait
    // is not seen.
    dark->runAction(engine::Sequence::create({engine::FadeIn::create(seconds), engine::CallFunc::create([self] {
                                                  if (FightAniGuideLayer* layer = self.get()) {
                                                      layer->readyForResetEvtTime(kSignalDark);
                                                  }
                                              })}));
}

void FightAniGuideLayer::darkOut(float seconds) {
    engine::Node* dark = getRootPanel() ? getRootPanel()->getChildByName(kDarkName) : nullptr;
    if (!dark) return;
    // Also cuts off a darkIn still under way, whose signal is then never raised. The panel itself
    // stays, faded to clear.
    dark->stopAllActions();
    dark->runAction(engine::FadeOut::create(seconds));
}

// The ship backs up, dives ahead, then shrinks and fades while drifting, and is hidden. On a
// screen 1000 wide it goes 100 back, 500 forward and 200 more, ending 600 ahead of its start.
void FightAniGuideLayer::jumpWarp(float moveSeconds, float jumpSeconds) {
    if (!m_secondShip) return;
    m_secondShip->removeChildByName("baohuzao");
    const engine::Vec2 heading = IntroBattle::warpDirection();
    const float w = m_screen.width;
    // Worked out before the ship backs up, so the flash stands 0.6 of the width from the starting
    // point, not from the backed-up one.
    const engine::Vec2 departure = m_secondShip->getPosition() + heading * (w * kDepartureAt);
    const float half = jumpSeconds * 0.5f;
    engine::WeakRef<FightAniGuideLayer> self(this);
    // The flash call takes no time, so flash and dive begin together. The signal follows the end
    // of the flash, not of the ship's moves.
    m_secondShip->runAction(engine::Sequence::create(
        {engine::MoveBy::create(moveSeconds, heading * (-w * kBackUp)), engine::CallFunc::create([self, departure] {
             FightAniGuideLayer* layer = self.get();
             engine::SkeletonAnimation* flash = layer ? layer->addAnimation("Yueqian1", departure, kShipZ) : nullptr;
             if (!flash) return;
             flash->setAnimation(0, "idle", false)->setCompleteListener([self, flash](engine::TrackEntry&, int) {
                 if (FightAniGuideLayer* owner = self.get()) owner->readyForResetEvtTime(kSignalJump);
                 removeShortlyAfter(flash);
             });
         }),
         engine::Ease::create(engine::EaseCurve::SineIn, engine::MoveBy::create(half, heading * (w * kDive))),
         engine::Spawn::create({engine::MoveBy::create(half, heading * (w * kDrift)),
                                engine::ScaleTo::create(half, kFarScale), engine::FadeTo::create(half, kFarAlpha)}),
         engine::Hide::create()}));
    if (auto* ship = dynamic_cast<engine::SkeletonAnimation*>(m_secondShip)) ship->setAnimation(0, "idle2", false);
}

// Uses the same skeleton as the warp prompt but another animation and signal. It does not take the
// prompt's name, so taps leave it alone.
void FightAniGuideLayer::flashWarp() {
    engine::SkeletonAnimation* flash =
        addAnimation("Yueqianjiemian", {m_screen.width * 0.5f, m_screen.height * 0.5f}, kPromptZ);
    if (!flash) return;
    engine::WeakRef<FightAniGuideLayer> self(this);
    flash->setAnimation(0, "yueqian", false)->setCompleteListener([self, flash](engine::TrackEntry&, int) {
        if (FightAniGuideLayer* layer = self.get()) layer->readyForResetEvtTime(kSignalFlash);
        removeShortlyAfter(flash);
    });
}

void FightAniGuideLayer::arriveWarp(float seconds) {
    const engine::Vec2 arrival{m_screen.width * kArrivalAt.x, m_screen.height * kArrivalAt.y};
    if (engine::SkeletonAnimation* flash = addAnimation("Yueqian2", arrival, kShipZ)) {
        flash->setAnimation(0, "idle", false)->setCompleteListener([flash](engine::TrackEntry&, int) {
            removeShortlyAfter(flash);
        });
    }
    auto* ship = dynamic_cast<engine::SkeletonAnimation*>(m_secondShip);
    if (!ship) return;
    ship->setAnimation(0, "idle3", false)->setCompleteListener([ship](engine::TrackEntry& entry, int) {
        entry.setCompleteListener(nullptr);
        ship->setAnimation(0, "idle", true);
    });
    // Whatever is left of the jump's sequence must go first, or it would keep moving the ship and
    // finally hide it.
    ship->stopAllActions();
    // The ship starts as small and faint as the jump left it, then grows to full size and opacity
    // over half a screen width of travel.
    ship->setScale(kFarScale);
    ship->setOpacity(kFarAlpha);
    ship->setPosition(arrival);
    // The jump ended by hiding the ship, so it has to be shown again.
    ship->setVisible(true);
    ship->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(seconds, 1), engine::FadeTo::create(seconds, 255),
         engine::MoveBy::create(seconds, IntroBattle::warpDirection() * (m_screen.width * kDive))}));
}

// Replaces the space battle with the docking scene: the boss, attackers and warning panel go, and
// a new flagship and the second ship come in. Effects that look for the removed panels find
// nothing afterwards.
void FightAniGuideLayer::swapScene() {
    if (m_background) {
        for (std::string_view name : {"node_boss", "panel_groupAtker", "panel_warning"}) {
            m_background->removeChildByName(name);
        }
    }
    if (m_flagship) m_flagship->removeFromParent(true);
    // Cleared before the new skeleton is loaded, so if that fails the other effects see null and
    // not the removed ship.
    m_flagship = nullptr;
    engine::Ref<SkeletonNode> flagship = SkeletonNode::create("spine/Mujian1_ws.json");
    if (flagship) {
        flagship->setScale(-1, 1);
        flagship->setCascadeOpacityEnabled(true);
        stage()->addChild(flagship, kShipZ);
        m_flagship = flagship;
    }
    engine::Ref<engine::SkeletonAnimation> second = Utils::createSkeletonAnimation("waibao01");
    if (second) {
        second->setAnimation(0, "idle", true);
        second->setPosition({m_screen.width * kShipAt.x, m_screen.height * kShipAt.y});
        second->setCascadeOpacityEnabled(true);
        stage()->addChild(second, kShipZ);
        m_secondShip = second;
    }
    if (m_flagship && m_secondShip) {
        // Puts the flagship a full screen width behind the second ship: at 1000 wide with a
        // heading of (1, 0), the second ship stands at x = 700 and the flagship starts out of view
        // at -300.
        m_flagship->setPosition(m_secondShip->getPosition() - m_direction * m_screen.width);
    }
}

void FightAniGuideLayer::swapGround() {
    if (m_background) {
        // Turned off before the ground picture is loaded, so that the background keeps its present
        // size.
        m_background->setSizeFollowsContent(false);
        m_background->loadTexture("map_ground.png", engine::ImageSource::frame);
        // Ends a scroll still running, which would otherwise carry the ground away from the
        // position set next.
        m_background->stopAllActions();
        m_background->setPosition({m_screen.width, 0});
    }
    // Freezes the second ship as it is, including a growth or fade that has not finished.
    if (m_secondShip) m_secondShip->stopAllActions();
}
