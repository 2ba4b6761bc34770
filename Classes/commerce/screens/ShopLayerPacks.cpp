// The shop's pack tab: the gift packs on offer, one page at a time drawn by the pack content view, with a dot per
// pack under it. The page turns to the next pack every 15 s while the tab is shown, and a swipe turns it (and
// starts the wait again).
#include <cmath>
#include <cstdio>
#include <string>

#include "commerce/screens/GiftPackContentLayer.h"
#include "commerce/screens/ShopLayer.h"
#include "commerce/state/GiftPackProxy.h"
#include "core/UIFactory.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

// The gap between two dots, in dot widths.
constexpr float kDotGap = 1.5f;

// The longest result, "img_pt_" with an eleven-character int and the end mark, takes 19 bytes, so
// the buffer cannot cut a name short.
std::string dotName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "img_pt_%d", index);
    return name;
}

}  // namespace

void ShopLayer::createPackPage() {
    engine::Ref<BaseLayer> created = UIFactory::getInstance()->createLayer(GiftPackContentLayer::getKey());
    // A layer that is absent or of another class leaves m_packPage null; refreshGiftPackList then
    // hides the dots.
    m_packPage = dynamic_cast<GiftPackContentLayer*>(created.get());
    if (!m_packPage) return;
    auto& holder = widget("panel_packContent");
    const engine::Size size = holder.getContentSize();
    // Top centre is pinned to the holder's top centre, so the page hangs from the top whatever its
    // height.
    m_packPage->setAnchorPoint({0.5f, 1});
    m_packPage->setPosition({size.width * 0.5f, size.height});
    holder.addChild(m_packPage);
    // Swipes belong to the tab, not to the page.
    if (engine::Panel* root = m_packPage->getRootPanel()) root->setTouchEnabled(false);
    // Scrolling the page's own list restarts the wait, so the carousel does not turn a page that
    // is being read.
    m_packPage->setEventFunction([this](const int& type, void*) {
        if (type == GiftPackContentLayer::GET_list_scrolled) m_counter = 0;
    });
}

void ShopLayer::removePackPage() {
    if (!m_packPage) return;
    // The callback captures this layer, so it is dropped before the page is let go.
    m_packPage->setEventFunction(nullptr);
    m_packPage->removeFromParent();
    m_packPage = nullptr;
}

void ShopLayer::refreshGiftPackList() {
    m_counter = 0;
    // With -1 the closing selecteGiftPack(0) is not taken for a repeat, and the first pack is
    // loaded again even if it was already shown.
    m_selectedPack = -1;
    m_packs = GiftPackProxy::getInstance()->getGiftPackVec();
    auto& dots = widget("panel_pt");
    // The dots need both packs and a page, so createPackPage has to run before this refresh.
    if (m_packs.empty() || !m_packPage) {
        removePackPage();
        dots.setVisible(false);
        return;
    }
    // Dot 0 is the pattern for size and clones. Without it no pack is selected, and updateBySec
    // stays idle.
    auto* first = findWidget<engine::Widget>(&dots, dotName(0));
    if (!first) return;
    const int count = static_cast<int>(m_packs.size());
    const float width = first->getContentSize().width;
    const float y = dots.getContentSize().height / 2;
    for (int i = 0; i < count; ++i) {
        auto* dot = findWidget<engine::Widget>(&dots, dotName(i));
        if (!dot) {
            engine::Ref<engine::Widget> copy = first->clone();
            copy->setName(dotName(i));
            dots.addChild(copy);
            dot = copy;
        }
        // Centres lie 2.5 widths apart: dots 20 wide stand at 10, 60 and 110.
        dot->setPosition({(static_cast<float>(i) + 0.5f) * width + kDotGap * width * static_cast<float>(i), y});
    }
    // Dots left from a longer list go. The walk ends at the first missing number, so the names
    // must run without a gap.
    for (int i = count;; ++i) {
        auto* surplus = findWidget<engine::Widget>(&dots, dotName(i));
        if (!surplus) break;
        surplus->removeFromParent();
    }
    // Three dots 20 wide with two gaps of 30 make 120, the right edge of the last one.
    dots.setContentSize({static_cast<float>(count) * width + static_cast<float>(count - 1) * kDotGap * width,
                         dots.getContentSize().height});
    dots.setPositionX(widget("panel_packlist").getContentSize().width / 2);
    dots.setVisible(true);
    selecteGiftPack(0);
}

void ShopLayer::selecteGiftPack(int index) {
    const int count = static_cast<int>(m_packs.size());
    // A repeat is ignored, so with a single pack the carousel's wrap from 0 to 0 loads nothing.
    if (index == m_selectedPack || index < 0 || index >= count) return;
    m_selectedPack = index;
    if (m_packPage) m_packPage->loadGiftPack(m_packs[static_cast<std::size_t>(index)].giftId, true);
    auto& dots = widget("panel_pt");
    if (auto* dot = findWidget<engine::Widget>(&dots, dotName(index)))
        widget(&dots, "img_PtSelected").setPositionX(dot->getPosition().x);
}

void ShopLayer::updateBySec(float) {
    if (m_tab != T_packs || m_packs.empty() || m_selectedPack < 0) return;
    // Calls are counted, not the elapsed time passed in, so this must be called once a second.
    // Calls made while another tab is open return earlier and leave the count as it was.
    if (++m_counter < kCarouselSeconds) return;
    m_counter -= kCarouselSeconds;
    selecteGiftPack((m_selectedPack + 1) % static_cast<int>(m_packs.size()));
}

void ShopLayer::onTouchGiftPackHandler(engine::Vec2 began, engine::Vec2 ended) {
    if (!m_packPage) return;
    const float dx = ended.x - began.x;
    const float dy = ended.y - began.y;
    // The limit is a share of the list's width, so it scales with the layout.
    if (std::sqrt(dx * dx + dy * dy) < kSwipeShare * widget("panel_packlist").getContentSize().width) return;
    const int before = m_selectedPack;
    // A leftward swipe goes forward. Swipes stop at the first and last pack, while the timer wraps
    // round: with four packs, index 3 leads to 0.
    if (dx < 0) {
        if (m_selectedPack + 1 < static_cast<int>(m_packs.size())) selecteGiftPack(m_selectedPack + 1);
    } else if (m_selectedPack >= 1) {
        selecteGiftPack(m_selectedPack - 1);
    }
    // A swipe that turned nothing, as at either end, leaves the wait running.
    if (m_selectedPack != before) m_counter = 0;
}
