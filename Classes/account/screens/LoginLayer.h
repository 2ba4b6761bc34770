// The developer login, the first screen of a build without a channel id: an account, a password and a game
// server from the build's list. Logging in writes the server and a token into the login state and opens the
// loading screen, which skips the channel and HTTP logins. The password is remembered only in the platform's
// protected storage, never in the clear; where there is none it is not remembered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "account/state/IPDomain.h"
#include "base/ResourceNames.h"
#include "core/BaseLayer.h"

class LoginLayer : public BaseLayer {
public:
    // The stored settings (the password's key names its entry in the protected storage).
    static constexpr std::string_view kUserNameKey = "user_name";
    static constexpr std::string_view kPasswordKey = "user_password";
    static constexpr std::string_view kAddressKey = "ip_domain";
    static constexpr std::string_view kPortKey = "port";
    // An account or a password this long or shorter logs nothing in.
    static constexpr std::size_t kShortestRejected = 3;

    static constexpr std::string_view kLoginButton = "btn_login";
    static constexpr std::string_view kAccountField = "word_id";
    static constexpr std::string_view kPasswordField = "word_pw";
    static constexpr std::string_view kVersionText = "word_version";
    static constexpr std::string_view kServerList = "list_server";
    static constexpr std::string_view kServerItem = "panel_sever_item";
    static constexpr std::string_view kServerName = "word_sever_name";
    static constexpr std::string_view kSelectedServer = "txt_server_select";
    static constexpr std::string_view kOpenListButton = "btn_server_list";
    static constexpr std::string_view kCloseListButton = "btn_exit";
    static constexpr std::string_view kListPanel = "panel_sever_list";

    static constexpr std::string_view getKey() { return Res::path_LoginLayer; }

    // The remembered password: from the protected storage, or once from the plain store of an older install, from
    // where it then moves into the protected storage (or, without one, is only forgotten).
    static std::string rememberedPassword();

    bool init() override;
    void onClick();
    void displayIPList();
    void closeIPList();
    void selectIP(int index);

    const std::vector<DataStruct::IPDomain>& getServerList() const { return m_serverList; }

protected:
    template <typename>
    friend class engine::Ref;
    LoginLayer() : BaseLayer(std::string(getKey())) {}

private:
    std::vector<DataStruct::IPDomain> m_serverList;
};
