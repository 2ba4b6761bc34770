/*
 * Keeps one count in step across a slider, a number box and two buttons. Each input works out a
 * wanted count and hands it to changeTreatNumWithDelegate, which asks the owner only when the
 * count rises; setTreatNum then clamps it to what is available and writes it back to the box and
 * the slider. A refusal writes the old count back, so the widgets do not keep a number that was
 * turned down. The owner has to be set before any input, since without one the count falls back to
 * 0.
 */
#include "home/screens/TreatListCell.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/rows/SoldierItem.h"
#include "core/SoundManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/WidgetConvert.h"
#include "core/widget/ClippedNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace {

enum ButtonTag : int { BT_plus = 0, BT_minus = 1 };

constexpr const char* kHeadMask = "frame/frame_train_cover.png";
// The head pictures are drawn for a panel this wide.
constexpr float kHeadWidth = 120.0f;

// A null parent gives null, so look-ups can be nested without tests between them; a node of
// another type gives null too.
template <typename T>
T* child(engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<T*>(parent->findDescendant(name)) : nullptr;
}

}  // namespace

engine::Ref<TreatListCell> TreatListCell::create(engine::Widget* row, const DataStruct::PairData& pair) {
    if (!row) return {};
    engine::Ref<TreatListCell> cell = engine::make<TreatListCell>();
    if (!cell || !cell->init(row, pair)) return {};
    return cell;
}

bool TreatListCell::init(engine::Widget* row, const DataStruct::PairData& pair) {
    m_row = row;
    m_pair = pair;
    m_soldier = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, pair.m_first);
    auto* bar = child<engine::Widget>(row, "panel_bar");
    auto* field = child<engine::TextField>(bar, "txtField_curNum");
    auto* background = child<engine::ImageView>(bar, "img_wordback");
    if (field && background) {
        // The edit box takes the place of the layout's text field, which is then hidden.
        m_edit = Utils::convertToEditBox(field, background);
        if (m_edit) {
            if (!m_edit->getParent() && field->getParent()) field->getParent()->addChild(m_edit);
            field->setVisible(false);
            m_edit->setInputMode(engine::EditBox::InputMode::digits);
            m_edit->setDelegate(this);
        }
    }
    setSoliderInfo();
    if (auto* minus = child<engine::Button>(row, "btn_min")) {
        minus->setTag(BT_minus);
        minus->addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });
    }
    if (auto* plus = child<engine::Button>(row, "btn_plus")) {
        plus->setTag(BT_plus);
        plus->addClickEventListener([this](engine::Widget* sender) { btnClickedHandler(sender); });
    }
    m_slider = child<engine::Slider>(row, "slider_num");
    if (m_slider) {
        m_slider->setMaxPercent(kSliderMax);
        m_slider->addEventListener(
            [this](engine::Slider* slider, engine::Slider::Event event) { sliderEventHandler(slider, event); });
    }
    // Forced, because m_count is already 0 and an unforced call would return before it wrote the
    // box and the slider.
    setTreatNum(0, true);
    return true;
}

// Swaps the data only; the picture, name and total follow with setSoliderInfo, the count with
// setTreatNum.
void TreatListCell::setPair(const DataStruct::PairData& pair) {
    m_pair = pair;
    m_soldier = ItemManager::getInstance()->getItem<SoldierItem>(Item::IT_soldier, pair.m_first);
}

void TreatListCell::setSoliderInfo() {
    if (!m_soldier) return;
    if (auto* icon = child<engine::Widget>(m_row, "panel_icon")) {
        icon->removeAllChildren();
        // The picture rows name the head with its folder; the group search only finds bare names.
        const std::string name = m_soldier->getHeadIcon();
        const bool packed = engine::SpriteFrameCache::shared().getSpriteFrameByName(name) != nullptr;
        if (auto head = ClippedNode::createWithFile(packed ? name : Utils::getImagePath(name), kHeadMask)) {
            const engine::Size size = icon->getContentSize();
            head->setPosition({size.width * 0.5f, size.height * 0.5f});
            // Fits the picture to the panel's width: a panel 60 wide gives a scale of 0.5.
            head->setScale(size.width / kHeadWidth);
            icon->addChild(head);
        }
    }
    if (auto* level = child<engine::ImageView>(m_row, "anime_army_lv")) {
        level->loadTexture("img_levels_" + std::to_string(m_soldier->m_Level) + ".png", engine::ImageSource::frame);
    }
    if (auto* name = child<engine::Text>(m_row, "word_army_name")) {
        name->setString(Localization::getInstance()->getLocalization(m_soldier->m_SoldierName));
    }
    if (auto* all = child<engine::Text>(child<engine::Widget>(m_row, "panel_bar"), "txt_allNum")) {
        all->setString(std::to_string(getAvailable()));
    }
}

// With force the widgets are written even if the count is the same. A count of 50 with 30
// available becomes 30 and puts the slider at 1000; 3 out of 7 puts it at 3 * 1000 / 7 = 428.
void TreatListCell::setTreatNum(unsigned count, bool force) {
    if (count == m_count && !force) return;
    m_count = std::min(count, getAvailable());
    const std::string shown = std::to_string(m_count);
    if (m_edit && m_edit->getText() != shown) m_edit->setText(shown);
    if (m_slider) {
        const unsigned available = getAvailable();
        const auto percent =
            available == 0 ? 0 : static_cast<int>(static_cast<std::uint64_t>(m_count) * kSliderMax / available);
        m_slider->setPercent(percent);
    }
}

void TreatListCell::changeTreatNumWithDelegate(unsigned count) {
    if (!m_owner) return setTreatNum(0, true);
    // Lowering the count needs no consent; the owner only hears of it afterwards.
    if (count <= m_count) {
        setTreatNum(count, false);
        m_owner->NumChanged();
        return;
    }
    if (m_owner->trySetCnt(m_count, count)) {
        setTreatNum(count, false);
        m_owner->NumChanged();
    } else {
        // Forced though the count is unchanged, to pull the slider and the typed text back to it.
        setTreatNum(m_count, true);
    }
}

void TreatListCell::btnClickedHandler(engine::Widget* sender) {
    SoundManager::getInstance()->playEffect(SoundManager::kClickSound);
    if (!sender) return;
    if (sender->getTag() == BT_plus) {
        if (m_count + 1 <= getAvailable()) changeTreatNumWithDelegate(m_count + 1);
    } else if (m_count != 0) {
        // m_count is unsigned; the test for 0 above keeps this from wrapping round to a huge
        // count.
        changeTreatNumWithDelegate(m_count - 1);
    }
}

void TreatListCell::sliderEventHandler(engine::Slider* slider, engine::Slider::Event event) {
    if (!slider) return;
    // Rounds down: with 7 available, 500 on the slider gives 3, and only the full 1000 gives 7.
    const auto count = static_cast<unsigned>(static_cast<std::uint64_t>(slider->getPercent()) * getAvailable() /
                                             static_cast<std::uint64_t>(kSliderMax));
    // A thumb let go between two counts is snapped to the place of the current one; the unforced
    // call inside changeTreatNumWithDelegate would return without moving it.
    if (event == engine::Slider::Event::thumbUp && count == m_count) setTreatNum(m_count, true);
    changeTreatNumWithDelegate(count);
}

void TreatListCell::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!box) return;
    const std::string& typed = box->getText();
    const bool digits = std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Text with anything but digits in it stands for all that is available. An empty text passes
    // the digit test and gives 0.
    unsigned count = getAvailable();
    if (digits) {
        // A long run of digits is more than any cell holds.
        std::uint64_t value = 0;
        // Held to the 32-bit maximum at each step, so the next multiplication by 10 still fits in
        // 64 bits; "12" goes through 1 to 12.
        for (char c : typed) value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(c - '0'), UINT32_MAX);
        count = static_cast<unsigned>(value);
    }
    changeTreatNumWithDelegate(count);
}

void TreatListCell::editBoxReturn(engine::EditBox* /*box*/) {}
