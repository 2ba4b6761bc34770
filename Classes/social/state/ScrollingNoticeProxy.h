// Turns the server's system notices into finished lines for the scrolling notice strip: the notice table's
// template filled with the notice's values, or the ready text the server sent.
#pragma once

#include "base/Singleton.h"

class ScrollingNoticeProxy : public Singleton<ScrollingNoticeProxy> {
public:
    // Notices with these ids fill a template of the notice table; others carry their text.
    static constexpr unsigned kFirstTemplate = 1;
    static constexpr unsigned kLastTemplate = 9;
    static constexpr int kMaxParameters = 10;

    ~ScrollingNoticeProxy() override = default;

    // Broadcasts layer message 156 with a Param2<DataStruct::NoticeInfo>.
    void handleMsgS2CAckSysNotify(const unsigned char* body, unsigned short length);
};
