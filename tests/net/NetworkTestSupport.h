// What the network manager's tests watch: the login flow's error reports (layer message 119 on "LoginProxy") and
// the network-loading overlay's shows and hides (on "ui").
#pragma once

#include <vector>

#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "core/message/NetworkLoading.h"
#include "engine/base/Subscription.h"
#include "net/connection/ErrorManager.h"

struct NetworkWatch {
    NetworkWatch() {
        const auto events = EventManager::getInstance();
        login = events->listen(EventManager::kLoginChannel, [this](BaseMessage& message) {
            const auto* layer = message.as<LayerMessage>();
            if (layer == nullptr || layer->type != LayerMessage::MT_network_error) return;
            ErrorManager::ErrorType kind{};
            errors.push_back(layer->param && layer->param->getParam(kind) ? kind : 0);
        });
        ui = events->listen(EventManager::kUiChannel, [this](BaseMessage& message) {
            if (const auto* loading = message.as<NetworkLoading>()) overlay.push_back(loading->state);
        });
    }

    // The kinds of ErrorManager::ErrorType reported, in order; 0 for a report without one.
    std::vector<int> errors;
    std::vector<int> overlay;
    engine::Subscription login;
    engine::Subscription ui;
};
