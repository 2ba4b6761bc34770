// The sound settings: a music switch and a sound-effect switch, kept by the sound manager across restarts.
#pragma once

#include <string_view>

#include "core/BaseLayer.h"

namespace engine {
class CheckBox;
}

class SystemSettingLayer : public BaseLayer {
public:
    static constexpr std::string_view kEffectPanel = "panel_sfx";
    static constexpr std::string_view kMusicPanel = "panel_music";
    static constexpr std::string_view kCheckBox = "approval_state";
    // What switching the music on starts, whatever scene is shown.
    static constexpr std::string_view kHomeMusic = "Mus_home";

    static constexpr std::string_view getKey() { return "csd/SystemSettingLayer.csb"; }

    bool init() override;
    void onSoundSelectedHandler(engine::CheckBox& box);
    void onMusicSelectedHandler(engine::CheckBox& box);

protected:
    template <typename>
    friend class engine::Ref;
    SystemSettingLayer() : BaseLayer(std::string(getKey())) {}
};
