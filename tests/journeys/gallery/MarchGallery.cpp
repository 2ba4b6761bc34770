// The march lines and bars of the world map, shown without the map: three lines of different relations across a
// view the size of the screen, ticked by the march registry, and three stacked bars of own marches.
#include <string>

#include "core/TimerItem.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "journeys/GallerySamples.h"
#include "world/screens/CampaignLineLayer.h"
#include "world/screens/CampaignTimeLayer.h"
#include "world/state/BigMapProxy.h"
#include "world/state/CampaignArmy.h"
#include "world/state/CampaignManager.h"

namespace {

using March = DataStruct::CampaignArmy;

// The whole world map in pixels.
const engine::Size kMapSize{307200, 153600};

// Builds a march from its state and its times. The speed is derived from a fixed length of 40, so
// that the march takes the whole time: 40 * 3600 / 1800 gives 80, and 7200 seconds give 20. The
// total must not be zero, because it is the divisor.
March marchOf(int id, int state, int moveType, std::uint32_t left, std::uint32_t total) {
    March army;
    army.m_armyId = id;
    army.m_state = state;
    army.m_moveType = moveType;
    army.m_leftSecond = left;
    army.m_sumSecond = total;
    army.m_moveLength = 40;
    army.m_moveSpeed = 40 * 3600 / total;
    army.m_viewFrom = engine::Rect(600, 598, 2, 2);
    army.m_viewTo = engine::Rect(612, 587, 1, 1);
    return army;
}

// Adds one line to the running scene and registers it under the march's id. The local reference
// holds the layer until the scene has it as a child.
void drawLine(int id, engine::Vec2 start, engine::Vec2 end, int relation, int moveType, bool named) {
    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(CampaignLineLayer::getKey());
    auto* line = dynamic_cast<CampaignLineLayer*>(layer.get());
    // Also covers a layer that could not be created, as the cast of a null pointer is null.
    if (!line) return;
    // Anchored at the middle of its left edge, so the position set next is where the line starts.
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(start);
    if (named) line->setName(CampaignLineLayer::getKey());
    engine::Director::get().getRunningScene()->addChild(line);
    line->addLine(start, end, kMapSize, relation);
    // With 900 of 1800 seconds left, the march stands halfway.
    line->addCampaignAnimation(marchOf(id, March::E_MoveTo, moveType, 900, 1800), 0);
    CampaignManager::getInstance()->addCampaignLine(id, line);
}

// Adds the march's timer first and builds the bar after it, so the timer is already there when
// updateInfo runs. A bar that refuses the march is not put in the scene.
void addBar(const March& march, int index) {
    DataStruct::TimerItem timer;
    timer.m_time = march.m_leftSecond;
    timer.m_total = march.m_sumSecond;
    // One more than the seconds left, 755 for 754, so the last second counted differs from the
    // current one.
    timer.m_lastSecond = static_cast<int>(march.m_leftSecond) + 1;
    TimerManager::getInstance()->addTimer(TimerKeys::of(TK_march, march.m_armyId), timer);

    engine::Ref<BaseLayer> layer = UIFactory::getInstance()->createLayer(CampaignTimeLayer::getKey());
    auto* bar = dynamic_cast<CampaignTimeLayer*>(layer.get());
    if (!bar || !bar->updateInfo(march)) return;
    // Stacked as the world map stacks them, under its top bar.
    const engine::Size screen = engine::Director::get().getVisibleSize();
    bar->setAnchorPoint({0, 1});
    // The height is read after updateInfo. The first bar's top edge lies 200 below the top of the
    // screen, and each further index moves it down by one bar height.
    bar->setPosition({0, screen.height - 160 - bar->getContentSize().height * index - 40});
    bar->setName(CampaignTimeLayer::getKey());
    engine::Director::get().getRunningScene()->addChild(bar);
}

const GallerySample::Add kLineSample{
    CampaignLineLayer::getKey(),
    {[](Journey&) {
         const engine::Size screen = engine::Director::get().getVisibleSize();
         // There is no map to set the view, so the sample sets it to the screen's size before the
         // lines are drawn.
         BigMapProxy::getInstance()->m_viewRect = engine::Rect({0, 0}, screen);
         const float w = screen.width;
         const float h = screen.height;
         // An enemy crossing the whole screen, a friend's scout coming down, and the own fleet heading out.
         drawLine(901, {w * 0.95f, h * 0.3f}, {w * -0.2f, h * 0.55f}, 3, March::mt_fight, false);
         drawLine(902, {w * 0.5f, h * 1.1f}, {w * 0.55f, h * 0.1f}, 2, March::mt_touch, false);
         drawLine(903, {w * 0.12f, h * 0.2f}, {w * 0.85f, h * 0.85f}, 1, March::mt_get, true);
     },
     {}}};

const GallerySample::Add kBarSample{CampaignTimeLayer::getKey(),
                                    {[](Journey&) {
                                         addBar(marchOf(911, March::E_MoveTo, March::mt_fight, 754, 1800), 0);
                                         // 3725 seconds are 1:02:05, so this bar shows a time of
                                         // more than an hour.
                                         addBar(marchOf(912, March::E_BackCity, March::mt_get, 3725, 7200), 1);
                                         March rally = marchOf(913, March::E_JoinTeamFightMove,
                                                               March::mt_join_teamfight, 1300, 3600);
                                         rally.m_teamFightId = 5;
                                         addBar(rally, 2);
                                     },
                                     {}}};

}  // namespace
