// A countdown follows the server's clock and survives the background: the client learns the server's time, a
// buff's end (a server time) becomes a timer, the buff row's bar and text count down with the frames, and after a
// stay in the background the row shows what the server's clock says is left.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "config/Localization.h"
#include "core/BaseLayer.h"
#include "core/TimerKeys.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/data/ItemBuffInfo.h"
#include "core/util/TimeFormat.h"
#include "core/widget/TableViewProcessComponent.h"
#include "engine/ui/LoadingBar.h"
#include "support/Journey.h"

using namespace std::chrono_literals;

namespace {

// A server clock in the Unix era, far from the client's monotonic seconds.
constexpr std::uint64_t kServerNow = 1717200000;
constexpr int kShieldSeconds = 120;

// The city-buff row as the buff list shows it: the shield's time left as a bar and a text.
class Buffs : public BaseLayer {
public:
    static const std::string& getKey() {
        static const std::string key = "csd/JourneyBuffs.csb";
        return key;
    }
    Buffs() : BaseLayer(getKey()) {}

    bool init() override {
        if (!BaseLayer::init()) return false;
        if (!Param::read(getParam(), m_buff.time.leftsecond, m_buff.time.sumsecond)) return false;
        m_buff.funType = DataStruct::ItemBuffInfo::kShieldFunType;
        m_progress = TableViewProcessComponent::create();
        m_progress->initUI(&widget<engine::LoadingBar>("bar_buff"), &widget("img_buff"),
                           &widget<engine::Text>("word_time"));
        m_progress->setData(&m_buff);
        addChild(m_progress);
        return true;
    }

private:
    DataStruct::ItemBuffInfo m_buff;
    engine::Ref<TableViewProcessComponent> m_progress;
};

constexpr std::string_view kBuffsLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout size="640,960" sheets="art/ui.plist,art/homeitems.plist">
  <panel name="panel_root" size="100%,100%" background="#0B1426">
    <text name="word_title" style="title" text="City buffs" pos="50%,900" size="400,44" align="center"
          valign="center"/>
    <panel name="panel_row" style="raised" size="560,110" anchor="0.5,0.5" pos="50%,70%">
      <image name="img_buff" image="items/icon_buff_shield.png" size="72,72" pos="60,55"/>
      <loadingbar name="bar_buff" image="bar_fill.png" nineslice="8,8,8,8" size="400,16" pos="330,36"/>
      <text name="word_time" style="body" pos="330,76" size="400,36" align="center" valign="center"/>
    </panel>
  </panel>
</layout>
)";

class Countdown : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        addLayout(Buffs::getKey(), kBuffsLayout);
        UIFactory::getInstance()->registerLayer<Buffs>();
    }

    static TimerManager& timers() { return *TimerManager::getInstance(); }

    // Answers the newest time request with the server's clock moved on by the local seconds since the first one.
    void answerTime() {
        const auto asked = requests().sent<MsgProto::MsgC2SReqTime>();
        ASSERT_FALSE(asked.empty()) << "no time request";
        MsgProto::MsgS2CAckTime answer;
        answer.set_m_local(asked.back()->m_local());
        answer.set_m_server(kServerNow + (asked.back()->m_local() - m_firstTick));
        deliver(answer,
                [](const unsigned char* body, std::size_t length) { timers().handleMsgS2CAckTime(body, length); });
    }

    static std::string timeLeft(int seconds) {
        return Localization::getInstance()->getLocalization("buffTimeLeft.cityBuff", "format",
                                                            Utils::getTimeFormt(seconds));
    }
    // What the server's clock says is left of the shield.
    int serverSecondsLeft() const { return static_cast<int>(m_shieldEnd - timers().getSeverTime()); }

    std::uint64_t m_firstTick = 0;
    std::int64_t m_shieldEnd = 0;
};

TEST_F(Countdown, ABuffFollowsTheServerClockThroughFramesAndTheBackground) {
    // At login the client asks the server for its time.
    timers().startSetSeverTime();
    const auto asked = requests().sent<MsgProto::MsgC2SReqTime>();
    ASSERT_EQ(asked.size(), 1u);
    m_firstTick = asked.front()->m_local();
    EXPECT_EQ(static_cast<std::int64_t>(m_firstTick), TimerManager::getTickCount());
    answerTime();
    EXPECT_EQ(timers().getSeverTime(), static_cast<std::int64_t>(kServerNow));
    EXPECT_TRUE(timers().isFindTimer(TimerKeys::kServerTime));

    // The server says the shield ends two minutes from its now; the buff's owner starts its timer.
    m_shieldEnd = static_cast<std::int64_t>(kServerNow) + kShieldSeconds;
    DataStruct::TimerItem shield;
    shield.m_time = static_cast<double>(m_shieldEnd - timers().getSeverTime());
    shield.m_total = kShieldSeconds;
    shield.m_lastSecond = kShieldSeconds + 1;
    const std::string key = TimerKeys::of(TK_city_buff, DataStruct::ItemBuffInfo::kShieldFunType);
    timers().addTimer(key, shield);
    transfer(Buffs::getKey(), Param::createParam(static_cast<std::uint32_t>(kShieldSeconds),
                                                 static_cast<std::uint32_t>(kShieldSeconds)));
    frames(1);
    EXPECT_EQ(textOf("word_time"), timeLeft(kShieldSeconds));

    advance(30s);
    EXPECT_EQ(serverSecondsLeft(), 90);
    EXPECT_EQ(textOf("word_time"), timeLeft(90));
    auto* bar = dynamic_cast<engine::LoadingBar*>(find("bar_buff"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->getPercent(), 25, 1);
    savePicture("journey-countdown.png");

    // A minute in the background: no frame runs meanwhile, and on return the client asks for the time again and
    // the row shows what the server's clock says.
    stayInBackground(60);
    EXPECT_EQ(requests().sent<MsgProto::MsgC2SReqTime>().size(), 2u);
    frames(1);
    EXPECT_EQ(serverSecondsLeft(), 30);
    EXPECT_EQ(textOf("word_time"), timeLeft(30));
    answerTime();
    EXPECT_EQ(serverSecondsLeft(), 30);

    // Run out: the timer goes and the row hides its bar and text.
    advance(30s);
    frames(1);
    EXPECT_FALSE(timers().isFindTimer(key));
    EXPECT_FALSE(isShown("word_time"));
    EXPECT_FALSE(isShown("bar_buff"));
}

TEST_F(Countdown, ABackgroundLongerThanTheTimeLeftEndsTheCountdownOnReturn) {
    DataStruct::TimerItem shield;
    shield.m_time = 40;
    shield.m_total = kShieldSeconds;
    shield.m_lastSecond = 41;
    const std::string key = TimerKeys::of(TK_city_buff, DataStruct::ItemBuffInfo::kShieldFunType);
    timers().addTimer(key, shield);
    transfer(Buffs::getKey(), Param::createParam(40u, static_cast<std::uint32_t>(kShieldSeconds)));
    frames(1);
    EXPECT_EQ(textOf("word_time"), timeLeft(40));

    int lastSeen = -1;
    int calls = 0;
    const engine::Subscription watching = timers().watchTimer(key, "journey", [&](const DataStruct::TimerItem& item) {
        lastSeen = item.m_curSecond;
        ++calls;
    });
    stayInBackground(300);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSeen, 0);
    EXPECT_FALSE(timers().isFindTimer(key));
    EXPECT_FALSE(isShown("word_time"));
}

}  // namespace
