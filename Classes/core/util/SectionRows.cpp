/*
 * Adds and clears a section's rows by consecutive tags; a gap would leave the later rows behind on
 * clearing.
 */
#include "core/util/SectionRows.h"

#include "engine/ui/Widget.h"

namespace Utils {

void clearSectionRows(engine::Widget& section, int firstTag) {
    for (int tag = firstTag; section.getChildByTag(tag); ++tag) section.removeChildByTag(tag);
}

// The row's position is left to the caller, who can work it out from rowsHeight.
engine::Widget& addSectionRow(engine::Widget& section, const engine::Widget& rowTemplate, int& nextTag,
                              float& rowsHeight) {
    engine::Ref<engine::Widget> copy = rowTemplate.clone();
    copy->setVisible(true);
    copy->setAnchorPoint({0, 0});
    copy->setTag(nextTag++);
    rowsHeight += copy->getContentSize().height;
    section.addChild(copy);
    return *copy;
}

}  // namespace Utils
