// The two stages of the intro battle. Times are seconds from the stage start or from the wait released last; a
// flyer's step is in pixels a frame along the fleet's heading, taken when the stage is built.
#include <utility>

#include "battle/screens/FightAniGuideLayer.h"
#include "battle/screens/IntroBattleRules.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

using Event = std::unique_ptr<GuideAniEvent>;

constexpr bool kMale = true;
constexpr bool kOther = false;
// A dialog takes 0.2 + 2 = 2.2 seconds in all. In stage 1 the one at 5 therefore ends at 7.2, just
// as the next begins; a closer start would cut the earlier one short.
constexpr float kDialogFade = 0.2f;
constexpr float kDialogShown = 2;

Event step(GuideAniEventId kind, float time, GuideAniValue value = 0, GuideAniValue value2 = 0) {
    return std::make_unique<GuideAniEvent>(kind, time, std::move(value), std::move(value2));
}

// The vector carries the fade time in x and the time shown in y, which setDialog() reads back.
Event dialog(float time, bool male, const char* key, float shown = kDialogShown) {
    return std::make_unique<GuideAniEvent>(GAE_dialog, time, male, std::string(key), engine::Vec2(kDialogFade, shown));
}

// Events are unique pointers, which an initializer list could only copy, so they are moved in one
// at a time.
template <typename... Events>
std::vector<Event> batchOf(Events... events) {
    std::vector<Event> batch;
    (batch.push_back(std::move(events)), ...);
    return batch;
}

}  // namespace

// The step vector is fixed here from m_direction, so the heading must be set before any flyer is
// built; a later change does not reach events already made.
std::unique_ptr<GuideAniEvent> FightAniGuideLayer::flyer(float time, const char* picture, int spawn, float step) const {
    return std::make_unique<GuideAniEvent>(GAE_flyer, time, std::string(picture), spawn, m_direction * step);
}

// Sorts within the batch only. Times start again after each wait, so sorting the whole list would
// put a later batch's 0.1 ahead of an earlier batch's 4.6.
void FightAniGuideLayer::appendBatch(Batch batch) {
    IntroBattle::sortBatch(batch);
    for (auto& event : batch) m_events.push_back(std::move(event));
}

// Appended outside the batches, since its time of 0 would otherwise sort it to the front of the
// steps it has to follow.
void FightAniGuideLayer::appendWait(int signal) {
    m_events.push_back(step(GAE_wait, 0, signal));
}

void FightAniGuideLayer::createEventAniSction1() {
    if (m_flagship) m_direction = IntroBattle::fleetDirection(m_flagship->getPosition(), m_screen);
    // The stage opens fully black, and the dark_out step at 0.5 brings the scene into view.
    createDarkScene()->setOpacity(255);
    appendBatch(batchOf(step(GAE_scroll_background, 0, 18.f), step(GAE_dark_out, 0.5f, 0.8f),
                        flyer(1, "newGuide/xingqiu01.png", 100, 5), flyer(2, "newGuide/xingqiu03.png", 2, 9),
                        flyer(3, "newGuide/xingqiu04.png", 0, 10), flyer(3.5f, "newGuide/xingqiu06.png", 102, 4),
                        flyer(4, "newGuide/xingqiu07.png", 101, 11), flyer(5, "newGuide/xingqiu02.png", 1, 14),
                        dialog(5, kMale, "Ani1.GuideLanuage"), flyer(7, "newGuide/canhai02.png", 100, 10),
                        flyer(7, "newGuide/canhai01.png", 0, 8), dialog(7.2f, kOther, "Ani2.GuideLanuage"),
                        step(GAE_warning_tint, 8, 6.f), flyer(9, "newGuide/canhai04.png", 2, 9),
                        flyer(10, "newGuide/canhai03.png", 101, 11), step(GAE_warning_animation, 10),
                        dialog(12, kMale, "Ani3.GuideLanuage"), step(GAE_attackers_hover, 13),
                        dialog(14.5f, kOther, "Ani4.GuideLanuage"), step(GAE_dark_in, 17.5f, 0.8f),
                        step(GAE_finish, 19)));
}

void FightAniGuideLayer::createEventAniSction2() {
    // Where stage 1 left the scene: the background scrolled to its end, the flagship in its place, the warning
    // tint on but not yet coloured in.
    if (m_background) {
        const engine::Size size = m_background->getContentSize();
        // For a background 900 high on a screen 640 high, y becomes -260, which brings its top
        // edge level with the screen's if it is anchored at the bottom.
        m_background->setPosition({size.width, m_screen.height - size.height});
    }
    if (m_flagship) {
        m_flagship->setPosition({m_screen.width * 0.7f, m_screen.height * 0.5f});
        // Taken after the move, because the heading depends on where the flagship stands.
        m_direction = IntroBattle::fleetDirection(m_flagship->getPosition(), m_screen);
    }
    addWarningTint();

    appendBatch(batchOf(step(GAE_attackers_hover, 0), step(GAE_attack_start, 1), dialog(1, kMale, "Ani5.GuideLanuage"),
                        step(GAE_shield, 3.2f, true, 0.4f), step(GAE_cannon_prompt, 4.6f)));
    // What follows is timed from the release of this signal, so the player may take any time over
    // the cannon prompt.
    appendWait(kSignalCannon);
    appendBatch(batchOf(step(GAE_flagship_fire, 0.1f, 8, true), step(GAE_attack_stop, 0.8f, false)));
    appendWait(kSignalVolley);
    appendBatch(batchOf(step(GAE_attack_start, 0), step(GAE_flagship_fire, 2, 8, false),
                        dialog(4, kMale, "Ani6.GuideLanuage"), dialog(6.5f, kOther, "Ani7.GuideLanuage"),
                        step(GAE_flagship_advance, 8, 1.2f), step(GAE_dark_in, 8.5f, 0.8f)));
    // The scene swap sits behind this wait, so it follows the signal and not a guessed length of
    // the fade begun at 8.5.
    appendWait(kSignalDark);
    appendBatch(batchOf(step(GAE_scene_swap, 0), step(GAE_dark_out, 0.1f, 0.6f), step(GAE_flagship_merge, 0.6f, 0.4f),
                        dialog(1.5f, kOther, "Ani8.GuideLanuage"), step(GAE_shield, 1.5f, false, 0.4f),
                        step(GAE_warp_prompt, 3)));
    appendWait(kSignalWarp);
    appendBatch(batchOf(step(GAE_attack_stop, 0, true), step(GAE_warp_jump, 0.2f, 1.9f, 0.3f)));
    appendWait(kSignalJump);
    appendBatch(batchOf(step(GAE_warp_flash, 0), step(GAE_dark_in, 0.1f, 0.4f), step(GAE_ground_swap, 0.4f)));
    appendWait(kSignalFlash);
    // The dialog ends at 1.5 + 0.2 + 2.5 = 4.2, exactly when the last dark_in starts. Lengthening
    // one means moving the other, and finish has to stay last.
    appendBatch(batchOf(step(GAE_dark_out, 0), step(GAE_warp_arrival, 0.8f, 0.3f),
                        dialog(1.5f, kOther, "Ani9.GuideLanuage", 2.5f), step(GAE_dark_in, 4.2f, 0.8f),
                        step(GAE_finish, 5)));
}
