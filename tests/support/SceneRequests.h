// The scene switches that screens ask the main HUD for (layer message 71), as a journey hears them: each request's
// scene and where it comes from, in order.
#pragma once

#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "core/Param.h"
#include "core/data/FromTypes.h"
#include "core/data/SceneLocation.h"
#include "core/message/LayerMessage.h"
#include "engine/base/Subscription.h"

class SceneRequests {
public:
    explicit SceneRequests(const char* channel)
        : m_channel(EventManager::getInstance()->setEventName(channel)),
          m_listener(EventManager::getInstance()->listen(channel, [this](BaseMessage& message) {
              const auto* layer = message.as<LayerMessage>();
              if (!layer || layer->type != LayerMessage::MT_switch_scene) return;
              DataStruct::SceneLocation to{};
              DataStruct::fromTypes from{};
              if (layer->param && layer->param->getParam(to, from)) heard.emplace_back(to, from);
          })) {}

    // The scenes alone.
    std::vector<int> scenes() const {
        std::vector<int> only;
        for (const auto& [scene, from] : heard) only.push_back(scene);
        return only;
    }

    std::vector<std::pair<int, int>> heard;

private:
    engine::Subscription m_channel;
    engine::Subscription m_listener;
};
