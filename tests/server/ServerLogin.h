// Logging a plain client in to the local server, as the game does on every connection: the server serves a
// connection only once its role request has been taken.
#pragma once

#include <Protocol/MsgDefine.pb.h>
#include <Protocol/MsgIndex.pb.h>
#include <gtest/gtest.h>

#include <string>

#include "GameClient.h"

// The frames that logIn sends.
inline constexpr unsigned kLoginFrames = 2;

// Sends the role request with the token (without an HTTP login the server takes any, as the developer login's)
// and a heartbeat behind it, and reads what comes up to the heartbeat's answer: what the login sent, so that what
// comes next is the answer to the next request.
inline ::testing::AssertionResult logIn(GameClient& client, const std::string& token = {}) {
    MsgProto::MsgC2SReqRoleInfo request;
    request.mutable_m_head()->set_m_token(token);
    if (!client.send(MsgProto::MSG_MsgC2SReqRoleInfo, request) ||
        !client.send(MsgProto::MSG_MsgC2SHeartBeat, MsgProto::MsgC2SHeartBeat()))
        return ::testing::AssertionFailure() << "the role request was not sent";
    const auto first = client.receive();
    if (!first || first->id != MsgProto::MSG_MsgS2CAckRoleInfo)
        return ::testing::AssertionFailure() << "no snapshot: " << (first ? first->id : 0);
    while (const auto frame = client.receive()) {
        if (frame->id == MsgProto::MSG_MsgS2CHeartBeat) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the login's frames did not end";
}
