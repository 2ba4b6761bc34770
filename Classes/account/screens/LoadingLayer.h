// The loading screen: the first screen of a normal start and the one every logout returns to. A per-frame state
// machine drives the way into the game: the channel login and its token, the HTTP login, the hot update, a data
// thread that fills the text table, the configuration store, the blocked-word filter and the translation caches,
// the preloading of the sprite sheets, the main HUD, the game-server connection and the role request, the newbie
// guide's check and the switch to the home base. Each step reports a funnel event to the channel.
//
// The data thread may start before the hot update (with a channel id it starts at once); it is always joined
// before the update may install anything, and when the update did install files, the resolved paths, the
// preloaded sheets, the data and the sound table are all read again before the game uses them.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/ResourceNames.h"
#include "core/BaseLayer.h"

namespace engine {
class ImageView;
class LoadingBar;
class Text;
class TextBMFont;
}  // namespace engine

class LoadingLayer : public BaseLayer {
public:
    enum LoadingStep : int {
        LST_channel_init = 0,
        LST_channel_login = 1,
        LST_verify_token = 2,
        LST_hot_update = 3,
        LST_load_language = 4,
        LST_load_data = 5,
        LST_load_resource = 6,
        LST_login_game = 7,
        LST_loading_end = 8,
        LST_stopped = 9,
    };

    // The bar: where the first stretch stops (and the login waits), its pace per frame, and the share of a step.
    static constexpr float kLoginMark = 80;
    static constexpr float kBarPerFrame = 0.3f;
    static constexpr float kPercentPerStep = 2.5f;
    static constexpr float kFull = 100;
    // The channel's own errors that stop the screen.
    static constexpr int kChannelInitFailed = 1;
    static constexpr int kChannelLoginFailed = 2;

    static constexpr std::string_view kEventChannel = "LoadingLayer";
    static constexpr std::string_view kBackground = "img_background";
    static constexpr std::string_view kPercentText = "txt_percentage";
    static constexpr std::string_view kPoint = "img_point";
    static constexpr std::string_view kTipText = "txt_loading";
    static constexpr std::string_view kBar = "bar_loading";
    static constexpr std::string_view kVersionText = "word_version";
    static constexpr std::string_view kLoginMusic = "Mus_login";

    static constexpr std::string_view getKey() { return Res::path_Loading; }

    // A byte count as the progress shows it: "1.5M", "2.0KB" or "1000B".
    static std::string formatBytes(std::int64_t bytes);
    // The percent of a download; 0 when nothing is known of its size.
    static float downloadPercent(std::int64_t total, std::int64_t received);

    ~LoadingLayer() override;
    bool init() override;
    void update(float dt) override;
    void handleEvent(BaseMessage& message) override;

    void retryGetToken();
    void updateLoadBar();
    // Moves the point along the bar (it dips by up to 25 at the middle); hidden at 100 or more.
    void updatePointPosition(float percent, engine::Size barSize);
    void createLoadDataThread();
    void deleteLoadDataThread();
    void setIsLoadingDataComplete(bool complete);
    bool getIsLoadingDataComplete();
    // A tip drawn at random from the tips table, shown as stored; empty when the table has none.
    std::string getTipsContent();

    int getLoadingState() const { return m_loadingState; }
    const std::string& getTipText() const { return m_tipText; }
    // Whether the hot update of this screen installed files, so that everything was read again.
    bool hasReloadedAfterUpdate() const { return m_reloadedAfterUpdate; }

protected:
    template <typename>
    friend class engine::Ref;
    // Resets the game state and reads the texts of the stored language.
    LoadingLayer();

private:
    // The loading screens alive, on the UI thread.
    static std::vector<LoadingLayer*>& liveScreens();
    void loadDataAsynchronous();
    void report(std::string_view event);
    void stepHotUpdate();
    // After an update that installed files: every path, sheet, table and text read afresh.
    void reloadAfterUpdate();
    void setBar(float percent);
    void stop();

    int m_loadingState = LST_channel_init;
    engine::TextBMFont* m_percentText = nullptr;
    engine::ImageView* m_pointImage = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::Text* m_tipLabel = nullptr;
    std::thread m_dataThread;
    bool m_isLoadingDataComplete = false;
    std::mutex m_dataMutex;
    std::string m_tipText;

    // The hot update of step 3: started once the data thread is joined, and whether it may install files.
    bool m_updateStarted = false;
    bool m_updateMayInstall = false;
    std::string m_versionBeforeUpdate;
    bool m_reloadedAfterUpdate = false;
};
