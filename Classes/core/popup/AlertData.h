// What an alert shows and does: its texts, which buttons it has and the functions those buttons run. It travels to
// the dialog as a copy inside a parameter chain, and again with every update of an open dialog.
#pragma once

#include <functional>
#include <string>

#include "base/BaseData.h"

namespace DataStruct {

struct AlertData : BaseData {
    // Chooses the buttons and their captions. With two buttons, "btn_retry" runs the first function and "btn_quit"
    // the second, except for AT_cancel_confirm, which wires them the other way round.
    enum AlertType : int {
        AT_none = 0,
        AT_confirm = 1,       // notices and simple confirmations
        AT_retry_exit = 2,    // connection and download failures
        AT_exit = 3,          // exiting is the only choice (maintenance)
        AT_relogin_exit = 4,  // the game server's connection is lost
        AT_restart = 5,
        AT_update_package = 6,
        AT_cancel_confirm = 7,  // spending gold: "cancel" left, "confirm" right
        AT_create_guild = 8,
        AT_confirm_exit = 9,  // the download confirmation
    };

    AlertType m_type = AT_none;
    bool m_showClose = true;
    // Any button, the close button too, closes the dialog.
    bool m_closeOnClick = true;
    // The message is rich-text markup rather than plain text.
    bool m_isRichText = false;
    std::string m_content;
    std::string m_title;
    std::function<void()> m_firstCallBack;
    std::function<void()> m_secondCallBack;
    std::function<void()> m_closeCallBack;
};

}  // namespace DataStruct
