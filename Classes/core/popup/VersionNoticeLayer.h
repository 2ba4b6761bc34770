// What is new in this version: one page of notice from the text table ("notice%d.title" and "notice%d.content");
// closing a page opens the next one, until a page number has no title.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class VersionNoticeLayer : public BaseLayer {
public:
    // The texts are narrower than the scroll view by this much.
    static constexpr float kTextMargin = 14;

    static const std::string& getKey();
    // Whether the text table has a title for that page.
    static bool hasVerNotice(const int& page);
    // Opens the page as a popup.
    static void openPage(int page);

    VersionNoticeLayer();
    // Reads the page number (1 without a chain).
    bool init() override;
    void setUI();
    // Closes this page and opens the next, when there is one.
    void touchCloseHandler();

    int getNoticeIndex() const { return m_noticeIndex; }

private:
    int m_noticeIndex = 1;
};
