/*
 * Shows one notice page as two rich texts, the title stacked on top of the content inside a scroll
 * view. The root panel and the confirm button both lead to touchCloseHandler(), which removes this
 * layer and opens a new one for the following page. The pages therefore form a chain of separate
 * popups, which ends at the first number that hasVerNotice() rejects, even if later numbers have
 * texts.
 */
#include "core/popup/VersionNoticeLayer.h"

#include "base/ResourceNames.h"
#include "config/Localization.h"
#include "core/util/Popups.h"
#include "core/util/RichTextMarkup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace {

std::string titleKey(int page) {
    return "notice" + std::to_string(page) + ".title";
}

std::string contentKey(int page) {
    return "notice" + std::to_string(page) + ".content";
}

// A text may hold a backslash and an n where a line breaks.
std::string withLineBreaks(std::string text) {
    // Two characters are replaced by one, so the search goes on right behind the new line break.
    // In a text of a, backslash, n, b the match is at 1 and the search resumes at 2, on the b.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

}  // namespace

const std::string& VersionNoticeLayer::getKey() {
    static const std::string key(Res::path_VersionLayer);
    return key;
}

bool VersionNoticeLayer::hasVerNotice(const int& page) {
    const std::string key = titleKey(page);
    // Relies on the text table returning the key itself when it has no entry, so a title equal to
    // its own key would count as missing.
    return Localization::getInstance()->getLocalization(key) != key;
}

void VersionNoticeLayer::openPage(int page) {
    Utils::createPopup(getKey(), "", Param::createParam(page), false, false, false, 1, 1, 0, false, false);
}

VersionNoticeLayer::VersionNoticeLayer() : BaseLayer(getKey()) {}

bool VersionNoticeLayer::init() {
    if (!BaseLayer::init()) return false;
    Param::read(getParam(), m_noticeIndex);
    setUI();
    return true;
}

void VersionNoticeLayer::setUI() {
    if (engine::Panel* root = getRootPanel()) onClick(*root, [this] { touchCloseHandler(); });
    onClick("btn_confirm", [this] { touchCloseHandler(); });

    auto& info = widget<engine::ScrollView>("panel_info");
    const float width = info.getContentSize().width;
    const float textWidth = width - kTextMargin;
    const auto texts = Localization::getInstance();

    // The content is built before the title, because its height decides where the title goes.
    const engine::Ref<engine::Panel> content =
        Utils::createRichTextLayout(textWidth, withLineBreaks(texts->getLocalization(contentKey(m_noticeIndex))));
    info.addChild(content);
    const float contentHeight = content->getContentSize().height;
    // Positions count from the bottom, and the anchor is at half height, so half the height puts
    // the lower edge at 0. Content 300 high sits at 150, and a title 40 high sits at 300 + 20 =
    // 320, ending at 340.
    content->setAnchorPoint({0, 0.5f});
    content->setPosition({0, contentHeight * 0.5f});

    const engine::Ref<engine::Panel> title =
        Utils::createRichTextLayout(textWidth, texts->getLocalization(titleKey(m_noticeIndex)));
    info.addChild(title);
    const float titleHeight = title->getContentSize().height;
    title->setAnchorPoint({0, 0.5f});
    title->setPosition({0, contentHeight + titleHeight * 0.5f});

    // A short page needs no scrolling: the view shrinks to the texts.
    const float textsHeight = contentHeight + titleHeight;
    // With texts 340 high, a view of 400 shrinks to 340 and stops taking touches, while a view of
    // 200 keeps its size and scrolls.
    if (info.getContentSize().height > textsHeight) {
        info.setContentSize({width, textsHeight});
        info.setTouchEnabled(false);
    }
    info.setInnerContainerSize({width, textsHeight});
}

void VersionNoticeLayer::touchCloseHandler() {
    // Read before the removal, after which this layer may no longer exist. The rest uses only this
    // local value and static functions.
    const int next = m_noticeIndex + 1;
    Utils::removePopupSelf(this);
    if (hasVerNotice(next)) openPage(next);
}
