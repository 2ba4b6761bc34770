/*
 * Plays the first-kill reward popup for the monster id given as the parameter. InitPanel finds the
 * nodes, fills the monster's picture, level and rewards, and then starts PlayEffect. That sets up
 * parallel timelines on the monster, beams, particles, button and list, coordinated only by their
 * delays. Closing goes through the confirm button, and the new-player guide is consulted on
 * opening, once the button has arrived and on closing.
 */
#include "battle/screens/CPveFirstKillLayer.h"

#include "base/ResourceNames.h"
#include "battle/screens/BattleScreenKit.h"
#include "config/ItemManager.h"
#include "config/TextFormat.h"
#include "config/rows/DropFirstItem.h"
#include "config/rows/MonsterItem.h"
#include "config/rows/ResPathItem.h"
#include "core/Param.h"
#include "core/message/LayerMessage.h"
#include "core/util/NumberFormat.h"
#include "core/util/Popups.h"
#include "core/util/SkeletonAnimation.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Actions.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "progress/state/NewGuideProxy.h"
#include "world/screens/WorldPopupHeads.h"

namespace {

constexpr const char* kBurst = "Shoushajiangli";
constexpr const char* kGlow = "Beijingguangxiao";
constexpr const char* kMonsterMask = "items3/item_pve_firstkill_mask.png";
constexpr const char* kParticles = "particles/lizi.plist";
constexpr float kBurstRise = 88;
constexpr float kParticleDrop = 350;
constexpr float kMonsterDrop = 108;
constexpr float kConfirmDrop = 72;
constexpr float kListDrop = 82;
constexpr float kBeamDrop = 54;
constexpr float kSlideBack = 62;

// Both the step type and the key must match, so a step of another type with the same key does not
// count.
bool guideAt(int key) {
    auto& guide = *NewGuideProxy::getInstance();
    return guide.getCurGuideStepType() == CPveFirstKillLayer::kGuideStepType && guide.getCurGuideStepKey() == key;
}

engine::Ref<engine::ActionInterval> sequence(std::vector<engine::Ref<engine::ActionInterval>> steps) {
    return engine::Sequence::create(std::move(steps));
}

engine::Ref<engine::ActionInterval> call(std::function<void()> what) {
    return engine::CallFunc::create(std::move(what));
}

}  // namespace

const std::string& CPveFirstKillLayer::getKey() {
    static const std::string key(Res::path_PveFirstkillLayer);
    return key;
}

CPveFirstKillLayer::CPveFirstKillLayer() : BaseLayer(getKey()) {}

// Sent from the destructor, so listeners hear of the closing however the popup is removed, not
// only after the confirm button.
CPveFirstKillLayer::~CPveFirstKillLayer() {
    Utils::broadcastLayerMessage(LayerMessage::MT_reward_popup_closed);
}

bool CPveFirstKillLayer::init() {
    if (!BaseLayer::init()) return false;
    if (guideAt(kGuideOpenKey)) NewGuideProxy::getInstance()->startNextStep(kGuideOpenKey);
    InitPanel();
    return true;
}

void CPveFirstKillLayer::InitPanel() {
    Param::read(getParam(), m_monsterId);
    m_effect = &widget("panel_effect");
    m_effectTop = &widget("panel_effect_top");
    // Returns an empty reference when the skeleton cannot be made; startEffects checks for that
    // before it plays anything.
    const auto burstAt = [](engine::Widget& panel, float dx) {
        engine::Ref<engine::SkeletonAnimation> burst = Utils::createSkeletonAnimation(kBurst);
        if (!burst) return burst;
        const engine::Size size = panel.getContentSize();
        burst->setPosition({size.width / 2 + dx, size.height / 2 + kBurstRise});
        panel.addChild(burst);
        return burst;
    };
    m_burst = burstAt(*m_effect, 0);
    m_burstTop = burstAt(*m_effectTop, -2);
    m_list = &widget("panel_listitem");
    m_confirm = &widget("btn_confirm");
    m_monster = &widget("Panel_monster");
    // Lets the fades in PlayEffect act on the children too; otherwise text and icons inside would
    // ignore the panel's opacity.
    for (engine::Widget* node : {m_list, m_confirm, m_monster}) node->setCascadeOpacityEnabled(true);
    engine::Widget& beams = widget(static_cast<engine::Node*>(getTopPanel()), "panel_guangban");
    m_beamLeft = &widget(&beams, "Image_guangban_left");
    m_beamRight = &widget(&beams, "Image_guangban_right");
    if (engine::Ref<engine::ParticleEmitter> particle = engine::ParticleEmitter::create(kParticles)) {
        particle->setDuration(-1);
        particle->setName("particle");
        const engine::Vec2 at = m_effect->getPosition();
        particle->setPosition({at.x, at.y - kParticleDrop});
        particle->setCascadeOpacityEnabled(true);
        // Hidden until its own timeline in PlayEffect reveals it after 2.2 seconds.
        particle->setVisible(false);
        beams.addChild(particle);
        m_particle = particle;
    }
    engine::Widget& clipped = widget(m_monster, "Panel_clipped_icon");
    auto& level = widget<engine::Text>(m_monster, "word_level_current");
    const auto* monster = ItemManager::getInstance()->getItem<MonsterItem>(Item::IT_monster, m_monsterId);
    const auto* picture =
        monster ? ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, monster->m_Picture) : nullptr;
    if (!monster || !picture) return;
    if (engine::Ref<ClippedNode> image =
            ClippedNode::createWithFile(WorldPopupHeads::imagePath(picture->m_Icon), kMonsterMask)) {
        const engine::Size size = clipped.getContentSize();
        image->setPosition({size.width / 2, size.height / 2});
        // PlayEffect finds the picture again by this tag to turn it grey.
        image->setTag(kMonsterTag);
        clipped.addChild(image);
    }
    level.setString(formatText("LV.%d", monster->m_Level));
    fillRewards(monster->m_FirstKill);
    onClick(*m_confirm, [this] { HandleCloseBtnClick(); });
    // Comes last because it hides and moves the nodes set up above and takes their current
    // positions as its starting point.
    PlayEffect();
}

// The drop row is read by column name: slot 2 uses getItem2type, getItem2 and getItem2count.
// Without the row the slots keep what the layout shows.
void CPveFirstKillLayer::fillRewards(int dropFirstId) {
    const auto* drop = ItemManager::getInstance()->getItem<DropFirstItem>(Item::IT_dropfirst, dropFirstId);
    if (!drop) return;
    for (int k = 1; k <= kSlots; ++k) {
        engine::Widget& slot = widget(m_list, formatText("panel_item%d", k));
        engine::Widget& glow = widget(&slot, "anime_panel");
        if (engine::Ref<engine::SkeletonAnimation> behind = Utils::createSkeletonAnimation(kGlow)) {
            const engine::Size size = glow.getContentSize();
            behind->setPosition({size.width / 2, size.height / 2});
            behind->setAnimation(0, "animation", true);
            glow.addChild(behind);
        }
        engine::Widget& icon = widget(&slot, "panel_icon");
        // The result is ignored, so a slot whose item has no row still shows its count, only
        // without an icon.
        BattleScreenKit::putItemIcon(icon, drop->getFucReturnByName(formatText("getItem%dtype", k)),
                                     drop->getFucReturnByName(formatText("getItem%d", k)));
        const int count = drop->getFucReturnByName(formatText("getItem%dcount", k));
        widget<engine::Text>(&slot, "word_count")
            .setString("x" + Utils::convertNum(static_cast<std::uint64_t>(count < 0 ? 0 : count)));
    }
}

// Meant to run once per popup: the start positions are offsets from the current ones, so a second
// run would shift the button, list and beams further down.
void CPveFirstKillLayer::PlayEffect() {
    const engine::Vec2 effect = m_effect->getPosition();
    const engine::Vec2 confirm = m_confirm->getPosition();
    const engine::Vec2 list = m_list->getPosition();
    for (engine::Widget* node : {m_effect, m_list, m_monster, m_confirm, m_effectTop}) node->setVisible(false);
    m_monster->setOpacity(0);
    m_monster->setScale(1.5f);
    m_monster->setVisible(true);
    m_monster->setPosition({effect.x, effect.y - kMonsterDrop});
    // The button starts 72 below its layout position and slides to 62 below, a rise of 10. The
    // list goes from 82 to 62 below, a rise of 20. Neither returns to its layout position, so
    // changing a drop alters the distance travelled, while kSlideBack sets where they stop.
    m_confirm->setPosition({confirm.x, confirm.y - kConfirmDrop});
    m_list->setPosition({list.x, list.y - kListDrop});
    for (engine::Widget* beam : {m_beamLeft, m_beamRight}) {
        beam->setPosition({beam->getPosition().x, beam->getPosition().y - kBeamDrop});
        beam->setVisible(false);
    }
    // Opacity drops to 0 before the node becomes visible, so it does not flash at full strength
    // before its fade. The raw pointer holds because the node runs this action itself.
    const auto reveal = [](engine::Node* node) {
        return call([node] {
            node->setOpacity(0);
            node->setVisible(true);
        });
    };
    using namespace engine;
    // The monster fades in by 0.1 seconds, and the bursts start at 0.2. The picture turns grey at
    // 1.5, after the 1.3-second wait that runs alongside the bursts; the panel then shrinks from
    // 1.5 to normal size and moves up to the effect's position, ending at 1.7. Changing an early
    // duration shifts these later steps but not the other nodes' timelines.
    m_monster->runAction(sequence(
        {FadeIn::create(0.1f), DelayTime::create(0.1f),
         Spawn::create({call([this] { startEffects(); }),
                        sequence({DelayTime::create(1.3f), call([this] {
                                      auto* image = dynamic_cast<ClippedNode*>(
                                          widget(m_monster, "Panel_clipped_icon").getChildByTag(kMonsterTag));
                                      if (image) image->setState(ClippedNode::S_grey);
                                  }),
                                  Spawn::create({ScaleTo::create(0.1f, 1.0f), MoveTo::create(0.2f, effect)})})})}));
    // ReverseTime plays the scaling backwards, so a beam starts at 1.3 and settles at its own size
    // while fading in. The easing wraps both. The left beam finishes at 2.1 seconds, the right one
    // at 2.0.
    const auto beam = [&](Widget* node, float rate, float seconds) {
        node->runAction(sequence(
            {DelayTime::create(1.8f), reveal(node),
             Ease::create(EaseCurve::Out,
                          Spawn::create({ReverseTime::create(ScaleTo::create(seconds, 1.3f)), FadeIn::create(seconds)}),
                          rate)}));
    };
    beam(m_beamLeft, 0.2f, 0.3f);
    beam(m_beamRight, 0.1f, 0.2f);
    if (m_particle)
        m_particle->runAction(sequence({DelayTime::create(2.2f), reveal(m_particle), FadeIn::create(0.2f)}));
    // The guide is checked only when the button has stopped, at 2.25 seconds, so that it is handed
    // the button in its final position.
    m_confirm->runAction(
        sequence({DelayTime::create(2.0f), reveal(m_confirm),
                  Spawn::create({FadeIn::create(0.2f), MoveTo::create(0.25f, {confirm.x, confirm.y - kSlideBack})}),
                  call([this] {
                      if (guideAt(kGuideConfirmKey))
                          NewGuideProxy::getInstance()->checkGuide(kGuideConfirmKey, m_confirm);
                  })}));
    // Last to appear: it starts at 2.45 seconds and rests at 2.75, after the button.
    m_list->runAction(
        sequence({DelayTime::create(2.45f), reveal(m_list),
                  Spawn::create({FadeIn::create(0.2f), MoveTo::create(0.3f, {list.x, list.y - kSlideBack})})}));
}

void CPveFirstKillLayer::startEffects() {
    // Needs both bursts; with either missing, both effect panels stay hidden and the other
    // timelines carry on.
    if (!m_burst || !m_burstTop) return;
    m_effect->setVisible(true);
    m_burst->setAnimation(0, "idle2", false);
    engine::SkeletonAnimation* burst = m_burst;
    // The opening animation plays once and then hands over to the looping one. The listener
    // removes itself first, because a loop also reports completion at each pass and would restart
    // idle3 every time.
    m_burst->setCompleteListener([burst](engine::TrackEntry& /*entry*/, int /*loops*/) {
        burst->setCompleteListener(nullptr);
        burst->setAnimation(0, "idle3", true);
    });
    m_effectTop->setVisible(true);
    m_burstTop->setAnimation(0, "idle1", false);
}

// The popup is removed before the guide advances, so the next step starts without this layer in
// the way. What follows the removal works on the guide proxy and touches none of the layer's
// widgets.
void CPveFirstKillLayer::HandleCloseBtnClick() {
    BattleScreenKit::click();
    Utils::removePopupSelf(this);
    if (guideAt(kGuideConfirmKey)) NewGuideProxy::getInstance()->startNextStep(kGuideConfirmKey);
}
