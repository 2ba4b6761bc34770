// The confirmation box: a question, and what it costs in gold when it costs anything. Confirming tells the
// screens (MT_confirm_box_ok), whose listener performs the confirmed action.
#pragma once

#include <string>

#include "core/BaseLayer.h"

class CommonPopupBoxLayer : public BaseLayer {
public:
    // The factory's key: the empty text, which no caller asks for.
    static const std::string& getKey();
    // The layout that the box loads.
    static constexpr std::string_view kLayoutKey = "csd/CommonPopupBox.csb";

    CommonPopupBoxLayer();
    // Reads (content), (title, content), (title, content, gold) or (title, content, gold, gold picture).
    bool init() override;
    void onComfirm();
    void onCancel();
    void closeMyself();
};
