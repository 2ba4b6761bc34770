/*
 * Keeps one armed or visible tip as plain fields and lets the frame update move it along. A touch
 * or SetCustomStr() first resets everything through removeTips(), then stores the place and either
 * a goods id or texts and sets m_isPending. Once the delay has passed, update() asks the UI
 * manager for the bubble. From then on a goods tip waits for the finger, while a custom tip counts
 * down its lifetime.
 */
#include "core/popup/TipsManager.h"

#include "core/UIManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Widget.h"

namespace {

// Where a node sits in the window, and half its scaled height: the gap between that point and the bubble.
engine::Vec2 worldPositionOf(const engine::Node& node) {
    // A node's position is relative to its parent, so the parent has to convert it; without a
    // parent it is used as it stands.
    const engine::Node* parent = node.getParent();
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

float halfHeightOf(const engine::Node& node) {
    // A node 80 high at a scale of 0.5 gives 20.
    return node.getContentSize().height * node.getScaleY() * 0.5f;
}

}  // namespace

TipsManager::TipsManager() : m_ticker(engine::Node::create()) {
    engine::Scheduler::current().scheduleUpdate(m_ticker.get(), 0, [this](float dt) { update(dt); });
}

// The scheduler holds the ticker weakly, so the update ends with it.
TipsManager::~TipsManager() = default;

void TipsManager::onTouched(engine::Widget* sender, engine::TouchEventType type) {
    if (!sender) return;
    switch (type) {
        case engine::TouchEventType::began:
            // Must come before the fields are stored, as it zeroes the goods id and the press
            // time.
            removeTips();
            m_isPending = true;
            m_position = worldPositionOf(*sender);
            // A tag of zero or less is armed as well, but update() shows no goods tip for it.
            m_goodsId = sender->getTag();
            m_offset = halfHeightOf(*sender);
            break;
        case engine::TouchEventType::moved:
            // Measures the straight distance from the first touch, not the path travelled: 5
            // across and 12 up is exactly 13 and already removes the tip.
            if ((sender->getTouchMovePosition() - sender->getTouchBeganPosition()).length() >= kSlideDistance) {
                removeTips();
            }
            break;
        case engine::TouchEventType::ended: removeTips(); break;
        case engine::TouchEventType::cancelled: break;
    }
}

void TipsManager::SetCustomStr(const std::string& title, const std::string& content, engine::Node* node,
                               float lifeTime) {
    // Also clears the goods id of an earlier touch, so update() does not show a goods bubble along
    // with this text.
    removeTips();
    m_title = title;
    m_content = content;
    m_lifeTime = lifeTime;
    m_isPending = true;
    if (node) {
        m_position = worldPositionOf(*node);
        m_offset = halfHeightOf(*node);
    } else {
        const engine::Director& director = engine::Director::get();
        const engine::Size visible = director.getVisibleSize();
        m_position = director.getVisibleOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
        m_offset = 0;
    }
}

void TipsManager::removeTips() {
    m_pressTime = 0;
    m_isPending = false;
    UIManager::getInstance()->removeTips();
    m_goodsId = 0;
    m_title.clear();
    m_content.clear();
    m_lifeTime = 0;
}

void TipsManager::update(float dt) {
    if (m_isPending) {
        m_pressTime += dt;
        // With frames of 0.1 seconds the sum goes 0.1, 0.2, 0.3, and the tip shows in the third
        // frame.
        if (m_pressTime < kPressDelay) return;
        m_isPending = false;
        const auto ui = UIManager::getInstance();
        if (m_goodsId > 0) ui->addTips(m_position, m_goodsId, m_offset);
        if (!m_content.empty()) ui->addTips(m_position, m_title, m_content, m_offset);
        // The lifetime starts to count in the next frame, not in the one that shows the bubble.
        return;
    }
    // A goods tip leaves m_content empty, so it has no time limit here and stays until
    // removeTips() is called.
    if (m_content.empty()) return;
    // A custom tip is up: it stays for its lifetime, and one given none goes in the next frame.
    if (m_lifeTime > 0) m_lifeTime -= dt;
    if (m_lifeTime <= 0) removeTips();
}
