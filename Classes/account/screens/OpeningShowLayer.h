// The opening show: up to three full-screen intro animations, one after the other, once per role on this device.
// A tap skips the one that plays (it counts as seen). After the last it hands over to the newbie guide or to the
// home base. It has no layout: the screen is the window, with a transparent layer that catches the taps.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/ResourceNames.h"
#include "core/BaseLayer.h"

namespace engine {
class Panel;
class SkeletonAnimation;
}  // namespace engine

// Forgets the seen flags when the stored role is not the current one, and stores the current one.
void checkPlayerUser();

class OpeningShowLayer : public BaseLayer {
public:
    static constexpr int kShowCount = 3;
    static constexpr std::array<std::string_view, kShowCount> kShows = {"Xuanchuan_01", "Xuanchuan_02", "Xuanchuan_03"};
    static constexpr std::string_view kShowAnimation = "idle";
    // The stored settings: whose flags they are, and one flag a show.
    static constexpr std::string_view kUserKey = "openingUser";
    static constexpr const char* kShownKeyFormat = "OpeningShow_%d";
    static constexpr std::string_view kTouchLayerName = "panel_touch";

    static constexpr std::string_view getKey() { return Res::path_openingShowLayer; }
    static std::string shownKey(int index);

    // `index` becomes the first show not seen (kShowCount when all are); true when all are seen.
    static bool getPlayedALLOpeningShow(int& index);
    static bool hasPlayedAllOpeningShow();

    ~OpeningShowLayer() override;
    bool init() override;
    // Starts the show of the current index; false when none is left.
    bool playOpeningShow();
    // Takes the show off and marks it seen.
    void endOpeningShow();
    // The next show, or away from the screen.
    void readyForNext();
    void clickToPassHandler();

    int getShowIndex() const { return m_showIndex; }
    bool isPlaying() const { return m_isPlaying; }

protected:
    template <typename>
    friend class engine::Ref;
    OpeningShowLayer() : BaseLayer(std::string(getKey())) {}

private:
    void onShowCompleted();

    int m_showIndex = 0;
    bool m_isPlaying = false;
    engine::SkeletonAnimation* m_showAnimation = nullptr;
    engine::Panel* m_touchLayout = nullptr;
};
