// The bar of one of the player's marches on the world map, stacked at the screen's edge: what the march does and
// where it goes, its time counted down on the march timer, and the actions that fit its state (jump to the target,
// recall, speed up, inspire a relic fight, open the team fight it belongs to). A tap on the bar jumps to the march
// and follows ordinary marches. It keeps a copy of the march record.
#pragma once

#include <string>

#include "core/BaseLayer.h"
#include "world/state/CampaignArmy.h"

namespace DataStruct {
struct TimerItem;
}

namespace engine {
class Widget;
}

class CampaignTimeLayer : public BaseLayer {
public:
    static constexpr const char* kMapChannel = "BigMapLayer";

    static const std::string& getKey();

    CampaignTimeLayer();
    ~CampaignTimeLayer() override;
    bool init() override;

    // Sets the bar up for the march. False for a march that has no bar: fighting (3) or home (6).
    bool updateInfo(const DataStruct::CampaignArmy& march);
    // The march timer's callback.
    void updateTime(const DataStruct::TimerItem& timer);

    // ---- The buttons ----
    void moveToEnd();
    void retrieveCampaign();
    void accelerateCampaign();
    void gotoGroupFight(engine::Widget* button);
    void openInspiteHandler();
    void timeBarClick();

    const DataStruct::CampaignArmy& getCampaignArmy() const { return m_army; }
    // The march timer's name, "1_<army id>".
    std::string timerName() const;
    // floor((total - left) / total x 100); 0 when the march has no total time.
    static int percentOf(double total, double left);

private:
    std::string owner() const;
    void show(std::string_view name, bool visible);
    void bind(std::string_view name, void (CampaignTimeLayer::*handler)());
    // "To X:%d Y:%d" of the target.
    std::string targetText() const;

    DataStruct::CampaignArmy m_army;
    // The timer the callback sits on, so that a bar refreshed for another march detaches from the old one.
    std::string m_watched;
};
