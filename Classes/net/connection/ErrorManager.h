// Turns the server's error notices into what the player sees: a refused action becomes a short self-closing prompt
// with the error table's text; a kick, a shutdown and a failed connect go to the login flow, which owns the alerts
// and the reconnection. Screens use showErrorPopup as their general prompt for a text key.
#pragma once

#include <functional>
#include <string>

#include "base/Singleton.h"
#include "core/Param.h"

class ErrorManager : public Singleton<ErrorManager> {
public:
    // Carried by layer message 119 on the channel "LoginProxy".
    enum ErrorType : int {
        ET_connect_failed = 1,
        ET_kicked = 2,
        ET_server_shutdown = 3,
    };

    static constexpr const char* kPromptLayer = "csd/PromptLayer.csb";
    static constexpr float kPromptSeconds = 1.8f;

    // How the prompt reaches the screen: the layer key, its time on screen and its parameter (the text, already
    // looked up). app/ plugs in the core's self-closing popup; tests plug in a recorder.
    using PromptPopup = std::function<void(const std::string& layerKey, float seconds, engine::Ref<Param> param)>;
    void setPromptPopup(PromptPopup popup) { m_promptPopup = std::move(popup); }

    void handleMsgS2CNotifyError(const unsigned char* body, unsigned short length);
    // Kinds 1 to 3 go to the login flow; others are ignored.
    void handleError(int kind);
    // Shows the text of the key (the key itself when the text table has none) for kPromptSeconds.
    void showErrorPopup(const std::string& textKey);
    // The error table's text key for the code, or "error type:" and the code when the table has no row.
    std::string getErrorContent(int code) const;

private:
    PromptPopup m_promptPopup;
};
