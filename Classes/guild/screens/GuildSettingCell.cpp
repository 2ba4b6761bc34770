/*
 * Takes one row from touch to layout. A tap on the header only reports the row's type through the
 * click callback; whoever set it decides which rows fold or unfold. Unfolding goes through the
 * virtual `updDetailInset`, so a subclass can build and fill its controls before the row is
 * measured. The row changes its own size but does not refresh the list, which is left to the
 * caller.
 */
#include "guild/screens/GuildSettingCell.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kFoldedArrow = 0.0f;
constexpr float kUnfoldedArrow = 90.0f;

}  // namespace

engine::Ref<GuildSettingCell> GuildSettingCell::create(const GuildSettingType& type, engine::Widget* layout) {
    return createCell<GuildSettingCell>(type, layout);
}

GuildSettingCell::~GuildSettingCell() {
    // The header outlives the row in the list; it must not call back into it.
    if (m_show) m_show->addTouchEventListener(nullptr);
}

engine::Widget* GuildSettingCell::findIn(engine::Widget* parent, std::string_view name) {
    return dynamic_cast<engine::Widget*>(parent->findDescendant(name));
}

void GuildSettingCell::warnMissing(std::string_view name) const {
    engine::logWarning("guild setting row ", static_cast<int>(m_type), " has no widget ", name);
}

bool GuildSettingCell::init(const GuildSettingType& type, engine::Widget* layout) {
    if (!layout) return false;
    m_root = layout;
    m_type = type;
    m_clickCallback = nullptr;
    m_detailBuilt = false;
    // All three are looked up before the test, so that each missing widget gets its own warning.
    m_back = require<engine::Widget>(layout, "img_back");
    m_show = require<engine::Widget>(layout, "panel_show");
    m_hide = require<engine::Widget>(layout, "panel_hide");
    if (!m_back || !m_show || !m_hide) return false;
    // The detail rests on the row's bottom edge; when the height changes, only the header and the
    // background have to move.
    m_hide->setAnchorPoint({0, 0});
    m_hide->setPosition({0, 0});
    m_show->setTouchEnabled(true);
    m_show->addTouchEventListener(
        [this](engine::Widget* sender, engine::TouchEventType event) { onTouchCellHandler(sender, event); });
    // `fold` returns at once on a folded row, so the state starts as unfolded to make this first
    // call set the arrow, the panel and the size.
    m_unfolded = true;
    fold();
    return true;
}

void GuildSettingCell::initInset() {}

void GuildSettingCell::onTouchCellHandler(engine::Widget* sender, engine::TouchEventType type) {
    switch (type) {
        case engine::TouchEventType::began: m_pressed = true; break;
        case engine::TouchEventType::moved:
            // Measured from where the touch began. Once the slop is reached the press stays void
            // until the next `began`, even if the finger comes back.
            if (sender->getTouchBeganPosition().distance(sender->getTouchMovePosition()) >= kTouchSlop)
                m_pressed = false;
            break;
        case engine::TouchEventType::ended:
            if (m_pressed) {
                SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
                // The callback may fold or unfold this row; nothing of it is read afterwards but the flag.
                if (m_clickCallback) m_clickCallback(m_type);
            }
            m_pressed = false;
            break;
        case engine::TouchEventType::cancelled: m_pressed = false; break;
    }
}

void GuildSettingCell::layOut(float height, float bottomMargin) {
    const engine::Size row{m_show->getContentSize().width, height};
    m_root->setContentSize(row);
    m_root->setLayoutMargin({0, 0, 0, bottomMargin});
    m_show->setPosition({0, height});
    m_back->setContentSize(row);
    m_back->setPosition({row.width / 2, height});
}

void GuildSettingCell::fold() {
    if (!m_unfolded) return;
    m_unfolded = false;
    if (auto* arrow = findIn(m_show, "img_arrow")) arrow->setRotation(kFoldedArrow);
    m_hide->setVisible(false);
    layOut(m_show->getContentSize().height, 0);
}

void GuildSettingCell::unfold() {
    if (m_unfolded) return;
    m_unfolded = true;
    if (auto* arrow = findIn(m_show, "img_arrow")) arrow->setRotation(kUnfoldedArrow);
    m_hide->setVisible(true);
    // Must come before the height is read, so that a panel resized while it is built or filled
    // still fits. A header of 80 and a detail of 200 make a row of 280, with the header placed at
    // 280.
    updDetailInset();
    const float detail = m_hide->getContentSize().height;
    layOut(m_show->getContentSize().height + detail, detail);
}

// Overrides call this first, so that their controls exist before they write values into them.
void GuildSettingCell::updDetailInset() {
    if (m_detailBuilt) return;
    initInset();
    m_detailBuilt = true;
}
