// The technology trees' rule for several fingers on a page: a node's touch that ends while another finger is still
// on the page's list is no tap, and neither is the next node touch to end after it, so that lifting the fingers of
// a gesture opens nothing. The list hears every touch on its nodes too, so its own touches are the count.
#pragma once

namespace engine {
class Widget;
}

class ListFingers {
public:
    // Counts the list's touches from now on; the list's touch listener is taken for it.
    void watch(engine::Widget& list);
    // As a node's touch ends (before the list hears its end): false when the tap is to be ignored.
    bool letsTapThrough();
    // Touches on the list that have not ended yet.
    int held() const { return m_held; }

private:
    int m_held = 0;
    // A touch ignored while several were held; the next ending touch is ignored in turn and forgets it.
    bool m_remembered = false;
};
