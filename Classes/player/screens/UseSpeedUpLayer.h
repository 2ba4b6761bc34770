// The popup that shortens one running timer of the home base (a building, a research, a training, a healing or a
// revival) in three ways side by side: the common speed-up pool, the pool of the timer's own kind, or gold. Within
// the free time a building timer is finished for nothing by any of the three. It follows the timer every second
// and closes itself, with its own confirmation, when the timer ends; the server's updates do the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/BaseLayer.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "home/screens/GoldClearType.h"
#include "player/state/PlayerRecords.h"

namespace DataStruct {
struct TimerItem;
}

class UseSpeedUpLayer : public BaseLayer {
public:
    // accType of a dialog opened for no timer.
    static constexpr int kNoTimerKind = 6;

    static const std::string& getKey();

    UseSpeedUpLayer();
    ~UseSpeedUpLayer() override;

    bool init() override;
    void initUI();
    void checkSpeedVo();
    void checkGoldSpeed();
    void updateTime(const DataStruct::TimerItem& timer);
    void transformToOtherTypeByAccType();
    void transferDataByClearType();

    void commonSubBtnClicked();
    void specifySubBtnClicked();
    void goldSubBtnClicked();
    // Touch handlers of the three panels: a touch that ends on a panel acts like its button.
    void commonBtnHandler(engine::Widget* sender, engine::TouchEventType type);
    void specifyBtnHandler(engine::Widget* sender, engine::TouchEventType type);
    void goldBtnHandler(engine::Widget* sender, engine::TouchEventType type);
    void confirmClickHandler();
    void closeConfirmClickHandler();
    void gotoSpeedUpListBtnClicked();
    void exitBtnClick();
    void handleEvent(BaseMessage& message) override;

    // ---- Readers (tests) ----
    std::uint32_t getGoldPrice() const { return m_goldPrice; }
    bool isConfirming() const { return m_confirming; }
    int getDstType() const { return m_dstType; }
    int getSpeedUpType() const { return m_speedUpType; }
    // Whether free finishing applies now.
    bool isFree() const;

private:
    // Seconds left and part elapsed of the timer, or nothing when it is not running.
    struct TimerState {
        int secondsLeft = 0;
        float elapsed = 0;
    };
    std::optional<TimerState> timerState() const;
    // Whether the timer kind is one of the five that have a pool of their own.
    bool hasKind() const;
    int freeTime() const;
    void fetchPools();
    void showPoolTimes();
    // Opens the pool confirmation and remembers it, so that the dialog closes its own alert and no other.
    void openPoolConfirmation(bool common);
    void closeOwnAlert();
    void close();

    int m_buildType = 0;
    int m_accType = kNoTimerKind;
    DataStruct::GoldClearType m_clearType = DataStruct::GCT_none;
    int m_targetId = 0;
    std::string m_timerKey;

    int m_dstType = 0;
    int m_speedUpType = 0;
    std::string m_typeTitle;
    // Picture id of the specific pool's icon, 0 for a dialog of no timer kind.
    std::uint32_t m_specificIcon = 0;
    // Copies of the pools, fetched again whenever pools or goods change.
    std::optional<DataStruct::SpeedUpInfo> m_specificPool;
    std::optional<DataStruct::SpeedUpInfo> m_commonPool;
    std::uint32_t m_goldPrice = 0;
    bool m_useCommon = false;
    bool m_confirming = false;
    bool m_noFreeFinish = false;
    bool m_closing = false;
    engine::Vec2 m_lightPos;
    // The callback name of the open pool confirmation, empty when none is open.
    std::string m_alertName;
    // The alert's buttons run after it has closed, perhaps after this dialog: they hold this only weakly.
    std::shared_ptr<UseSpeedUpLayer*> m_self;
};
