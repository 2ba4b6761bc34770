// The world-map journeys' fixture: the journey logged in against the local server with the game's hooks on, ways
// in to the world map (under the main HUD or through it), and the taps of a player on the map: at a point of the
// screen, on a tile, on a tile menu's button, and the drag of the placement frame. Between journeys the connection
// and the login state are dropped.
#pragma once

#include <chrono>
#include <string>

#include "engine/base/Geometry.h"
#include "support/Journey.h"

class BigMapLayer;
class GroundManagementHUD;

namespace DataStruct {
struct CastleInfo;
}

namespace engine {
class Node;
}

class WorldJourney : public Journey {
protected:
    // The opening effects of the HUD and the curtain are over by then.
    static constexpr std::chrono::seconds kSettle{3};
    // The version notices stack at most this many pages.

    void SetUp() override;
    void TearDown() override;
    // What a fixture changes on the local server before the login hands the player over; nothing here.
    virtual void beforeLogin() {}

    // ---- Ways in ----
    // The error manager's prompts shown as the game shows them, as self-closing popups (until the tear-down).
    void showPromptsAsPopups();
    // The main HUD, told that the role is in.
    void openHud();
    // The scene of the key under the HUD, once the notices that come with it are dismissed.
    void transferUnderHud(const std::string& key);
    // Through the HUD's own world-map switch, so that its world-map face with the map tools is up.
    void enterWorldThroughHud();
    void dismissNotices();
    // Today is not greeted yet, so the guild hall offers the greeting as it opens; journeys that go on put it aside.
    void putGreetingAside();

    // ---- The map ----
    BigMapLayer& worldMap() const;
    // The tile menu open on the map, or null.
    GroundManagementHUD* tileMenu() const;
    // The tile menu's ring button of that action tag, or null.
    const engine::Node* menuButton(int tag) const;
    // Where a tile rectangle's centre is on the screen.
    engine::Vec2 onScreen(const engine::Rect& tiles) const;
    // The local server's enemy city in the map's window, or null.
    static const DataStruct::CastleInfo* enemyCity();
    // Steps until the window holds the enemy's city; fails when it never does.
    void waitForEnemyCity();

    // ---- Taps on the map, through the same dispatcher as the named taps ----
    // A finger down and up at a point of the screen, and one frame for the tap to be taken.
    void tapAt(engine::Vec2 point);
    // The same, then that long for what it opens.
    void tapAndWait(engine::Vec2 point, std::chrono::duration<double> wait);
    void tapNode(const engine::Node& node);
    // Drags the placement frame from where it stands until the tile under the finger is `tile`, with the view
    // centred there first so that the finger stays clear of the edges that scroll the map.
    void dragFrameTo(const engine::Vec2& tile);
    // Drags the placement frame from where it stands, as a player reaches land beyond the view: the finger heads for
    // `tile` and waits at the screen's edge, where the frame scrolls the map, until the tile comes into view.
    void dragFrameAcrossTo(const engine::Vec2& tile);

private:
    void fingerDownAndUp(engine::Vec2 point);
};
