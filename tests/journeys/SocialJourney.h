// The fixture of the mail and ranking journeys: the player in the game on the local server, the main HUD over the
// home base, the version notices closed, and the server's notices shown in the prompt popup as the game shows them.
#pragma once

#include <chrono>

#include "engine/base/Geometry.h"

#include "support/Journey.h"

namespace engine {
class Node;
}

class SocialJourney : public Journey {
protected:
    static constexpr auto kSettle = std::chrono::seconds(3);

    void SetUp() override;
    void TearDown() override;

    // A finger down and up at the node's centre, and a frame for the tap to be taken.
    void tapNode(const engine::Node& node);
    // A finger down at the node's centre, moved by `delta` in small steps, and lifted.
    void dragNode(const engine::Node& node, engine::Vec2 delta);
};
