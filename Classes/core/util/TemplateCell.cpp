/*
 * Fetches a table cell holding a tagged copy of the row template, building one only when the table
 * has no cell to reuse.
 */
#include "core/util/TemplateCell.h"

namespace Utils {

TemplateCell templateCell(engine::TableView& table, const engine::Widget& rowTemplate, int tag, engine::Vec2 anchor,
                          engine::Vec2 position) {
    TemplateCell made;
    made.cell = table.dequeueCell();
    if (!made.cell) {
        made.cell = engine::TableViewCell::create();
        engine::Ref<engine::Widget> copy = rowTemplate.clone();
        copy->setAnchorPoint(anchor);
        copy->setPosition(position);
        copy->setTag(tag);
        copy->setVisible(true);
        made.cell->addChild(copy);
        made.created = true;
    }
    // Reused cells are searched by this tag too, so a table needs the same tag every time.
    made.row = dynamic_cast<engine::Widget*>(made.cell->getChildByTag(tag));
    return made;
}

}  // namespace Utils
