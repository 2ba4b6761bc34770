// The fixture of the journeys: the real client in a headless window, on a clock that moves only when the journey
// steps it, touched through the same dispatcher that the window's mouse feeds, with the built res/, the tables and
// the English texts, and a data folder of its own (each journey runs in a process of its own). A journey reads as
// a short script:
//
//     open(AlertLayer::getKey());
//     tap("btn_confirm");
//     advance(0.5s);
//     EXPECT_FALSE(isShown(AlertLayer::getKey()));
//
// Widgets are named as in their layouts; a screen opened by the UI manager carries its layer key as its name.
// A name means the front-most shown node of that name in the running scene (popups and the top layer included);
// "row_3>box_choice" means the front-most "box_choice" below the front-most "row_3". A screen's own widgets count
// as in front of its top banner's, so "word_gold" over a popup is the popup's; "csd/TopBannerLayer.csb>word_gold"
// is the banner's.
// Any warning that the journey did not allow with expectWarning fails it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/Param.h"
#include "core/message/LayerPush.h"
#include "engine/base/Geometry.h"
#include "engine/base/Subscription.h"
#include "engine/scene/Node.h"
#include "support/LocalServer.h"
#include "support/RequestLog.h"

namespace engine {
class Director;
class Node;
}  // namespace engine

// Whether the game opens the screen of the key under its banner: the table of screens gives such a screen its title.
bool opensUnderABanner(std::string_view key);
// Whether the game opens the screen of the key bare, without a banner: a dialog, a prompt, a page of another
// screen, a layer of the frame round the scenes. Every other screen opens under its banner.
bool opensBare(std::string_view key);

class Journey : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // Where the manual clock starts: any fixed time, far enough from zero that the tick never goes below it.
    static constexpr double kStartSeconds = 100000;
    static constexpr std::uint32_t kRandomSeed = 20240601;
    // The finger of the journeys is the mouse's.
    static constexpr int kFingerId = 0;
    // A drag is made of this many moves, one frame apart.
    static constexpr int kDragSteps = 10;

    void SetUp() override;
    void TearDown() override;

    // ---- Time: frames of 1/60 s on the manual clock, each with the UI-thread tasks and the scheduler ----
    void advance(double seconds);
    template <typename Rep, typename Period>
    void advance(std::chrono::duration<Rep, Period> duration) {
        advance(std::chrono::duration<double>(duration).count());
    }
    static void frames(int count);
    // The application goes to the background for that long and comes back, as the launch wires it.
    void stayInBackground(double seconds);
    // Frames until the client's once-per-second listeners have just run. The client's whole seconds are its own,
    // counted from its frames, so where in one of them a journey stands hangs on every step before it (the local
    // server's waits too); a journey that counts such seconds (a carousel, a gift that runs out) starts here.
    void startOfSecond();

    // ---- Touches, at the centre of the named node ----
    void tap(std::string_view name);
    // Puts the finger down and holds it for that long; it stays down until release().
    void press(std::string_view name, double seconds);
    void release();
    // Puts the finger down at a point of the screen; it stays down until release().
    void pressAt(engine::Vec2 point);
    // Moves the finger that is down by `delta`, in one frame.
    void moveFinger(engine::Vec2 delta);
    // The system takes the finger that is down away (a call comes in): its touch is cancelled where it stands.
    void cancelTouch();
    // Down on the node, moved by `delta` (design points, y upwards) in kDragSteps frames, and up.
    void drag(std::string_view name, engine::Vec2 delta);
    // Into the text field that has the focus.
    void type(std::string_view text);
    void back();

    // ---- What is shown ----
    // The front-most shown node of that name, or null.
    engine::Node* find(std::string_view name) const;
    // The same, failing the journey with the names that are shown when there is none.
    engine::Node* require(std::string_view name) const;
    bool isShown(std::string_view name) const { return find(name) != nullptr; }
    // The text of a text, bitmap text, text field, edit box or button; fails on any other node.
    std::string textOf(std::string_view name) const;
    // How many shown nodes carry the name (two alerts, three rows).
    int countShown(std::string_view name) const;

    // The running scene as a PNG in the build folder's gallery/ (a file name, or a path below it). The frame goes
    // through the whole layout check, as the gallery's screens do, in the language chosen, with the empty bands on
    // a phone taller or shorter than the design's: each finding fails the journey, but for the few that a named
    // picture is left alone for, each with its reason (in Journey.cpp).
    void savePicture(const std::string& file);
    // Hides every node but these and the nodes that hold them, for a picture of them alone. What it hid shows again
    // at the end of the journey: the UI manager's top layer, which outlives every journey, among them.
    void showAlone(const std::vector<engine::Node*>& kept);
    // Why the empty bands of the full screen of that layer key are left alone on every phone, in journeys and in
    // the gallery's walks alike (empty for a screen whose bands count).
    static std::string_view whyBandsLeftAlone(std::string_view screen);
    static std::filesystem::path buildFolder();
    static std::filesystem::path galleryFolder() { return buildFolder() / "gallery"; }

    // The language switch as a player makes it: the choice stored, and then, as the restart that follows it does,
    // the texts and the tables read again in that language (a table may have a copy in the language). The tables'
    // rows are new, so a journey chooses before it seeds buildings, soldiers or the player.
    static void chooseLanguage(int language);

    // ---- Screens ----
    // Opens the screen of the key through the UI manager, as a popup unless another mode is given: under its banner,
    // unless the game opens it bare.
    void open(const std::string& key, engine::Ref<Param> param = nullptr, int mode = LayerPush::M_popup);
    // Replaces the scenes by a new one whose root screen is that of the key, without the main HUD.
    void transfer(const std::string& key, engine::Ref<Param> param = nullptr);

    // Another phone's screen: the window closed and opened again with that frame in pixels and the content scale
    // that the launch gives it, the scenes and the UI manager started afresh. The journey's end puts the scale back.
    void reopenWindow(engine::Size frame);

    // A layout of the journey's own (a stand-in for a feature's screen that is not there yet), found under its key
    // ahead of res/.
    void addLayout(const std::string& key, std::string_view xml);

    // ---- Warnings ----
    // Allows one warning that contains the text.
    void expectWarning(std::string substring);
    // From now on no warning fails the journey: for one that feeds the client garbage on purpose.
    void allowAnyWarning() { m_anyWarningAllowed = true; }

    // ---- The local server ----
    // Started on first use, on free ports and the journey's clock. From then on requests go to the network
    // manager and over the socket to this server instead of into requests(), and every advance() ends by letting
    // what is in flight be answered.
    LocalServer& server();
    bool hasServer() const { return m_server != nullptr; }
    // The local server stops and a fresh one starts on new ports, with the sample's state as at its first start
    // (what the player did on the old one is gone), as a new player meets it. The client is to be disconnected.
    void restartServer();
    // The network manager takes what the client sends, as in the game (server() does this itself).
    void plugNetwork();
    // Connects the network manager to the local server and asks for the role, as the loading does once the login
    // has given the address; true once the snapshot has put the player in the game.
    bool enterGameOnServer();
    // The other way: closes the connection, lets its news arrive and forgets the login and the player, so that
    // the login state, which outlives the journey, does not take the close for a failed login.
    void leaveGameOnServer();
    // The server drops the connection, and the login state's watch connects again and asks for the role anew, as
    // in the game after a loss; true once the new role has come (false after ten seconds of game time).
    bool dropAndReconnect();
    // The HUD once, then the home base under it, as the loading hands over to them; once `settle` of game
    // time have passed, the notice of what is new is read through.
    void showHomeBase(std::chrono::duration<double> settle);
    // The notice of what is new, which greets the first scene of a session, read to its last page.
    void readVersionNotices();
    // As the game starts on the local server: the application's hooks plugged (the HUD's entrances among them),
    // the player logged in, the HUD and the home base shown and the notice of what is new read through.
    void enterHomeBaseOnServer();

    // ---- What was sent, while no local server runs ----
    RequestLog& requests() { return *m_requests; }
    // Hands an answer of the server to its handler as the message registry does: the body bytes and their length.
    // (The local server will come in here.)
    template <typename Answer, typename Handler>
    static void deliver(const Answer& answer, Handler&& handler) {
        const std::string body = answer.SerializeAsString();
        handler(reinterpret_cast<const unsigned char*>(body.data()), body.size());
        frames(1);
    }

    static engine::Director& director();
    // The data folder of this journey; ends in '/'.
    const std::string& dataFolder() const { return m_dataFolder; }
    // The web pages handed to the browser so far, oldest first. The opener runs beside the client, so an address
    // may come a moment after the tap.
    static std::vector<std::string> openedUrls();

private:
    void touchAt(engine::Vec2 point);
    void onWarning(const std::string& line);
    std::string shownNames() const;

    std::string m_dataFolder;
    std::string m_layoutFolder;
    std::unique_ptr<RequestLog> m_requests;
    std::unique_ptr<LocalServer> m_server;
    // The network manager on its channel, from the first request for the server (or a fixture's set-up) on.
    engine::Subscription m_network;
    bool m_fingerDown = false;
    engine::Vec2 m_fingerAt;
    // What showAlone() hid, to be shown again.
    std::vector<engine::Ref<engine::Node>> m_hidden;

    mutable std::mutex m_warningsMutex;
    std::vector<std::string> m_allowedWarnings;
    bool m_anyWarningAllowed = false;
    engine::Subscription m_log;
};
