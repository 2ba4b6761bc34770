#include "world/screens/RelicInfoLayer.h"

#include "base/ResourceNames.h"
#include "config/rows/RelicItem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "world/state/RelicProxy.h"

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
}
