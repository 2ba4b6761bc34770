// Logging in: the login endpoint hands out a token and the game server's address, and the role request that
// carries that token is answered with the player's whole snapshot.
#include <Protocol/MsgDefine.pb.h>

#include <random>

#include "server/Features.h"
#include "server/JsonText.h"
#include "server/Mails.h"
#include "server/Reports.h"
#include "server/SamplePlayer.h"
#include "server/SampleServer.h"
#include "server/WorldModel.h"

namespace sample {

namespace {

std::string freshToken(std::uint32_t serial) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, "t%u-%016llx", serial, static_cast<unsigned long long>(generator()));
    return text;
}

HttpReply answerLogin(SampleServer& server, const HttpRequest& form) {
    auto& login = server.state().login;
    JsonObject answer;
    if (login.repCode != 0) return {200, answer.set("rep_code", login.repCode).text()};
    const std::string oid = form.field("oid").empty() ? std::to_string(SamplePlayer::kRoleId) : form.field("oid");
    login.issuedToken = freshToken(++login.tokensIssued);
    answer.set("rep_code", 0)
        .set("oid", oid)
        .set("key", login.issuedToken)
        .set("ip", server.host())
        .set("port", server.gamePort())
        .set("serverid", login.serverId)
        .set("durl", server.url(Endpoint::update))
        .set("translate_url", server.url(Endpoint::translate));
    if (!login.facebookId.empty()) answer.set("fboid", login.facebookId);
    if (!login.googleId.empty()) answer.set("gpoid", login.googleId);
    answer.set("active_server", login.active ? 1 : 0);
    if (!login.active) answer.set("leftsecond", login.leftSecond);
    return {200, answer.text()};
}

}  // namespace

void installLogin(SampleServer& server) {
    server.onPost(Endpoint::login, SampleServer::kLoginPath,
                  [&server](const HttpRequest& form) { return answerLogin(server, form); });

    server.onRequest<MsgProto::MsgC2SReqRoleInfo>([&server](const MsgProto::MsgC2SReqRoleInfo& request) {
        const auto& issued = server.state().login.issuedToken;
        // Without an HTTP login (the developer login names its own token) any token is taken. A refused
        // connection is told why and closed; an accepted one becomes the player's.
        if ((!issued.empty() && request.m_head().m_token() != issued) || !server.admit()) {
            ErrorNotice::send(server, ErrorNotice::kTokenTimeout);
            server.refuse();
            return;
        }
        // A server that took the request and never answers it: the connection is the player's, with no snapshot.
        if (server.state().login.withholdRoleAnswer) return;
        Gifts::prepareSnapshot(server);
        // A new session opens in the home base.
        server.state().world->playerOnMap = false;
        server.send(*server.state().player);
        // The guild follows the snapshot, as the game's server tells it.
        Guild::tellAtLogin(server);
        Reports::tellRedPoints(server);
        Chat::tellAtLogin(server);
        Mails::tellRedPoints(server);
        Gifts::tellAtLogin(server);
    });
}

}  // namespace sample
