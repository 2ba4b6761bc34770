// The guild technology screen's animations: the entrance, the kind marker, the circuit board's one sweep, and the
// answer to a contribution (floating yields, the crit burst and its particles, the bouncing plus-number). What
// may fire after the screen has gone runs as an action of the node it touches and checks the proxy's open flag.
#include <algorithm>
#include <cstdlib>

#include "core/data/EffectItem.h"
#include "core/effect/EffectManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/NodeLayout.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "guild/screens/CAllianceTechnologyLayer.h"
#include "guild/screens/GuildTechRules.h"
#include "guild/state/CAllianceTechProxy.h"

namespace {

// Both sliding panels and the star panel start this far from their rest place: the tab panel
// below, the bottom panel above, the star panel to the right.
constexpr float kSlide = 100;
constexpr float kSlideTime = 0.3f;
constexpr float kFadeTime = 0.3f;
// The wait between one cell's start and the next. It equals kSlideTime, so a cell sets off just as
// the one before it arrives.
constexpr float kCellGap = 0.3f;
constexpr float kEntranceDelay = 0.3f;
constexpr float kMarkerTime = 0.2f;
constexpr int kMaxCellsMoved = 5;
constexpr float kFloatRise = 50;
constexpr float kFloatTime = 1.2f;
constexpr float kFloatGap = 0.4f;
constexpr float kFloatIconGap = 45;
constexpr engine::Size kFloatSize{300, 30};
constexpr engine::Color kFloatColour{0, 255, 0, 255};
constexpr float kCritLife = 1;
constexpr float kFeedbackLife = 0.5f;
constexpr float kParticleFlight = 1;
constexpr float kParticleSideDelay = 0.1f;
constexpr float kSplineTension = 0.5f;
constexpr float kBoardRemoval = 0.1f;
constexpr const char* kParticleFile = "particles/Jiangli.plist";

// Asks the proxy singleton and touches no layer member, so the clearing methods call it before
// anything else.
bool screenOpen() {
    return CAllianceTechProxy::getInstance()->m_isScreenOpen;
}

// Binds the fade to its own node, so that one sequence run by a panel can drive several nodes at
// once.
engine::Ref<engine::ActionInterval> fadeIn(engine::Node* node) {
    return engine::TargetedAction::create(node, engine::FadeIn::create(kFadeTime));
}

}  // namespace

// Puts every part in its starting state first, then lets four separate sequences run side by side:
// tabs, bottom panel, centre and table. m_enterAnimDone stays false until the table's sequence
// reaches finishEntrance, which makes that sequence the one that closes the entrance.
void CAllianceTechnologyLayer::PlayEnterAnimation() {
    m_enterAnimDone = false;
    auto& first = widget("first_btn_panel");
    auto& second = widget("second_btn_panel");
    std::vector<engine::Node*> tabTexts{&widget(m_tabPanel, "military_btn_text"), &widget(&first, "first_class_text"),
                                        &widget(&second, "first_class_text"),
                                        &widget(m_tabPanel, "production_btn_Text")};
    for (engine::Node* node : tabTexts) node->setOpacity(0);

    SetTopTabBtnAndTabviewAfterAnim();
    // Hidden until the Show step below, which is added only when there are rows; an empty table
    // stays hidden.
    if (m_tableView) m_tableView->setVisible(false);

    // Start and goal both come from the stored rest position, not from where the panel stands now,
    // so playing the entrance again can't make it drift.
    m_tabPanel->setPosition({m_tabPanelPos.x, m_tabPanelPos.y - kSlide});
    m_tabPanel->runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideTime, m_tabPanelPos),
        engine::CallFunc::create([tabTexts] {
            // The first text stands for all four here; if it isn't in a running scene, no fade is
            // started.
            if (!tabTexts.front()->isRunning()) return;
            for (engine::Node* node : tabTexts) node->runAction(engine::FadeIn::create(kFadeTime));
        }),
        engine::CallFunc::create([this] {
            // The figures are filled in once the panel has arrived. SetResetCd runs here while the
            // entrance is still marked as unfinished, and a second time from finishEntrance when
            // it is over.
            SetCostResNum();
            SetResetCd();
            UpdateTimer(0);
        }),
    }));

    std::vector<engine::Node*> costTexts{&widget(m_bottomPanel, "Text_num_1"), &widget(m_bottomPanel, "Text_num_3"),
                                         &widget(m_bottomPanel, "Text_num_2")};
    for (engine::Node* node : costTexts) node->setOpacity(0);
    m_bottomPanel->setPosition({m_bottomPanelPos.x, m_bottomPanelPos.y + kSlide});
    // A local copy lets the callback below work on the nodes alone, without capturing the layer.
    engine::Node* bottom = m_bottomPanel;
    m_bottomPanel->runAction(engine::Sequence::create({
        engine::MoveTo::create(kSlideTime, m_bottomPanelPos),
        engine::CallFunc::create([bottom, costTexts] {
            if (!bottom->isRunning()) return;
            for (engine::Node* node : costTexts) node->runAction(engine::FadeIn::create(kFadeTime));
        }),
    }));

    // Gathers the moves of the centre's nodes so that they run together as one Spawn on
    // m_centerPanel, after a wait as long as the outer panels' slide.
    std::vector<engine::Ref<engine::ActionInterval>> centre;
    for (const char* name : {"Image_desc_bg", "Image_exp_val", "Panel_upgrade"}) {
        auto& node = widget(m_centerPanel, name);
        // Without cascading, only the node itself would fade and its children would stand there at
        // full strength from the start.
        node.setCascadeOpacityEnabled(true);
        node.setOpacity(0);
        centre.push_back(fadeIn(&node));
    }
    auto& skillName = widget(m_centerPanel, "Text_skill_name");
    skillName.setOpacity(0);
    centre.push_back(fadeIn(&skillName));
    auto& upgrade = widget(m_centerPanel, "Button_upgrade");
    // A button hidden by the current state is left out, so its opacity isn't touched.
    if (upgrade.isVisible()) {
        upgrade.setCascadeOpacityEnabled(true);
        upgrade.setOpacity(0);
        centre.push_back(fadeIn(&upgrade));
    }
    m_starPanel->setPosition({m_starPanelPos.x + kSlide, m_starPanelPos.y});
    centre.push_back(engine::TargetedAction::create(m_starPanel, engine::MoveTo::create(kSlideTime, m_starPanelPos)));
    // The level appears enlarged and then settles: 0.15 s to fade in at scale 1.2, 0.15 s to
    // shrink to 1, together as long as the fades around it.
    auto& level = widget(m_centerPanel, "Text_46");
    level.setOpacity(0);
    level.setScale(1.2f);
    centre.push_back(engine::TargetedAction::create(
        &level,
        engine::Sequence::create({engine::FadeIn::create(kFadeTime / 2), engine::ScaleTo::create(kFadeTime / 2, 1)})));
    m_centerPanel->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEntranceDelay), engine::Spawn::create(std::move(centre))}));

    if (!m_tableView) return;
    // Building the moves already shifts the items aside, so this has to happen while the table is
    // hidden. The cells' own delay counts from the start of the Spawn, which itself comes after
    // the first wait: the first cell moves at 0.3 + 0.3 = 0.6 s, the fifth at 1.8 s, and the
    // entrance ends at about 2.1 s.
    auto cells =
        m_rows.empty() ? std::vector<engine::Ref<engine::ActionInterval>>{} : GetTabViewFadeInAction(kEntranceDelay);
    std::vector<engine::Ref<engine::ActionInterval>> steps{engine::DelayTime::create(kEntranceDelay)};
    if (!m_rows.empty()) steps.push_back(engine::Show::create());
    if (!cells.empty()) steps.push_back(engine::Spawn::create(std::move(cells)));
    // Without a cell to move the entrance still ends after its wait, so the cooldown line and the full-progress
    // glow come to life.
    steps.push_back(engine::CallFunc::create([this] { finishEntrance(); }));
    m_tableView->runAction(engine::Sequence::create(std::move(steps)));
}

// The flag goes up before the two refreshes, so both run with the entrance marked as over.
void CAllianceTechnologyLayer::finishEntrance() {
    m_enterAnimDone = true;
    UpdateCenterPanel(m_selectedIndex);
    SetResetCd();
}

// Returns one delayed move per loaded cell from the selected one on, and at once shifts those
// items to their starting places. The caller must run the result, or the items stay out of their
// cells. The list is empty without a table, without rows or when no cell is loaded.
std::vector<engine::Ref<engine::ActionInterval>> CAllianceTechnologyLayer::GetTabViewFadeInAction(float baseDelay) {
    std::vector<engine::Ref<engine::ActionInterval>> actions;
    if (!m_tableView) return actions;
    const auto rows = static_cast<std::ptrdiff_t>(m_rows.size());
    // At most five cells move, fewer near the end of the list. With 10 rows, selection 3 gives
    // cells 3 to 7 and selection 8 gives cells 8 and 9.
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(m_selectedIndex + kMaxCellsMoved, rows);
    int k = 0;
    for (std::ptrdiff_t i = m_selectedIndex; i < end; ++i) {
        engine::TableViewCell* cell = m_tableView->cellAtIndex(i);
        engine::Widget* item = cell ? findWidget(cell, "tableViewItem") : nullptr;
        // A skipped row doesn't advance k, so the cells that do move keep an even stagger without
        // a gap.
        if (!item) continue;
        // The place is relative to the item's own cell, with {0, 0} as rest. For selection 3 and
        // end 8 the items start 8, 7, 6, 5 and 4 cell sides to the right, each one side nearer to
        // its cell than the one before.
        item->setPosition({static_cast<float>(end - k) * kCellSide, 0});
        actions.push_back(engine::TargetedAction::create(
            item, engine::Sequence::create({engine::DelayTime::create(baseDelay + static_cast<float>(k) * kCellGap),
                                            engine::MoveTo::create(kSlideTime, {0, 0})})));
        ++k;
    }
    return actions;
}

// Matches the buttons' tags against m_kind, so the tags must be set before this is asked. Without
// a match it falls back to the marker's stored position.
engine::Vec2 CAllianceTechnologyLayer::kindMarkerSpot() {
    // Under the button of the kind shown, at the layout's height.
    for (const char* name : {"military_button", "production_btn"}) {
        auto& button = widget(m_tabPanel, name);
        if (button.getTag() == m_kind) return {button.getPosition().x, m_markerPos.y};
    }
    return m_markerPos;
}

// Expects m_kind to hold the new kind already, since the goal is worked out now and not in the
// callback. Both halves move left: with a marker 80 wide at x 200 and a goal of 500, it goes from
// 200 to 160, jumps to 540 and ends at 500.
void CAllianceTechnologyLayer::slideKindMarker() {
    auto& marker = widget(m_tabPanel, "second_class_img");
    // It leaves the button it stood under and comes in under the kind's own.
    const engine::Vec2 from = marker.getPosition();
    const engine::Vec2 at = kindMarkerSpot();
    const float half = marker.getContentSize().width / 2;
    // Drops a slide still under way, including its pending callback; the new sequence brings its
    // own and starts from where the marker stands.
    marker.stopAllActions();
    marker.setPosition(from);
    marker.runAction(engine::Sequence::create({
        engine::MoveTo::create(kMarkerTime, {from.x - half, from.y}),
        engine::CallFunc::create([this, &marker, at, half] {
            // The tab bar changes between the two moves, at the moment the marker jumps. The jump
            // comes last, so the second move starts from there even if the calls above place the
            // marker themselves.
            UpdateTabBarBtn();
            ResetTopTabBar(false);
            marker.setPosition({at.x + half, at.y});
        }),
        engine::MoveTo::create(kMarkerTime, at),
    }));
}

// The delay counts twice: the table is shown after `delay`, and the first item sets off another
// `delay` later. The items are shifted aside right away, and m_enterAnimDone is left as it is.
void CAllianceTechnologyLayer::slideCellsIn(float delay) {
    auto moves = GetTabViewFadeInAction(delay);
    std::vector<engine::Ref<engine::ActionInterval>> steps{engine::DelayTime::create(delay), engine::Show::create()};
    if (!moves.empty()) steps.push_back(engine::Spawn::create(std::move(moves)));
    m_tableView->runAction(engine::Sequence::create(std::move(steps)));
}

void CAllianceTechnologyLayer::PlayCircurtBoardSpineAnime() {
    if (!m_boardPanel) return;
    // Raised before the skeleton is made, so it also stands when loading fails; without a board
    // panel it isn't raised.
    m_boardPlayed = true;
    engine::Ref<engine::SkeletonAnimation> board = Utils::createSkeletonAnimation("Dianluguangxiao.json", "", 1);
    if (!board) return;
    board->setAnimation(0, "idle", false);
    board->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = m_boardPanel->getContentSize();
    board->setPosition({size.width / 2, size.height / 2});
    board->setName("Dianluguangxiao");
    // The listener takes a plain pointer, because a counted reference held by the node's own
    // listener would keep the node alive for good.
    engine::SkeletonAnimation* node = board;
    board->setCompleteListener([node](engine::TrackEntry&, int) {
        // The listener belongs to the node, so it never outlives it; the effect manager takes the node off.
        DataStruct::EffectItem removal;
        // The short delay moves the removal out of the listener, which is called while the
        // skeleton is still in the middle of its own update.
        removal.delay = kBoardRemoval;
        removal.removeNode = true;
        removal.node = node;
        EffectManager::getInstance()->addEffect(std::move(removal));
    });
    m_boardPanel->addChild(board);
}

// A yield of zero gets no floating line. The tech experience shows only as the plus-number, and
// only for a rate above 1: guildExp 20, roleScore 0, techExp 30 and rate 2 give one line "20", the
// burst and "+30".
void CAllianceTechnologyLayer::onContributionAnswered(int guildExp, int roleScore, int techExp, std::uint32_t rate,
                                                      int resType) {
    std::vector<int> kinds;
    std::vector<int> values;
    if (guildExp != 0) {
        kinds.push_back(0);
        values.push_back(guildExp);
    }
    if (roleScore != 0) {
        kinds.push_back(1);
        values.push_back(roleScore);
    }
    ShowFloatLabel(kinds, values);
    PlayCritSpineAnim(resType, rate);
    if (rate > 1) PlayCritNumAction(techExp);
}

// The two lists run in parallel, entry by entry, and the shorter one sets the count. Kind 1 picks
// the contribution icon, any other kind the score icon.
void CAllianceTechnologyLayer::ShowFloatLabel(const std::vector<int>& kinds, const std::vector<int>& values) {
    auto* font = findWidget<engine::Text>(m_showPanel, "Text_upgrade_cd");
    // This text lends its font and size to the floating numbers and also tells whether the panel
    // is in a running scene.
    if (!font || !font->isRunning()) return;
    const float width = m_showPanel->getContentSize().width;
    const engine::Vec2 start{m_timePanel->getPosition().x,
                             m_timePanel->getPosition().y - m_timePanel->getContentSize().height};
    for (std::size_t i = 0; i < kinds.size() && i < values.size(); ++i) {
        engine::Ref<engine::Panel> layout = engine::Panel::create();
        layout->setContentSize(kFloatSize);
        layout->setPosition(start);
        m_showPanel->addChild(layout);
        const std::string number = std::to_string(values[i]);
        engine::Ref<engine::Text> label = engine::Text::create(number, font->getFontName(), font->getFontSize());
        label->setTextHorizontalAlignment(engine::Text::HAlign::center);
        label->setTextVerticalAlignment(engine::Text::VAlign::center);
        label->setTextColor(kFloatColour);
        label->setAnchorPoint({0.5f, 0});
        label->setPosition({width / 2, 0});
        layout->addChild(label);
        engine::Ref<engine::ImageView> icon =
            Utils::createImageView(kinds[i] == 1 ? "normal/icon_guild_cont.png" : "normal/icon_guild_score.png");
        icon->setAnchorPoint({0, 0});
        const float textWidth = Utils::calculateStringLabelWidth(font->getFontSize(), number);
        // (width - textWidth) / 2 is the left edge of the centred number, and the icon starts 45
        // before it: with a width of 300 and a text of 40, the edge is at 130 and the icon at 85.
        icon->setPosition({(width - textWidth) / 2 - kFloatIconGap, 0});
        layout->addChild(icon);
        // Lines share one starting point and are kept apart by time: when the second sets off
        // after 0.4 s, the first has risen a third of its 50. Removing the layout takes the number
        // and icon with it.
        layout->runAction(engine::Sequence::create({
            engine::DelayTime::create(static_cast<float>(i) * kFloatGap),
            engine::Spawn::create({engine::MoveTo::create(kFloatTime, {start.x, start.y + kFloatRise}),
                                   engine::ScaleTo::create(kFloatTime, 1.1f)}),
            engine::RemoveSelf::create(),
        }));
    }
}

// Plays the burst on the panel of the resource spent, then sends particles from that panel's
// middle to m_particleTarget. A rate of 0 or a resource without a panel shows nothing; a missing
// burst skeleton doesn't hold back the particles.
void CAllianceTechnologyLayer::PlayCritSpineAnim(int resType, std::uint32_t rate) {
    if (rate == 0) return;
    const char* panelName = GuildTechRules::critPanel(resType);
    engine::Widget* panel = panelName ? findWidget(m_bottomPanel, panelName) : nullptr;
    if (!panel) return;
    const engine::Size size = panel->getContentSize();
    // The particles are children of m_bottomPanel, so their start needs the panel's position
    // added, while the burst, a child of the panel itself, needs only half its size.
    const engine::Vec2 from{panel->getPosition().x + size.width / 2, panel->getPosition().y + size.height / 2};
    if (auto crit = Utils::createSkeletonAnimation(GuildTechRules::critSkeleton(rate), "", 1)) {
        crit->setPosition({size.width / 2, size.height / 2});
        panel->addChild(crit);
        crit->setAnimation(0, "idle", false);
        crit->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kCritLife),
             engine::CallFunc::create([this](engine::Node* node) { ClearSpineAnime(node); })}));
    }

    const engine::Vec2 to = m_particleTarget;
    const float step = GuildTechRules::particleStep(rate);
    const std::uint32_t count = GuildTechRules::particleCount(rate);
    // Counts from 1, and particleSide is given that number as it is.
    for (std::uint32_t g = 1; g <= count; ++g) {
        engine::Ref<engine::ParticleEmitter> particle = engine::ParticleEmitter::create(kParticleFile);
        if (!particle) continue;
        particle->setDuration(kParticleFlight);
        particle->setPosition(from);
        m_bottomPanel->addChild(particle);
        auto clear = engine::CallFunc::create([this](engine::Node* node) { ClearParticleAnime(node); });
        if (rate == 1) {
            particle->runAction(engine::Sequence::create(
                {engine::Ease::create(engine::EaseCurve::Out, engine::MoveTo::create(kParticleFlight, to), 0.5f),
                 clear}));
            continue;
        }
        const int side = GuildTechRules::particleSide(g);
        particle->setTag(side);
        // The wait depends on the distance from the middle, not the direction, and also lengthens
        // the flight. Side 0 lands after 1 s; sides 2 and -2 wait 0.2 s, fly 1.2 s and land
        // together after 1.4 s.
        const float wait = static_cast<float>(std::abs(side)) * kParticleSideDelay;
        const engine::Vec2 middle = GuildTechRules::particleMidpoint(from, to, side, step);
        particle->runAction(engine::Sequence::create({
            engine::DelayTime::create(wait),
            engine::CardinalSplineTo::create(wait + kParticleFlight, {from, middle, to}, kSplineTension),
            clear,
        }));
    }
}

void CAllianceTechnologyLayer::ClearParticleAnime(engine::Node* node) {
    if (!screenOpen()) return;
    auto* particle = dynamic_cast<engine::ParticleEmitter*>(node);
    if (!particle) return;
    // Read before the removal, which may free the particle.
    const int tag = particle->getTag();
    particle->stopSystem();
    particle->removeFromParent();
    // Sides above zero land without a flash, so a mirrored pair arriving together sets off one
    // feedback instead of two.
    if (tag <= 0) PlayParticleFeedbackAnim();
}

void CAllianceTechnologyLayer::PlayParticleFeedbackAnim() {
    if (!m_particlePanel) return;
    auto feedback = Utils::createSkeletonAnimation("Lizifankui.json", "", 1);
    if (!feedback) return;
    feedback->setAnimation(0, "idle", false);
    feedback->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = m_particlePanel->getContentSize();
    feedback->setPosition({size.width / 2, size.height / 2});
    m_particlePanel->addChild(feedback);
    feedback->runAction(
        engine::Sequence::create({engine::DelayTime::create(kFeedbackLife),
                                  engine::CallFunc::create([this](engine::Node* node) { ClearSpineAnime(node); })}));
}

// Shared end of the crit burst and the particle feedback. Once the screen is marked closed it
// leaves the node alone.
void CAllianceTechnologyLayer::ClearSpineAnime(engine::Node* node) {
    if (!screenOpen()) return;
    if (dynamic_cast<engine::SkeletonAnimation*>(node)) node->removeFromParent();
}

void CAllianceTechnologyLayer::PlayCritNumAction(int value) {
    auto* label = dynamic_cast<engine::TextBMFont*>(m_critLabel);
    if (!label) return;
    // A second crit can arrive while the number is still bouncing, so the old run is stopped and
    // everything it may have left half changed is set anew below.
    label->stopAllActions();
    label->setString("+" + std::to_string(value));
    label->setPosition(m_critLabelPos);
    label->setScale(1);
    label->setOpacity(0);
    label->setVisible(true);
    const engine::Vec2 home = m_critLabelPos;
    // Grows and fades in for 0.6 s, rises 10 in 0.3 s, then fades out for 0.6 s, 1.5 s in all. The
    // last step undoes the rise through a copied position, so it needs only the label.
    label->runAction(engine::Sequence::create({
        engine::Spawn::create({engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.6f, 1.5f)}),
        engine::MoveBy::create(0.3f, {0, 10}),
        engine::Spawn::create({engine::FadeOut::create(0.6f), engine::ScaleTo::create(0.3f, 1)}),
        engine::CallFunc::create([home](engine::Node* node) {
            node->setVisible(false);
            node->setPosition(home);
        }),
    }));
}
