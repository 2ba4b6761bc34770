#include "app/AppHooks.h"

#include <memory>
#include <optional>

#include "account/state/HelpshiftUtil.h"
#include "account/state/LoadingProxy.h"
#include "account/state/LoginProxy.h"
#include "account/state/LoginUpdateHost.h"
#include "app/MessageTable.h"
#include "commerce/state/GiftPackProxy.h"
#include "commerce/state/GiftProxy.h"
#include "commerce/state/OnlineRewardProxy.h"
#include "core/SoundManager.h"
#include "core/hooks/UiHooks.h"
#include "core/util/MapMath.h"
#include "core/util/MonthlyCard.h"
#include "core/util/Popups.h"
#include "core/widget/TabGuideHook.h"
#include "home/screens/CastleServices.h"
#include "home/screens/HomeGuide.h"
#include "home/screens/HudGiftSource.h"
#include "home/screens/HudServices.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"
#include "net/connection/NetworkManager.h"
#include "net/update/DownloadManager.h"
#include "progress/screens/GuideStepCatalogue.h"
#include "progress/state/NewGuideProxy.h"
#include "progress/state/TaskProxy.h"
#include "world/state/BigMapProxy.h"

namespace {

// A self-closing popup is pushed without a z order of its own; the argument is not read.
constexpr int kUnusedPopupArgument = 0;

void plugUiHooks() {
    auto& hooks = *UiHooks::getInstance();
    hooks.hasChannelId = [] { return ChannelManager::getChannelId() != 0; };
    hooks.isInGame = [] { return LoginProxy::getInstance()->getIsInGame(); };
    hooks.playEffect = [](const std::string& key) { SoundManager::getInstance()->playEffect(key); };
    hooks.showHelpArticle = [](const std::string& articleId) {
        HelpshiftUtil::showSingleFAQ(articleId, HelpshiftUtil::playerOptions());
    };
    hooks.isGuideActive = [] { return NewGuideProxy::getInstance()->isNewGuideActive(); };
    hooks.checkNewTaskGuide = [] { NewGuideProxy::getInstance()->checkNewTaskGuide(); };
}

// The home base and the HUD ask the guide for its step and hand it the widgets it points at; the HUD asks the
// tasks for the quest star and the loading for the sheets of each scene.
void plugHomeHooks() {
    HomeGuide::plug({
        .isActive = [] { return NewGuideProxy::getInstance()->isNewGuideActive(); },
        .stepType = [] { return NewGuideProxy::getInstance()->getCurGuideStepType(); },
        .stepKey = [] { return NewGuideProxy::getInstance()->getCurGuideStepKey(); },
        .checkGuide = [](int key, engine::Node* target) { NewGuideProxy::getInstance()->checkGuide(key, target); },
        .startNextStep = [](int key) { NewGuideProxy::getInstance()->startNextStep(key); },
    });
    auto& hud = *HudServices::getInstance();
    hud.hasRewardTask = [] { return TaskProxy::getInstance()->hasRewardTask(); };
    // The home base's task panel shows the first main task, claims it once done and otherwise goes to its target.
    auto castle = CastleServices::getInstance();
    castle->getMainTask = []() -> std::optional<CastleServices::MainTask> {
        const DataStruct::Task* task = TaskProxy::getInstance()->getMainTaskVo();
        if (!task) return std::nullopt;
        return CastleServices::MainTask{task->taskId, task->taskStatus};
    };
    castle->getTaskReward = [](int taskId) { TaskProxy::getInstance()->getTaskReward(taskId); };
    castle->jumpToTask = [](int taskId, int jump) { TaskProxy::getInstance()->jump(taskId, jump); };
    // The home base's online-reward icon follows the online reward's gift.
    castle->getOnlineRewardState = [] { return OnlineRewardProxy::getInstance()->m_gift.status; };
    castle->getOnlineRewardGiftId = [] { return static_cast<int>(OnlineRewardProxy::getInstance()->m_gift.giftId); };
    // The city's help desk opens the help desk's questions, with the player's details.
    castle->showFAQs = [] { HelpshiftUtil::showFAQs(HelpshiftUtil::playerOptions()); };
    // The HUD's gift entrances read copies of the gift state.
    auto gifts = HudGiftSource::getInstance();
    gifts->getSuggestGiftPack = []() -> std::optional<DataStruct::GiftPackInfo> {
        const auto* pack = GiftPackProxy::getInstance()->getSuggestGiftPack();
        return pack ? std::optional(*pack) : std::nullopt;
    };
    gifts->getGiftInfo = [](int type, int index) -> std::optional<DataStruct::GiftInfo> {
        const auto* gift = GiftProxy::getInstance()->getGiftInfo(static_cast<GiftProxy::GiftType>(type), index);
        return gift ? std::optional(*gift) : std::nullopt;
    };
    gifts->getHolidayGiftInfo = []() -> std::optional<DataStruct::GiftInfo> {
        const auto* gift = GiftProxy::getInstance()->getHolidayGiftInfo();
        return gift ? std::optional(*gift) : std::nullopt;
    };
    hud.loadTransferResource = [](bool homeBase) { LoadingProxy::getInstance()->loadTransferResource(homeBase); };
    hud.unloadTransferResource = [](bool homeBase) { LoadingProxy::getInstance()->unloadTransferResource(homeBase); };
}

// The guide's steps and overlay make the controller live; the tab bar asks it whether a tab step waits.
void plugGuide() {
    NewGuideProxy::getInstance()->setCatalogue(std::make_shared<GuideStepCatalogue>());
    auto& tabs = *TabGuideHook::getInstance();
    tabs.isGuideAtStep = [](int stepType, int stepKey) {
        auto guide = NewGuideProxy::getInstance();
        return guide->getCurGuideStepType() == stepType && guide->getCurGuideStepKey() == stepKey;
    };
    tabs.goOnFromStep = [](int stepKey) { NewGuideProxy::getInstance()->startNextStep(stepKey); };
}

void plugReaders() {
    Utils::setChannelIdReader([] { return ChannelManager::getChannelId(); });
    // The world map knows its size once it has placed the own city; until then the fixed size holds.
    Utils::setMapSizeReader([] {
        const engine::Size size = BigMapProxy::getInstance()->m_mapSize;
        return size.width > 0 && size.height > 0 ? size : engine::Size(Utils::kMapTiles, Utils::kMapTiles);
    });
}

void plugNetwork() {
    NetworkManager::setMessageTable(registerMessageTable);
    ErrorManager::getInstance()->setPromptPopup([](const std::string& key, float seconds, engine::Ref<Param> param) {
        Utils::createPopupAuto(key, seconds, param.get(), kUnusedPopupArgument);
    });
    DownloadManager::getInstance()->setHost(std::make_unique<LoginUpdateHost>());
}

}  // namespace

void plugHooks() {
    plugUiHooks();
    plugHomeHooks();
    plugGuide();
    plugReaders();
    plugNetwork();
}
