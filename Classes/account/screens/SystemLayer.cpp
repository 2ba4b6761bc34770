/*
 * Runs the system menu: init() gives each entry's button its index as a tag, and onClick() turns
 * that tag into a popup, a help page or the social page. The index into kEntryPanels and the value
 * in Entry must therefore agree; "panel_guide" at index 2, for instance, is E_guide. The popups
 * are opened by the key of their layer, so no layer object is created here. Apart from the clock,
 * which follows the server time, the menu keeps no state.
 */
#include "account/screens/SystemLayer.h"

#include "account/screens/SystemAccountLayer.h"
#include "account/screens/SystemSettingLayer.h"
#include "account/state/HelpshiftUtil.h"
#include "config/Localization.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIManager.h"
#include "core/message/LayerPush.h"
#include "core/util/Popups.h"
#include "core/util/TimeFormat.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

#ifndef VAXEL_SOCIAL_PAGE_URL
#error "the build sets the social page's address (VAXEL_SOCIAL_PAGE_URL)"
#endif

namespace {

constexpr std::string_view kAccountTitle = "systemaccount.layerTitle";
constexpr std::string_view kSoundTitle = "sound.setting";
// How long the notice of a page that could not be opened stays up.
constexpr float kNoticeSeconds = 2.5f;

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(std::string(key));
}

}  // namespace

std::string_view SystemLayer::socialPageUrl() {
    return VAXEL_SOCIAL_PAGE_URL;
}

// Returns quietly when no page is set or the browser was started; the notice appears only when
// openUrl() reports failure.
void SystemLayer::openSocialPage() {
    const std::string_view page = socialPageUrl();
    if (page.empty() || engine::openUrl(page)) return;
    UIManager::getInstance()->showAutoPopMsg(
        Localization::getInstance()->getLocalization("noBrowser.system", "s", std::string(page)), kNoticeSeconds);
}

bool SystemLayer::init() {
    if (!BaseLayer::init()) return false;
    // A new entry needs its panel name, its Entry value and a case in onClick(), all at the same
    // position.
    for (std::size_t tag = 0; tag < kEntryPanels.size(); ++tag) {
        auto& panel = widget<engine::Panel>(kEntryPanels[tag]);
        auto& button = widget<engine::Button>(&panel, kButton);
        button.setTag(static_cast<int>(tag));
        BaseLayer::onClick(button, [this, tag] { onClick(static_cast<int>(tag)); });
    }
    widget<engine::Text>(kWorldTime);
    update(0);
    scheduleUpdate(0);
    return true;
}

void SystemLayer::update(float /*dt*/) {
    widget<engine::Text>(kWorldTime)
        .setString(Utils::getDate(static_cast<long>(TimerManager::getInstance()->getSeverTime()), true));
}

// The click sounds before the tag is looked at, so it is heard for an entry that does nothing,
// too.
void SystemLayer::onClick(int tag) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    switch (tag) {
        case E_account:
            Utils::createPopup(std::string(SystemAccountLayer::getKey()), text(kAccountTitle), nullptr, true, true,
                               false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                               false, false);
            break;
        case E_language: break;  // one language a build for now: the entry is there, and does nothing
        // The player data is gathered at the click, so the help desk gets the level and spending
        // of that moment.
        case E_guide: HelpshiftUtil::showFAQs(HelpshiftUtil::playerOptions()); break;
        case E_contact: HelpshiftUtil::showConversation(HelpshiftUtil::playerOptions()); break;
        case E_social: openSocialPage(); break;
        case E_sound:
            Utils::createPopup(std::string(SystemSettingLayer::getKey()), text(kSoundTitle), nullptr, false, true,
                               false, LayerPush::kDefaultBannerType, LayerPush::M_popup, LayerPush::kDefaultZOrder,
                               false, false);
            break;
        default: break;
    }
}
