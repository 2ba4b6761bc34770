// The technology tree's arc: its entries turn to their page, and a drag across it turns the arc with the finger
// and settles on the nearest page, while a drag down the page is left to the page's scroll.
#include "core/SoundManager.h"
#include "engine/scene/actions/Properties.h"
#include "engine/ui/ImageView.h"
#include "progress/screens/CScientificLayer.h"

// The loop index serves as the widget-name suffix, the tag and the page handed to onNavClick, so a
// tap on panel_nav_2 turns to page 2; the names in the layout must keep the order of the pages.
void CScientificLayer::bindArc() {
    auto& area = widget("panel_navigation");
    area.setTouchEnabled(true);
    area.setSwallowTouches(true);
    engine::Widget* target = &area;
    area.addTouchEventListener(
        [this, target](engine::Widget*, engine::TouchEventType type) { onTouch(*target, static_cast<int>(type)); });
    for (int i = 0; i < kPages; ++i) {
        auto& entry = widget(m_arc, "panel_nav_" + std::to_string(i));
        entry.setTouchEnabled(true);
        entry.setSwallowTouches(true);
        entry.setTag(i);
        onClick(entry, [this, i] { onNavClick(i); });
    }
}

void CScientificLayer::onNavClick(int page) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    turnToPage(page, 0, -1);
}

void CScientificLayer::onTouch(engine::Widget& area, int type) {
    switch (static_cast<engine::TouchEventType>(type)) {
        case engine::TouchEventType::began: m_drag.began(area.getTouchBeganPosition()); break;
        case engine::TouchEventType::moved: {
            const TreeArc::Drag::Step step = m_drag.moved(area.getTouchMovePosition(), m_page);
            // Taking hold of the arc stops any action still running on it, which could otherwise
            // go on changing the rotation the finger sets below. No page is current during a drag,
            // so the icon goes and every entry shows.
            if (step.move == TreeArc::Drag::Move::startedDrag) {
                m_arc->stopAllActions();
                if (m_pageIcon) m_pageIcon->setOpacity(0);
                for (int i = 0; i < kPages; ++i) widget(m_arc, "panel_nav_" + std::to_string(i)).setOpacity(255);
            } else if (step.move == TreeArc::Drag::Move::becameVertical) {
                // The resting look returns: the icon shows and the current page's own entry hides.
                // With m_page 2, entry 2 gets opacity 0 and the others 255.
                if (m_pageIcon) m_pageIcon->setOpacity(255);
                for (int i = 0; i < kPages; ++i) {
                    widget(m_arc, "panel_nav_" + std::to_string(i)).setOpacity(i == m_page ? 0 : 255);
                }
            }
            // Asked after moved(), so the answer already takes this move into account. The turn
            // starts from the arc's present rotation, so the steps add up.
            if (m_drag.isDragging()) m_arc->setRotation(TreeArc::turned(m_arc->getRotation(), step.turnBy));
            break;
        }
        case engine::TouchEventType::ended:
            if (m_drag.ended()) turnToPage(TreeArc::nearestPage(m_arc->getRotation()), 0, -1);
            break;
        case engine::TouchEventType::cancelled: m_drag.cancelled(); break;
    }
}
