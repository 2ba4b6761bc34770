#include "world/screens/RelicInfoLayer.h"

#include "base/ResourceNames.h"
#include "config/rows/RelicItem.h"
#include "core/util/LineGrowth.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/state/RelicProxy.h"

namespace {

// The height the layout is drawn for, and the most a wave's row grows to on a taller frame, in times its drawn
// height.
constexpr float kLayoutHeight = 960;
constexpr float kMostRowGrowth = 1.5f;

}  // namespace

const std::string& RelicInfoLayer::getKey() {
    static const std::string key(Res::path_RelicInfoLayer);
    return key;
}

RelicInfoLayer::RelicInfoLayer() : BaseLayer(getKey()) {}

RelicInfoLayer::~RelicInfoLayer() = default;

bool RelicInfoLayer::init() {
    if (!BaseLayer::init()) return false;
    initUI();
    return true;
}

void RelicInfoLayer::initUI() {
    auto& list = widget<engine::ListView>(kListPanel);
    const engine::Widget& rowTemplate = widget("panel_item");
    int order = 0;
    for (const RelicItem* relic : RelicProxy::getInstance()->getRelicVect()) {
        engine::Ref<engine::Widget> row = rowTemplate.clone();
        row->setVisible(true);
        widget<engine::Text>(row.get(), "waveTxt").setString(std::to_string(relic->m_level));
        widget<engine::Text>(row.get(), "fightTxt").setString(std::to_string(relic->m_powerrequest));
        list.pushBackCustomItem(row.get());
        row->setLocalZOrder(order++);
    }
    fitRows(list, rowTemplate.getContentSize().height);
}

// The waves are the relic table's, so on a frame taller than the layout's their rows never fill the list: there
// each row grows, up to half as tall again, its wave and strength kept in its middle, and what is left goes into
// the gaps between the rows, so that the last wave stands at the list's foot.
void RelicInfoLayer::fitRows(engine::ListView& list, float drawn) {
    const std::size_t rows = list.getItemCount();
    if (getSize().height <= kLayoutHeight || rows < 2) return;
    const float spacing = list.getItemsMargin();
    const float room = list.getContentSize().height;
    const float height = Utils::sharedLineHeight(room, rows, spacing, drawn, kMostRowGrowth);
    for (const auto& row : list.getItems()) Utils::growKeepingMiddle(*row, height - drawn);
    const float count = static_cast<float>(rows);
    const float spare = room - height * count - spacing * (count - 1);
    if (spare > 0) list.setItemsMargin(spacing + spare / (count - 1));
    list.refreshView();
}
