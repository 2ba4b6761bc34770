// The HUD's opening after a scene change (bars slide in from the edges, buttons fade in, the gift entrances slide
// in from the right), the start state that the reset puts it in behind the curtain, the lightning while the wall
// burns, and the snow particle cycle.
#include <array>
#include <string_view>

#include "core/TimerItem.h"
#include "core/TimerManager.h"
#include "core/message/LayerMessage.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "home/screens/TopAndBottomLayer.h"

namespace {

using engine::EaseCurve;

// Where a moving widget starts from.
enum class Start {
    below,          // y = -height
    left,           // x = -width
    right,          // x = window width + width
    above,          // y = y + height
    halfLeft,       // x = -width / 2
    leftOfPlayer,   // (x of the player panel - 100, 105)
    rightOfPlayer,  // (x of the player panel + 100, 105)
};

// One row serves both halves of the effect: resetUIEffect uses the start, showOpenEffect the
// delay, curve and duration. The end position is not in the table; it is whatever the widget had
// at the reset.
struct Move {
    const char* name;
    Start start;
    // In seconds from the call of showOpenEffect, not from the end of the row before.
    float delay;
    EaseCurve curve;
    float duration;
};

struct Fade {
    const char* name;
    // Set for panels whose children have to fade along with them; without it the children would
    // stay visible while the panel is at opacity 0.
    bool cascade;
    float delay;
    float duration;
};

// The order of the rows does not affect the timing, as each widget waits out its own delay; the
// last ones arrive at 1.3 + 0.3 = 1.6 seconds. List a name once only: a second row would save the
// already displaced position as the resting one.
constexpr auto kMoves = std::to_array<Move>({
    {"img_bottom_bg", Start::below, 0.0f, EaseCurve::BackOut, 0.3f},
    {"panel_mainlist_city", Start::below, 0.1f, EaseCurve::BackOut, 0.3f},
    {"img_bottom_middle", Start::below, 0.1f, EaseCurve::BackOut, 0.3f},
    {"panel_maillist_quest", Start::left, 0.3f, EaseCurve::SineOut, 0.3f},
    {"panel_mainlist_quest", Start::left, 0.6f, EaseCurve::SineOut, 0.3f},
    {"panel_mainlist_battleinfo", Start::right, 0.6f, EaseCurve::SineOut, 0.3f},
    {"panel_mainlist_guild", Start::right, 0.3f, EaseCurve::SineOut, 0.3f},
    {"img_skillbg", Start::right, 0.6f, EaseCurve::SineOut, 0.3f},
    {"img_chaticon", Start::below, 0.8f, EaseCurve::SineOut, 0.3f},
    {"panel_top_layer", Start::above, 0.3f, EaseCurve::BackOut, 0.3f},
    {"Image_102", Start::leftOfPlayer, 0.6f, EaseCurve::BounceOut, 0.4f},
    {"Image_102_0", Start::rightOfPlayer, 0.6f, EaseCurve::BounceOut, 0.4f},
    {"Image_2", Start::halfLeft, 1.3f, EaseCurve::SineOut, 0.3f},
    {"btn_speedup", Start::halfLeft, 1.3f, EaseCurve::SineOut, 0.3f},
    {"panel_process", Start::halfLeft, 1.3f, EaseCurve::SineOut, 0.3f},
});

constexpr auto kFades = std::to_array<Fade>({
    {"btn_skill", false, 1.2f, 0.3f},
    {"img_event_1", false, 1.2f, 0.3f},
    {"panel_normal2", true, 1.2f, 0.3f},
    {"img_chatback", false, 1.0f, 0.3f},
    {"img_chaticon_0", false, 0.8f, 0.3f},
    {"panel_display_layer", true, 1.0f, 0.3f},
    {"Image_chat_block_0", false, 1.0f, 0.3f},
    {"Image_chat_block_1", false, 1.0f, 0.3f},
    {"Image_chat_block_2", false, 1.0f, 0.3f},
    {"img_banner_left", false, 0.7f, 0.2f},
    {"img_banner_right", false, 0.7f, 0.2f},
    {"panel_res_iron", true, 1.2f, 0.2f},
    {"panel_res_food", true, 1.0f, 0.2f},
    {"panel_res_crystal", true, 1.0f, 0.2f},
    {"panel_top_gold", true, 1.2f, 0.2f},
});
// Also faded in: the help-desk button.
constexpr Fade kPlatformFade = {"btn_platform_f", false, 1.3f, 0.3f};

// The entrances, in the order of their slide-in after the gift pack.
constexpr std::array<const char*, 5> kSlidingEntrances = {"panel_monthlycard", "panel_FBGift", "panel_FBLikeGift",
                                                          "panel_firstPayGift", "panel_eventpacks"};
// Kept apart from the list above because it slides first, with its own delay, and shifts the start
// of the others.
constexpr const char* kPacks = "panel_packs";
// Where the entrances wait, off the right edge, while the curtain covers the screen.
constexpr float kEntranceParkedX = 700;
// The base delay when the gift pack is hidden. One step is added before each entrance, so the
// first then starts at 0.7 seconds; behind a visible pack it starts at 0.9.
constexpr float kEntranceFirstDelay = 0.5f;
constexpr float kPacksDelay = 0.7f;
constexpr float kEntranceStep = 0.2f;
constexpr float kEntranceSlide = 0.3f;
constexpr float kPlayerOffset = 100;
constexpr float kPlayerBadgeY = 105;

// The lightning: one animation per corner, playing in turn.
constexpr const char* kLightning = "Shandian2";
// By the fire-effect index: the first plays in the top-right corner, the second, turned over, in the bottom-left.
constexpr std::array<const char*, 2> kLightningNames = {"shandian1", "shandian2"};
constexpr const char* kLightningAnimation = "dle";
constexpr std::array<const char*, 2> kLightningBacks = {"effectBg1", "effectBg2"};

// The snow.
constexpr const char* kParticleName = "particle";
constexpr const char* kParticleFile = "particles/Xuehua.plist";
constexpr const char* kParticleRemoveTimer = "particle_top_remove";
constexpr const char* kParticleStartTimer = "particle_top_start";
// In seconds, and used twice per cycle: from the start of the snow to its removal, and from there
// to the next start. A full cycle is therefore 120 seconds, with 40 of falling and 20 of settling
// in the first half.
constexpr int kParticlePause = 60;
// The snow falls for this long of each minute it is shown, and the last flakes settle before it is removed.
constexpr float kParticleSeconds = 40;

engine::Ref<engine::ActionInterval> delayed(float delay, engine::Ref<engine::ActionInterval> action) {
    return engine::Sequence::create({engine::DelayTime::create(delay), std::move(action)});
}

// Registers the timer and its callback under the same key. The snow callbacks test the time left
// themselves, so they may also be called before the countdown is over.
void countdown(const char* key, int seconds, const DataStruct::TimerItem::CallBack& callBack) {
    DataStruct::TimerItem item;
    item.m_time = seconds;
    item.m_total = seconds;
    item.m_lastSecond = seconds + 1;
    item.addCallBack(key, callBack);
    TimerManager::getInstance()->addTimer(key, item);
}

}  // namespace

// Call this while the widgets rest at their layout positions, since those are recorded as the
// targets of the slide. A second call before the opening has run would record the parked positions
// instead.
void TopAndBottomLayer::resetUIEffect() {
    const float windowWidth = engine::Director::get().getVisibleSize().width;
    // This panel has no row in kMoves, so its x is not displaced by the loop. If it is missing,
    // the two badges are placed around x 0.
    const auto* player = findWidget<engine::Widget>("panel_player_info");
    for (const Move& move : kMoves) {
        auto* node = findWidget<engine::Widget>(move.name);
        if (!node) continue;
        const engine::Vec2 at = node->getPosition();
        const engine::Size size = node->getContentSize();
        // Has to precede the move below, or the resting place would be lost.
        m_savedPositions.insert_or_assign(move.name, at);
        // Example: in a window 640 wide, a widget 100 wide starts at x -100 for left, 740 for
        // right and -50 for halfLeft; the other coordinate is kept.
        switch (move.start) {
            case Start::below: node->setPosition({at.x, -size.height}); break;
            case Start::left: node->setPosition({-size.width, at.y}); break;
            case Start::right: node->setPosition({windowWidth + size.width, at.y}); break;
            case Start::above: node->setPosition({at.x, at.y + size.height}); break;
            case Start::halfLeft: node->setPosition({-size.width * 0.5f, at.y}); break;
            case Start::leftOfPlayer:
            case Start::rightOfPlayer: {
                const float playerX = player ? player->getPosition().x : 0;
                // With the player panel at x 320, the badges start at x 220 and 420, both at y
                // 105.
                const float offset = move.start == Start::leftOfPlayer ? -kPlayerOffset : kPlayerOffset;
                node->setPosition({playerX + offset, kPlayerBadgeY});
                break;
            }
        }
    }
    const auto hide = [this](const Fade& fade) {
        auto* node = findWidget<engine::Widget>(fade.name);
        if (!node) return;
        // Set before the opacity and not reset here, so the later fade-in reaches the children as
        // well.
        if (fade.cascade) node->setCascadeOpacityEnabled(true);
        node->setOpacity(0);
    };
    for (const Fade& fade : kFades) hide(fade);
    hide(kPlatformFade);

    // The same six panels that showOpenEffect slides, in another order, and hidden ones are parked
    // too. An entrance added to kSlidingEntrances also needs its name here, or it has no saved x
    // and is never slid in.
    for (const char* name :
         {kPacks, "panel_eventpacks", "panel_firstPayGift", "panel_monthlycard", "panel_FBGift", "panel_FBLikeGift"}) {
        auto* panel = findWidget<engine::Widget>(name);
        if (!panel) continue;
        // Only x is kept; the slide reads y when it starts.
        m_savedEntranceX.insert_or_assign(name, panel->getPosition().x);
        panel->setPositionX(kEntranceParkedX);
    }
    m_entranceRelayout = false;
}

// Relies on an earlier resetUIEffect: a widget without a saved position is not moved. All actions
// are started at once on their own widgets, and only the delays stagger them.
void TopAndBottomLayer::showOpenEffect() {
    for (const Move& move : kMoves) {
        auto* node = findWidget<engine::Widget>(move.name);
        const auto saved = m_savedPositions.find(move.name);
        if (!node || saved == m_savedPositions.end()) continue;
        node->runAction(delayed(
            move.delay, engine::Ease::create(move.curve, engine::MoveTo::create(move.duration, saved->second))));
    }
    const auto show = [this](const Fade& fade) {
        if (auto* node = findWidget<engine::Widget>(fade.name)) {
            node->runAction(delayed(fade.delay, engine::FadeIn::create(fade.duration)));
        }
    };
    for (const Fade& fade : kFades) show(fade);
    show(kPlatformFade);

    // The entrances slide back in from the right, one after another, and the column is laid out again after.
    float delay = kEntranceFirstDelay;
    const auto slide = [this](const char* name, float after) {
        auto* panel = findWidget<engine::Widget>(name);
        const auto saved = m_savedEntranceX.find(name);
        if (!panel || saved == m_savedEntranceX.end()) return;
        // Takes the panel's present y, so a height changed since the reset is respected and the
        // slide is purely horizontal.
        const engine::Vec2 target{saved->second, panel->getPosition().y};
        panel->runAction(
            delayed(after, engine::Ease::create(EaseCurve::BackOut, engine::MoveTo::create(kEntranceSlide, target))));
    };
    // A hidden pack takes no time: the others then count from 0.5 seconds instead of 0.7.
    if (auto* packs = findWidget<engine::Widget>(kPacks); packs && packs->isVisible()) {
        slide(kPacks, kPacksDelay);
        delay = kPacksDelay;
    }
    for (const char* name : kSlidingEntrances) {
        auto* panel = findWidget<engine::Widget>(name);
        // The delay grows only for visible panels, so a hidden one leaves no gap. Example: with
        // the pack shown and panel_monthlycard hidden, panel_FBGift starts at 0.9 and
        // panel_FBLikeGift at 1.1 seconds.
        if (!panel || !panel->isVisible()) continue;
        delay += kEntranceStep;
        slide(name, delay);
    }
    if (auto* column = findWidget<engine::Widget>("panel_gift_entrance")) {
        // The completion runs as an action of the column, so it happens even when no entrance is
        // visible, then after 0.5 + 0.2 = 0.7 seconds, but not when the column itself is missing.
        column->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay + kEntranceStep),
             engine::CallFunc::create([this](engine::Node* node) { giftEffectComplete(node); })}));
    }
}

// Only sends the message; it does not start showOpenEffect itself.
void TopAndBottomLayer::startDisplayAnimation() {
    Utils::broadcastLayerMessage(LayerMessage::MT_hud_anim_start);
}

// Switching on reuses lightnings that are already there, so repeated calls do not pile them up.
// Switching off removes them, and the next start builds new ones.
void TopAndBottomLayer::showFireEffect(bool on) {
    auto* panel = findWidget<engine::Widget>("panel_effect");
    if (!panel) return;
    for (const char* name : kLightningBacks) {
        if (engine::Node* back = panel->getChildByName(name)) back->setVisible(on);
    }
    const char* first = kLightningNames[0];
    const char* second = kLightningNames[1];
    if (!on) {
        for (const char* name : kLightningNames) {
            auto* lightning = dynamic_cast<engine::SkeletonAnimation*>(panel->getChildByName(name));
            if (!lightning) continue;
            // Cleared before the removal so that a finishing animation cannot hand over to the
            // other lightning any more.
            lightning->setCompleteListener(nullptr);
            lightning->pause();
            lightning->removeFromParent();
        }
        return;
    }
    // Names the lightning now playing, so it has to match the first one started below.
    m_fireEffectIndex = 1;
    auto* one = dynamic_cast<engine::SkeletonAnimation*>(panel->getChildByName(first));
    if (!one) {
        if (auto created = Utils::createSkeletonAnimation(kLightning)) {
            created->setName(first);
            created->setCompleteListener(
                [this](engine::TrackEntry& entry, int loops) { fireEffectComplete(entry.getTrackIndex(), loops); });
            created->setPositionX(engine::Director::get().getVisibleSize().width);
            panel->addChild(created);
            one = created;
        }
    }
    // Not looped: the completion of a single run is what passes the turn to the other lightning.
    if (one) one->setAnimation(0, kLightningAnimation, false);
    if (!panel->getChildByName(second)) {
        if (auto created = Utils::createSkeletonAnimation(kLightning)) {
            // Created without an animation or a listener; fireEffectComplete gives it both when
            // its turn comes.
            created->setName(second);
            created->setScale(-1, -1);
            created->setPosition({0, panel->getContentSize().height});
            panel->addChild(created);
        }
    }
}

// Hands the turn over and ignores both arguments. If the next lightning is absent, nothing is
// started and the alternation ends there.
void TopAndBottomLayer::fireEffectComplete(int /*track*/, int /*loopCount*/) {
    // Maps 1 to 2 and 2 to 1.
    m_fireEffectIndex = 3 - m_fireEffectIndex;
    auto* panel = findWidget<engine::Widget>("panel_effect");
    if (!panel) return;
    // The index is 1 or 2: it starts at 1 and alternates.
    const char* name = kLightningNames[m_fireEffectIndex == 2 ? 1 : 0];
    if (auto* next = dynamic_cast<engine::SkeletonAnimation*>(panel->getChildByName(name))) {
        next->setAnimation(0, kLightningAnimation, false);
        // Set on each turn, because the second lightning has no listener until it first plays.
        next->setCompleteListener(
            [this](engine::TrackEntry& entry, int loops) { fireEffectComplete(entry.getTrackIndex(), loops); });
    }
}

void TopAndBottomLayer::createParticle(const std::string& file) {
    auto* panel = findWidget<engine::Widget>("panel_particle");
    if (!panel) return;
    engine::Ref<engine::ParticleEmitter> emitter = engine::ParticleEmitter::create(file);
    // No emitter means no countdown either, so the cycle does not start.
    if (!emitter) return;
    // Emission ends after 40 seconds, well before the removal at 60, which gives the last flakes
    // time to fall.
    emitter->setDuration(kParticleSeconds);
    emitter->setName(kParticleName);
    const engine::Size window = engine::Director::get().getVisibleSize();
    // The middle of the top edge: (320, 960) in a window of 640 by 960.
    emitter->setPosition({window.width * 0.5f, window.height});
    panel->addChild(emitter);
    countdown(kParticleRemoveTimer, kParticlePause, [this](const DataStruct::TimerItem& item) { stopParticle(item); });
}

// Calls with time left are ignored; at zero the emitter goes and the countdown to the next
// snowfall begins. startParticle closes the circle through createParticle, which sets this
// countdown again.
void TopAndBottomLayer::stopParticle(const DataStruct::TimerItem& timer) {
    if (timer.m_time > 0) return;
    removeParticle();
    countdown(kParticleStartTimer, kParticlePause, [this](const DataStruct::TimerItem& item) { startParticle(item); });
}

void TopAndBottomLayer::startParticle(const DataStruct::TimerItem& timer) {
    if (timer.m_time > 0) return;
    // Later rounds use this file whatever file the first createParticle call was given.
    createParticle(kParticleFile);
}

// Takes away the emitter but leaves both countdowns alone, so by itself it does not end the cycle.
// With no panel or no emitter it does nothing.
void TopAndBottomLayer::removeParticle() {
    auto* panel = findWidget<engine::Widget>("panel_particle");
    if (!panel) return;
    if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(panel->getChildByName(kParticleName))) {
        emitter->stopSystem();
        emitter->removeFromParent();
    }
}
