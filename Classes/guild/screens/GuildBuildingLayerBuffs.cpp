// The buff panel of a base building: its name, level and icon, what it gives at that level, and its upgrade and
// repair buttons.
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/GuildBuildItem.h"
#include "config/rows/PropertyItem.h"
#include "config/rows/ResPathItem.h"
#include "core/TimerManager.h"
#include "core/util/FigureText.h"
#include "core/util/ImageLookup.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "guild/screens/GuildBuildingLayer.h"
#include "guild/state/GuildRecords.h"

namespace {

using Placed = DataStruct::GuildBuildWorldInfo;

constexpr float kPanelGap = 20;
// At this level UpdateBuffItemPan hides the upgrade button. checkIfCanUpgrade does not use it and
// goes by whether a next row exists.
constexpr int kTopLevel = 5;

// The buff lists of a row are read in parallel, and a shorter one counts as 0 past its end: with
// three types and two values, the third buff gets the value 0.
int elementOr0(const std::vector<int>& list, std::size_t index) {
    return index < list.size() ? list[index] : 0;
}

// A picture row names its frame with its folder, or by its short name in one of the groups.
void loadPicture(engine::ImageView& image, int pictureId) {
    const auto* picture = ItemManager::getInstance()->getItem<ResPathItem>(Item::IT_respath, pictureId);
    // An id without a row leaves the widget with the picture it already has.
    if (!picture) return;
    const std::string& name = picture->m_Icon;
    const bool isFrame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
    image.loadTexture(isFrame ? name : Utils::getImagePath(name), engine::ImageSource::frame);
}

}  // namespace

// One handler serves both directions: a tap on the panel's title closes the panel, and a tap from
// any other widget opens it with that widget's tag as the table id.
void GuildBuildingLayer::OnBaseItemTouch(engine::Widget& sender, engine::TouchEventType type) {
    if (!m_itemTap.track(sender, type)) return;
    if (&sender == m_buffTitle) {
        ResetBuffPan();
        return;
    }
    m_baseList->setVisible(false);
    m_baseList->setTouchEnabled(false);
    // The list and the panel can have different parents, so the position goes through world space.
    // If the list stands at world (0, 100) and the panel's unscaled parent at (0, 30), the result
    // is (0, 70) and the panel lands at (20, 70).
    engine::Vec2 at = m_baseList->getPosition();
    if (engine::Node* parent = m_baseList->getParent()) at = parent->convertToWorldSpace(at);
    if (engine::Node* panelParent = m_buffPanel->getParent()) at = panelParent->convertToNodeSpace(at);
    m_buffPanel->setPosition({at.x + kPanelGap, at.y});
    m_buffPanel->setVisible(true);
    m_buffPanel->setTouchEnabled(true);
    UpdateBuffItemPan(sender.getTag());
}

// Hiding also moves the panel left by its own width, so a panel 600 wide ends at x -600, and the
// list gets its touches back. OnBaseItemTouch sets the position anew at each opening.
void GuildBuildingLayer::ResetBuffPan() {
    m_baseList->setVisible(true);
    m_baseList->setTouchEnabled(true);
    m_buffPanel->setPosition({-m_buffPanel->getContentSize().width, 0});
    m_buffPanel->setVisible(false);
    m_buffPanel->setTouchEnabled(false);
    m_buffPanel->setSwallowTouches(false);
}

void GuildBuildingLayer::UpdateBuffItemPan(int tableId) {
    const GuildBuildItem* shown = row(tableId);
    if (!shown) return;
    auto texts = Localization::getInstance();
    widget<engine::Text>(m_buffPanel, "text_building_name").setString(texts->getLocalization(shown->m_Name));
    widget<engine::Text>(m_buffPanel, "text_lv").setString(Utils::levelText(shown->m_Level));
    loadPicture(widget<engine::ImageView>(m_buffPanel, "img_icon_building"), shown->m_Pic_id);

    // The panel is reused for every building, so the buffs of the one shown before must go first.
    m_buffList->removeAllItems();
    for (std::size_t i = 0; i < shown->m_bufftype.size(); ++i) {
        const auto* property =
            ItemManager::getInstance()->getItem<PropertyItem>(Item::IT_property, shown->m_bufftype[i]);
        // A type without a property row gets no item, but i still advances, so later buffs keep
        // their own value and value type.
        if (!property) continue;
        m_buffList->pushBackDefaultItem();
        engine::Widget* item = m_buffList->getItem(m_buffList->getItemCount() - 1);
        if (!item) continue;
        loadPicture(widget<engine::ImageView>(item, "Image_bufitem_icon"), property->m_icon);
        widget<engine::Text>(item, "Text_bufitem_name").setString(texts->getLocalization(property->m_Name));
        widget<engine::Text>(item, "Text_bufitem_desc")
            .setString(GuildBuildingRules::buffText(texts->getLocalization(property->m_Des),
                                                    elementOr0(shown->m_valuetype, i), elementOr0(shown->m_value, i)));
    }

    // The entry is found by building type and supplies the live state, while the row supplies
    // texts, level and full hit points.
    const DataStruct::GuildBuild* entry = entryOfType(shown->m_Type);
    auto& upgradePanel = widget(m_buffPanel, "Panel_buf_upgrade");
    auto& repairPanel = widget(m_buffPanel, "Panel_buf_repair");
    auto& upgrade = widget<engine::Button>(m_buffPanel, "btn_buf_upgrade");
    auto& repair = widget<engine::Button>(m_buffPanel, "btn_buf_repair");
    // Both actions start hidden and disabled, so the early returns below, for a building that is
    // not placed or is in another state, leave nothing to press.
    upgradePanel.setVisible(false);
    repairPanel.setVisible(false);
    upgrade.setEnabled(false);
    repair.setEnabled(false);
    upgrade.setTag(tableId);
    repair.setTag(tableId);
    upgrade.addClickEventListener([this](engine::Widget* sender) { onUpgradeClick(*sender); });
    repair.addClickEventListener([this](engine::Widget* sender) { onRepairClick(*sender); });
    if (!entry || entry->m_worldinfos.empty()) return;
    const Placed& placed = entry->m_worldinfos.front();
    // Repair is offered only below full hit points and once the last repair's end has passed: with
    // an end at 1000 the difference is 0 at second 1000 and -1 at 1001, when the button appears.
    const bool damaged = static_cast<int>(placed.m_hp) < shown->m_BuildValue &&
                         static_cast<std::int64_t>(placed.m_repairTimerDsttime) - serverNow() < 0;
    // A building being upgraded can still be repaired, but only one in the S_ok state also gets
    // the upgrade panel.
    if (placed.m_state != Placed::S_levelup && placed.m_state != Placed::S_ok) return;
    if (damaged) {
        repairPanel.setVisible(true);
        repair.setEnabled(m_mayManage);
    }
    if (placed.m_state == Placed::S_ok) {
        upgradePanel.setVisible(true);
        // At the top level the panel stays visible and only its button disappears.
        upgrade.setVisible(shown->m_Level != kTopLevel);
        upgrade.setEnabled(m_mayManage);
    }
}
