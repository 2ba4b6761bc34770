/*
 * Sets up the settings rows and runs the two flows that change them. A touch comes up from a row
 * through its click callback, and the handler folds or unfolds the rows and refreshes the list. A
 * change from the server comes through the callback registered with `GuildProxy` and refills the
 * row if it is unfolded. The list holds the layouts and `m_cells` the rows that wrap them.
 */
#include "guild/screens/GuildSettingLayer.h"

#include "config/Localization.h"
#include "core/UIManager.h"
#include "engine/ui/ListView.h"
#include "guild/screens/GuildSettingCellApproval.h"
#include "guild/screens/GuildSettingCellShortName.h"
#include "guild/state/GuildProxy.h"

namespace {

constexpr float kMessageSeconds = 1.0f;

// The item of the list with that tag, or null.
engine::Widget* itemWithTag(const engine::ListView& list, int tag) {
    for (const auto& item : list.getItems()) {
        if (item->getTag() == tag) return item.get();
    }
    return nullptr;
}

}  // namespace

const std::string& GuildSettingLayer::getKey() {
    static const std::string key = "csd/GuildSettingLayer.csb";
    return key;
}

GuildSettingLayer::GuildSettingLayer() : BaseLayer(getKey()) {}

GuildSettingLayer::~GuildSettingLayer() {
    // The registered callback captures this screen, so it has to go with it, under the same key it
    // was added with.
    GuildProxy::getInstance()->removeCallBack(this);
}

bool GuildSettingLayer::init() {
    if (!BaseLayer::init()) return false;
    // The rows are built before the callback is registered, so a change finds them in place.
    setUI();
    GuildProxy::getInstance()->addCallBack(
        [this](DataStruct::GuildCallBackType type, void* data) { updateGuildCallBack(type, data); }, this);
    return true;
}

void GuildSettingLayer::setUI() {
    auto& list = widget<engine::ListView>(&widget("panel_top"), "panel_list");
    m_list = &list;
    for (int tag = 0; tag < GST_count; ++tag) {
        const auto type = static_cast<GuildSettingType>(tag);
        // Found by tag, not by position, because removing a row moves the later ones up. A missing
        // layout gives a null cell, which the users of `m_cells` test for.
        engine::Widget* layout = itemWithTag(list, tag);
        switch (type) {
            case GST_short_name: m_cells[type] = GuildSettingCellShortName::create(type, layout); break;
            case GST_approval: m_cells[type] = GuildSettingCellApproval::create(type, layout); break;
            default:
                // Nothing could carry a change of the declaration or the language: their rows go.
                if (layout) list.removeItem(static_cast<std::size_t>(list.getIndex(layout)));
                continue;
        }
        if (m_cells[type])
            m_cells[type]->setClickCallback([this](GuildSettingType touched) { settingCellHandler(touched); });
    }
    list.setScrollBarEnabled(false);
    list.refreshView();
}

void GuildSettingLayer::settingCellHandler(GuildSettingType type) {
    for (const auto& cell : m_cells) {
        if (!cell) continue;
        // With the short name unfolded, a touch on approval folds the first and unfolds the
        // second; another touch on approval takes the other branch and folds it.
        if (cell->getSettingType() == type && !cell->getIsUnfoldState()) {
            cell->unfold();
        } else {
            cell->fold();
        }
    }
    // The rows have changed their heights, so the list must place its items again, once after all
    // of them are done.
    if (m_list) m_list->refreshView();
}

void GuildSettingLayer::updateGuildCallBack(DataStruct::GuildCallBackType type, void* /*data*/) {
    switch (type) {
        case DataStruct::gcb_b_approval:
            // A folded row is skipped: it reads the record when it next unfolds, and filling it
            // now could build its detail early.
            if (auto& cell = m_cells[GST_approval]; cell && cell->getIsUnfoldState()) cell->updDetailInset();
            break;
        case DataStruct::gcb_short_name:
            if (auto& cell = m_cells[GST_short_name]; cell && cell->getIsUnfoldState()) cell->updDetailInset();
            // Shown whether or not the row is unfolded.
            UIManager::getInstance()->showAutoPopMsg(
                Localization::getInstance()->getLocalization("GuildShortNameChanged.Guild"), kMessageSeconds);
            break;
        default: break;
    }
}
