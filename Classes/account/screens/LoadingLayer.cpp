/*
 * Steps a state machine once per frame: update() asks the managers and proxies whether the current
 * step is done and then moves m_loadingState on. Messages reach handleEvent(), which can stop the
 * machine, resume it or show download progress. A worker thread fills the data tables and reports
 * through a flag guarded by a mutex, while widgets and the state are handled on the UI thread. The
 * worker is joined before its data is reset or its files are replaced. Outside the download, the
 * bar is derived from the state's number.
 */
#include "account/screens/LoadingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "account/state/HelpshiftUtil.h"
#include "account/state/LoadingProxy.h"
#include "account/state/LoginProxy.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "config/rows/TipsItem.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/AlertData.h"
#include "core/skeleton/SkeletonManager.h"
#include "core/util/Alerts.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/base/Clock.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "net/channel/ChannelManager.h"
#include "net/update/ConfigManager.h"
#include "net/update/DownloadJson.h"
#include "net/update/DownloadManager.h"
#include "social/state/BlackWordManager.h"
#include "social/state/TranslationManager.h"

namespace {

// The two looping animations.
constexpr const char* kShootingStars = "Liuxing";
constexpr float kShootingStarsScale = 0.5f;
constexpr const char* kLogo = "Logo";
constexpr float kLogoHeight = 0.8f;
constexpr const char* kLoopAnimation = "idle";
// The point's dip along the bar.
constexpr float kHalfway = 50;

constexpr int kKilobyte = 1024;
constexpr int kMegabyte = 1024 * 1024;

constexpr const char* kLoginTitle = "hint.login";
constexpr const char* kInitFailed = "initfail.login";
constexpr const char* kLoginFailed = "fail.login";

std::string text(const char* key) {
    return Localization::getInstance()->getLocalization(key);
}

// Rounds down, so 99.9 still reads "99%" and "100%" appears only when the bar is really full.
std::string percentText(float percent) {
    char shown[16];
    std::snprintf(shown, sizeof shown, "%d%%", static_cast<int>(std::floor(percent)));
    return shown;
}

}  // namespace

LoadingLayer::LoadingLayer() : BaseLayer(std::string(getKey())) {
    // A logout during loading builds this screen while the last one (and its data thread) still lives: the reset
    // below empties what that thread fills, so the thread is waited for first.
    for (LoadingLayer* earlier : liveScreens()) earlier->deleteLoadDataThread();
    // Added after the loop above, so that the loop meets only earlier screens.
    liveScreens().push_back(this);
    LoadingProxy::getInstance()->reset();
    LocalizationManager::getInstance()->reloadLanguage();
}

LoadingLayer::~LoadingLayer() {
    std::erase(liveScreens(), this);
    SkeletonManager::getInstance()->clear();
    // The worker writes to this object's flag and mutex, so it has to end before the members are
    // destroyed. Destroying a std::thread that is still joinable would also terminate the program.
    deleteLoadDataThread();
}

// The list is created on first use and has no lock, so it must stay on one thread.
std::vector<LoadingLayer*>& LoadingLayer::liveScreens() {
    static std::vector<LoadingLayer*> screens;
    return screens;
}

// The unit is chosen by size first and the value is then shown with one decimal: 1536 gives
// "1.5KB" and 1048576 gives "1.0M", while anything below 1024 stays a whole number of bytes.
std::string LoadingLayer::formatBytes(std::int64_t bytes) {
    char shown[32];
    if (bytes >= kMegabyte) {
        std::snprintf(shown, sizeof shown, "%.1fM", static_cast<double>(bytes) / kMegabyte);
    } else if (bytes >= kKilobyte) {
        std::snprintf(shown, sizeof shown, "%.1fKB", static_cast<double>(bytes) / kKilobyte);
    } else {
        std::snprintf(shown, sizeof shown, "%lldB", static_cast<long long>(bytes));
    }
    return shown;
}

// Divides in double because a float cannot hold large byte counts exactly. 3 MiB of 4 MiB gives
// 75, and a count beyond the total is capped at 100.
float LoadingLayer::downloadPercent(std::int64_t total, std::int64_t received) {
    if (total <= 0 || received <= 0) return 0;
    return std::min(kFull, static_cast<float>(static_cast<double>(received) / static_cast<double>(total) * kFull));
}

bool LoadingLayer::init() {
    if (!BaseLayer::init()) return false;
    setEventName(std::string(kEventChannel), Broadcasts::yes);
    // getTipsContent() below draws from this table before this screen's worker has started, so it
    // is loaded here on its own.
    ItemManager::getInstance()->loadTipsItems();

    auto& background = widget<engine::ImageView>(kBackground);
    // An animation that cannot be created is skipped, and the screen works without it.
    if (auto stars = Utils::createSkeletonAnimation(kShootingStars, kShootingStars, kShootingStarsScale)) {
        const engine::Size size = background.getContentSize();
        stars->setPosition({size.width * 0.5f, size.height * 0.5f});
        stars->setAnimation(0, kLoopAnimation, true);
        background.addChild(stars);
    }
    if (engine::Panel* middle = getMiddlePanel(); middle) {
        if (auto logo = Utils::createSkeletonAnimation(kLogo)) {
            const engine::Size size = middle->getContentSize();
            logo->setPosition({size.width * 0.5f, size.height * kLogoHeight});
            logo->setAnimation(0, kLoopAnimation, true);
            middle->addChild(logo);
        }
    }

    // These pointers are kept for the per-frame updates and own nothing. They must be set before
    // the first call of setBar() or updateLoadBar(), which use them unchecked.
    m_percentText = &widget<engine::TextBMFont>(kPercentText);
    m_pointImage = &widget<engine::ImageView>(kPoint);
    m_bar = &widget<engine::LoadingBar>(kBar);
    m_tipLabel = &widget<engine::Text>(kTipText);
    m_percentText->setString(percentText(0));
    m_pointImage->setVisible(false);

    m_tipText = getTipsContent();
    m_tipLabel->setString(m_tipText);

    if (ChannelManager::getChannelId() != 0) {
        m_bar->setPercent(0);
        m_loadingState = LST_channel_init;
    } else {
        // The developer login has set the server and the token: no channel, no HTTP login.
        setBar(kLoginMark);
        m_loadingState = LST_hot_update;
    }
    widget<engine::Text>(kVersionText).setString(ConfigManager::getInstance()->getVersion());

    HelpshiftUtil::install();
    report("loading_start");
    // Needs the state chosen above: on the channel path it makes the first small step of the bar,
    // and in LST_hot_update it leaves the bar alone.
    updateLoadBar();
    scheduleUpdate(0);
    SoundManager::getInstance()->playSound(kLoginMusic);
    return true;
}

void LoadingLayer::report(std::string_view event) {
    ChannelManager::getInstance()->registerGameEvent(std::string(event));
}

void LoadingLayer::setBar(float percent) {
    m_bar->setPercent(percent);
    m_percentText->setString(percentText(percent));
    updatePointPosition(percent, m_bar->getContentSize());
}

// In this state update() returns at once and the bar stands still. The machine runs again after
// retryGetToken() or an MT_login_http_answered message.
void LoadingLayer::stop() {
    m_loadingState = LST_stopped;
}

void LoadingLayer::update(float /*dt*/) {
    auto channel = ChannelManager::getInstance();
    auto login = LoginProxy::getInstance();
    switch (m_loadingState) {
        case LST_channel_init:
            if (channel->isChannelInit()) {
                report("gettoken");
                // The state changes before doLogin() is called, so a stop() that came from within
                // that call would not be overwritten.
                m_loadingState = LST_channel_login;
                channel->doLogin();
                createLoadDataThread();
                LoadingProxy::getInstance()->startLoadResource();
            }
            break;
        case LST_channel_login:
            if (channel->isChannelLoginSuccess()) {
                report("gettoken_succeeded");
                m_loadingState = LST_verify_token;
            }
            break;
        case LST_verify_token:
            switch (login->m_loginState) {
                case LoginProxy::LS_idle:
                    report("verifytoken");
                    login->loginServer();
                    break;
                case LoginProxy::LS_server_active:
                    // The server's answer is held back until the bar has filled its first stretch.
                    // At 0.3 a frame, 80 takes about 267 frames.
                    if (m_bar->getPercent() >= kLoginMark) {
                        report("verifytoken_succeeded");
                        m_loadingState = LST_hot_update;
                        // LST_login_game later uses the same login state and connects when it
                        // finds LS_idle, so the value of the HTTP login must not be left behind.
                        login->m_loginState = LoginProxy::LS_idle;
                    }
                    break;
                case LoginProxy::LS_login_failed:
                case LoginProxy::LS_maintenance: stop(); break;
                default: break;
            }
            break;
        case LST_hot_update: stepHotUpdate(); break;
        // This step and the next test the same flag. Once the worker is done they pass in two
        // successive frames, each with its own report and its own step of the bar.
        case LST_load_language:
            if (getIsLoadingDataComplete()) {
                report("load_language");
                m_loadingState = LST_load_data;
            }
            break;
        case LST_load_data:
            if (getIsLoadingDataComplete()) {
                report("load_data");
                m_loadingState = LST_load_resource;
            }
            break;
        case LST_load_resource:
            if (LoadingProxy::getInstance()->isLoadComplete()) {
                report("load_resource");
                UIManager::getInstance()->createTopAndBottom();
                m_loadingState = LST_login_game;
            }
            break;
        case LST_login_game:
            if (login->m_loginState == LoginProxy::LS_idle) {
                // The flag tested in the earlier steps is the last thing the worker sets, so this
                // join has next to nothing to wait for. Without a reload after the update the
                // thread was joined before, and the call does nothing.
                deleteLoadDataThread();
                report("login_game");
                login->connectGameServer();
            } else if (login->m_loginState == LoginProxy::LS_role_received) {
                report("login_game_succeeded");
                m_loadingState = LST_loading_end;
                login->m_loginState = LoginProxy::LS_idle;
            }
            break;
        case LST_loading_end: {
            report("loading_end");
            auto hooks = UiHooks::getInstance();
            hooks->newTaskGuide();
            if (!hooks->guideActive() && UIManager::getInstance()->getCurSceneLocal() != DataStruct::SL_castle) {
                SceneTransfer transfer{std::string(Res::path_CastleLayer)};
                transfer.showHud = true;
                EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, transfer);
            }
            break;
        }
        case LST_stopped:
        default: return;
    }
    // The scene switch may have ended this screen's scene; the bar is this screen's own and still here.
    updateLoadBar();
}

// Runs once per frame during LST_hot_update. The first passes wait for the data worker, one pass
// starts the update, and the later ones do nothing until the manager reports DS_done.
// m_updateStarted keeps a manager that is still idle after the start from being started again.
void LoadingLayer::stepHotUpdate() {
    auto download = DownloadManager::getInstance();
    const int state = download->getState();
    if (state == DownloadManager::DS_idle && !m_updateStarted) {
        // Without a channel the data and the sheets start here, beside the update.
        if (!m_dataThread.joinable() && !getIsLoadingDataComplete()) {
            // No joinable thread and no finished flag together mean that nothing was started yet.
            // On the channel path LST_channel_init has already started both, so this is passed
            // over.
            createLoadDataThread();
            LoadingProxy::getInstance()->startLoadResource();
        }
        // The update may unpack over the files that the data thread reads: it waits until the thread is done.
        if (!getIsLoadingDataComplete()) return;
        // The flag stays true after the join. If the update brings nothing new, the two data steps
        // that follow pass without another load.
        deleteLoadDataThread();
        report("download_start");
        m_updateStarted = true;
        m_versionBeforeUpdate = ConfigManager::getInstance()->getVersion();
        const std::optional<DownloadJson> pending = DownloadJson::load();
        const bool resumed = download->recoveryDownload();
        // A resumed download, or a stored record that names files, counts as a possible install.
        // The data is then read again even if the version text ends up the same as before.
        m_updateMayInstall = resumed || (pending && !pending->names.empty());
        if (!resumed) download->checkVersion();
        return;
    }
    if (state != DownloadManager::DS_done) return;
    report("download_end");
    // A version planned in this run was downloaded and installed before the state became done.
    if (m_updateMayInstall || ConfigManager::getInstance()->getVersion() != m_versionBeforeUpdate) {
        reloadAfterUpdate();
    }
    m_loadingState = LST_load_language;
    // The download progress wrote byte counts over the tip, so the tip is put back.
    m_tipLabel->setString(m_tipText);
}

void LoadingLayer::reloadAfterUpdate() {
    m_reloadedAfterUpdate = true;
    // The update folder now shadows packaged files that were found, and read, before.
    engine::FileUtils::shared().purgeCachedEntries();
    engine::LayoutLoader::shared().purge();
    auto& frames = engine::SpriteFrameCache::shared();
    // The old frames are dropped before startLoadResource() runs below, so that frames cut from
    // the replaced files do not stay in the cache.
    for (const std::string_view sheet : LoadingProxy::kPreloadSheets) frames.removeSpriteFramesFromFile(sheet);
    // Starting the worker also clears the finished flag. That is what makes LST_load_language, the
    // next state, wait for the new data instead of passing on the result of the first load.
    createLoadDataThread();
    LoadingProxy::getInstance()->startLoadResource();
    SoundManager::getInstance()->reloadData();
}

// Below 80 the bar creeps by a fixed amount per frame; from there it follows the state's number.
// LST_load_language (4) gives 80 + 4 * 2.5 = 90 and LST_loading_end (8) gives 100. During the hot
// update the bar belongs to the download's progress, so it is not touched here.
void LoadingLayer::updateLoadBar() {
    if (m_loadingState == LST_hot_update || m_loadingState == LST_stopped) return;
    const float percent = m_bar->getPercent();
    const float next = percent < kLoginMark ? std::min(kLoginMark, percent + kBarPerFrame)
                                            : kLoginMark + static_cast<float>(m_loadingState) * kPercentPerStep;
    if (next != percent) setBar(next);
}

void LoadingLayer::updatePointPosition(float percent, engine::Size barSize) {
    if (percent >= kFull) {
        m_pointImage->setVisible(false);
        return;
    }
    // The dip grows up to the middle and shrinks after it. At 30 percent of a bar 400 wide and 20
    // high, x is 120 and y is 10 - 15 = -5; at 80 percent the dip is 20, so y is 0.
    const float dip = percent <= kHalfway ? percent : kFull - percent;
    m_pointImage->setPosition({percent / kFull * barSize.width, barSize.height * 0.5f - dip * 0.5f});
}

void LoadingLayer::handleEvent(BaseMessage& message) {
    auto* layerMessage = message.as<LayerMessage>();
    if (!layerMessage) return;
    switch (layerMessage->type) {
        case LayerMessage::MT_channel_error: {
            int code = 0;
            // A payload that does not hold the expected values is ignored, and the state stays as
            // it was.
            if (!Param::read(layerMessage->param.get(), code)) return;
            const auto exitGame = [] { LoginProxy::getInstance()->exitGame(); };
            // Captures nothing, so the dialogs can call it even when this screen is gone.
            if (code == kChannelInitFailed) {
                stop();
                Utils::createAlertDialog(text(kLoginTitle), text(kInitFailed), DataStruct::AlertData::AT_exit, exitGame,
                                         {}, false, false, {}, true, false, false);
            } else if (code == kChannelLoginFailed) {
                stop();
                // Unlike a failed channel start, which offers only the exit, a failed login can be
                // tried again. The dialog may outlive the screen, so it holds a weak reference and
                // the retry does nothing once the screen is destroyed.
                Utils::createAlertDialog(
                    text(kLoginTitle), text(kLoginFailed), DataStruct::AlertData::AT_retry_exit,
                    [self = engine::WeakRef<LoadingLayer>(this)] {
                        if (self) self->retryGetToken();
                    },
                    exitGame, false, false, {}, true, false, false);
            }
            break;
        }
        case LayerMessage::MT_download_progress: {
            // A run of many files can pass 2 GiB, so the counts come in 64 bits.
            std::int64_t total = 0;
            std::int64_t received = 0;
            if (!Param::read(layerMessage->param.get(), total, received)) return;
            const float percent = downloadPercent(total, received);
            // Written without setBar(), so the point is not moved. The bar shows the download's
            // own 0 to 100 here and may jump back when the steps take over again.
            m_bar->setPercent(percent);
            m_percentText->setString(percentText(percent));
            m_tipLabel->setString(formatBytes(received) + "/" + formatBytes(total));
            break;
        }
        case LayerMessage::MT_login_http_answered:
            // A failed login or a maintenance answer has stopped the machine; a new answer sends
            // it back to look at the login state again. In any other state the message changes
            // nothing.
            if (m_loadingState == LST_stopped) m_loadingState = LST_verify_token;
            break;
        default: break;
    }
}

// Only the login is repeated. The worker and the sheets were started when the channel became
// ready, so they are not started a second time, and the bar goes on from where it stood.
void LoadingLayer::retryGetToken() {
    m_loadingState = LST_channel_login;
    ChannelManager::getInstance()->doLogin();
}

void LoadingLayer::createLoadDataThread() {
    setIsLoadingDataComplete(false);
    // Assigning to a std::thread that is still joinable would terminate the program, so the old
    // one is joined first.
    deleteLoadDataThread();
    m_dataThread = std::thread([this] { loadDataAsynchronous(); });
}

// Blocks the caller until the worker ends. The check allows calls before any thread was made and
// repeated calls after a join.
void LoadingLayer::deleteLoadDataThread() {
    if (m_dataThread.joinable()) m_dataThread.join();
}

// Runs on the worker thread. The flag is set last, so the UI thread sees it only after all four
// loads are finished.
void LoadingLayer::loadDataAsynchronous() {
    LocalizationManager::getInstance()->reloadLanguage();
    ItemManager::getInstance()->loadData();
    BlackWordManager::getInstance()->reloadBlackWord();
    TranslationManager::getInstance()->loadTranslation();
    setIsLoadingDataComplete(true);
}

void LoadingLayer::setIsLoadingDataComplete(bool complete) {
    // The lock does more than protect the bool: a reader that sees true under the same mutex also
    // sees everything the worker wrote before setting it.
    const std::scoped_lock lock(m_dataMutex);
    m_isLoadingDataComplete = complete;
}

bool LoadingLayer::getIsLoadingDataComplete() {
    const std::scoped_lock lock(m_dataMutex);
    return m_isLoadingDataComplete;
}

std::string LoadingLayer::getTipsContent() {
    const ItemManager::IdTable& tips = ItemManager::getInstance()->getTableWithId(Item::IT_tips);
    if (tips.empty()) return {};
    // The index runs from 0 to size - 1, for example 0 to 4 for five tips. An empty table would
    // make the upper end -1, hence the return above.
    const int index = engine::random::between(0, static_cast<int>(tips.size()) - 1);
    auto row = tips.begin();
    std::advance(row, index);
    return static_cast<const TipsItem*>(row->second)->m_name;
}
