// The event screens as the event list opens them: the list with an ordinary event running, one announced and a
// weekly activity in its first stage; the description of the login event; the running activity's main screen
// with the player's points between the first and second level; the preview of the announced activity; the
// history of two past weeks and the total ranking's prizes.
#include <Protocol/MsgDefine.pb.h>

#include <string>

#include "commerce/screens/EventDefaultDetailLayer.h"
#include "commerce/screens/EventLayer.h"
#include "commerce/screens/EventWeekLayer.h"
#include "commerce/screens/EventWeekRankingsLayer.h"
#include "commerce/screens/EventWeekWarmLayer.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/TimerManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "journeys/GallerySamples.h"
#include "player/state/RoleProxy.h"
#include "server/Features.h"
#include "support/Journey.h"

namespace {

// Registers event screen samples, most of which open a popup and feed RoleProxy the data behind
// it. That data travels as a server answer would: a protobuf message is built, hand() turns it
// into bytes, and one of RoleProxy's message handlers receives them. The weekly screens get the
// schedule before they open, while the list and the history open first and receive their answer
// afterwards. Times are taken from TimerManager when a sample runs, so the schedule and the
// history follow the current clock.
void open(const std::string& key, const char* title, engine::Ref<Param> param) {
    // A null title gives an empty string without asking Localization. The by-value Ref keeps the
    // Param alive until createPopup returns, and a null Ref passes on a null pointer.
    Utils::createPopup(key, title ? Localization::getInstance()->getLocalization(title) : std::string(), param.get(),
                       false, true, false, 1, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
}

// Serializes the message and calls the handler at once. The bytes belong to a local string, so the
// pointer is good only during that call. The length travels as an unsigned short, so an answer has
// to serialize to at most 65535 bytes.
template <typename Answer, typename Handler>
void hand(const Answer& answer, Handler handler) {
    const std::string body = answer.SerializeAsString();
    handler(reinterpret_cast<const unsigned char*>(body.data()), static_cast<unsigned short>(body.size()));
}

// The local server's schedule, laid out now.
void schedule() {
    const auto now = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
    hand(sample::eventList(now, now),
         [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckActivityInfo(body, length); });
}

void ranks() {
    MsgProto::MsgS2CAckWeeklyRank answer;
    // The dayrank fields carry the stage's rank and points from the shared sample constants, while
    // the total rank and score are plain literals.
    answer.mutable_m_weeklyrank()->set_m_dayrank(sample::kStageRank);
    answer.mutable_m_weeklyrank()->set_m_dayrank_score(sample::kStagePoints);
    answer.mutable_m_weeklyrank()->set_m_totalrank(7);
    answer.mutable_m_weeklyrank()->set_m_totalrank_score(820);
    hand(answer, [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckWeeklyRank(body, length); });
}

const GallerySample::Add kListSample{EventLayer::getKey(), {[](Journey&) {
                                         open(EventLayer::getKey(), "layerTitle.EventLayer", nullptr);
                                         // The popup is already created when the schedule arrives,
                                         // the reverse of the weekly samples.
                                         schedule();
                                     }}};

const GallerySample::Add kDetailSample{
    EventDefaultDetailLayer::getKey(), {[](Journey&) {
        // Bypasses open() because this popup has no title and takes the first two flags the other
        // way round.
        Utils::createPopup(EventDefaultDetailLayer::getKey(), std::string(), Param::createParam(1), true, false, false,
                           LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder, false, false);
    }}};

const GallerySample::Add kWeekSample{EventWeekLayer::getKey(), {[](Journey&) {
                                         schedule();
                                         open(EventWeekLayer::getKey(), "EventWeekLayer.layerTitle",
                                              Param::createParam(static_cast<int>(sample::kRunningWeeklyId)));
                                         // The ranks come last, as an answer arriving at a screen
                                         // that is already open.
                                         ranks();
                                     }}};

const GallerySample::Add kWarmSample{EventWeekWarmLayer::getKey(), {[](Journey&) {
                                         schedule();
                                         open(EventWeekWarmLayer::getKey(), "EventWeekWarmLayer.layerTitle",
                                              Param::createParam(static_cast<int>(sample::kAnnouncedWeeklyId)));
                                     }}};

const GallerySample::Add kHistorySample{
    EventWeekRankingsLayer::getKey(), {[](Journey&) {
        open(EventWeekRankingsLayer::getKey(), "historyTitle.EventWeekRankingsLayer", Param::createParam(0));
        const auto now = static_cast<std::uint64_t>(TimerManager::getInstance()->getSeverTime());
        hand(sample::weeklyHistory(now),
             [](auto body, auto length) { RoleProxy::getInstance()->handleMsgS2CAckWeeklyHistory(body, length); });
    }}};

}  // namespace
