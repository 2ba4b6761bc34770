// The system menu: the account, language, guide, contact, social-page and sound entries, and the world clock.
#pragma once

#include <array>
#include <string_view>

#include "core/BaseLayer.h"

class SystemLayer : public BaseLayer {
public:
    // The entries, by the tag of their button.
    enum Entry : int { E_account = 0, E_language = 1, E_guide = 2, E_contact = 3, E_social = 4, E_sound = 5 };
    // The panels of the entries, in tag order; each holds a button kButton.
    static constexpr std::array<std::string_view, 6> kEntryPanels = {
        "panel_account", "panel_language", "panel_guide", "panel_contact", "panel_facebook", "panel_sound_setting"};
    static constexpr std::string_view kButton = "btn_button";
    static constexpr std::string_view kWorldTime = "word_worldtime";

    static constexpr std::string_view getKey() { return "csd/SystemLayer.csb"; }
    // The game's social page, a setting of the build.
    static std::string_view socialPageUrl();
    // Hands the social page to the browser; when none can be started, a notice tells the player the page's
    // address instead.
    static void openSocialPage();

    bool init() override;
    // The world clock, every frame.
    void update(float dt) override;
    void onClick(int tag);

protected:
    template <typename>
    friend class engine::Ref;
    SystemLayer() : BaseLayer(std::string(getKey())) {}
};
