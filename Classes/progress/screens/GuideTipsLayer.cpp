/*
 * Fills one of two explanation panels in a popup, chosen by the kind that arrives as the popup's
 * parameter. The kind is read first, then both panels are shown or hidden by it, and only the
 * matching one is filled. The talent panel's buttons hand their tag to gotoClicked, which opens
 * another popup or asks for a scene switch.
 */
#include "progress/screens/GuideTipsLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/Param.h"
#include "core/UIManager.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "core/util/Popups.h"
#include "core/util/RichTextMarkup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace {

// A tip text may hold a backslash and an n where a line breaks.
std::string breakLines(std::string text) {
    // Each pair of characters shrinks to one newline, and the search resumes just behind it. For
    // a, backslash, n, b the match is at 1, the text drops from 4 to 3 characters and the next
    // search starts at 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

std::string text(std::string_view key) {
    return Localization::getInstance()->getLocalization(key);
}

}  // namespace

const std::string& GuideTipsLayer::getKey() {
    static const std::string key(Res::path_GuideTipsLayer);
    return key;
}

GuideTipsLayer::GuideTipsLayer() : BaseLayer(getKey()) {}

bool GuideTipsLayer::init() {
    if (!BaseLayer::init()) return false;
    auto& gather = widget("panel_gatherRes");
    auto& talent = widget("panel_talent");
    Param::read(getParam(), m_kind);
    // A kind that matches neither constant hides both panels, and init still succeeds.
    gather.setVisible(m_kind == kKindRes);
    talent.setVisible(m_kind == kKindTalent);
    if (m_kind == kKindRes) fillGatherPanel();
    if (m_kind == kKindTalent) fillTalentPanel();
    return true;
}

// The text wraps at the panel's width and is centred in it. It is added as a new child without
// removing an earlier one, so a second call on the same panel would stack two texts.
void GuideTipsLayer::addTipText(const std::string& panelName, const std::string& textKey) {
    auto& panel = widget(panelName);
    const engine::Size size = panel.getContentSize();
    engine::Ref<engine::Panel> rich = Utils::createRichTextLayout(size.width, {0.5f, 0.5f}, breakLines(text(textKey)));
    rich->setPosition({size.width / 2, size.height / 2});
    panel.addChild(rich);
}

void GuideTipsLayer::fillGatherPanel() {
    widget<engine::Text>("txt_res").setString(
        Localization::getInstance()->getLocalization("metalwithlv.equip", "%d", 1));
    widget<engine::Text>("txt_trans").setString(text("trasfer.equip"));
    addTipText("panel_tip", "caiji1.GuideUIinfo");
}

void GuideTipsLayer::fillTalentPanel() {
    addTipText("panel_des", "tianfu1.GuideUIinfo");
    const struct {
        const char* panel;
        const char* textKey;
        int tag;
    } rows[] = {{"panel_worm", "tianfu2.GuideUIinfo", GT_world_search},
                {"panel_task", "tianfu3.GuideUIinfo", GT_daily_tasks},
                {"panel_pack", "tianfu4.GuideUIinfo", GT_bag}};
    for (const auto& row : rows) {
        auto& panel = widget(row.panel);
        // The three rows use the same child names, so the lookup has to start from the row's own
        // panel.
        widget<engine::Text>(&panel, "txt_des").setString(text(row.textKey));
        auto& button = widget<engine::Button>(&panel, "btn_goto");
        button.setTag(row.tag);
        // The tag is copied into the handler because the rows array is gone once this method
        // returns.
        onClick(button, [this, tag = row.tag] { gotoClicked(tag); });
    }
}

void GuideTipsLayer::gotoClicked(int tag) {
    switch (tag) {
        case GT_world_search:
            // On the world map the search popup can open directly. From any other scene a switch
            // is broadcast instead, carrying the world search as its second parameter.
            if (UIManager::getInstance()->getCurSceneLocal() == DataStruct::SL_big_map) {
                // Layers are removed before the new popup is created; in the reverse order the
                // removal could take the new popup with it.
                Utils::removeNormalLayer();
                Utils::createPopup(std::string(Res::path_Velmara_Layer), "", nullptr, true, false, false, 1, 1, 0,
                                   false, false);
            } else {
                Utils::broadcastLayerMessage(LayerMessage::MT_switch_scene,
                                             Param::createParam(DataStruct::SL_big_map, DataStruct::FT_world_search));
            }
            break;
        case GT_daily_tasks:
            Utils::removeNormalLayer();
            Utils::createPopup(std::string(Res::path_EveryDayTask), text("everyDayTask.layerTitle"), nullptr, false,
                               true, false, 1, 1, 0, false, false);
            break;
        case GT_bag:
            Utils::removeNormalLayer();
            Utils::createPopup(std::string(Res::path_PackageLayer), text("bag.layerTitle"), Param::createParam(0).get(),
                               false, true, false, 1, 1, 0, false, false);
            break;
        default: break;
    }
}
