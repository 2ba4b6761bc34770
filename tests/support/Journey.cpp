/*
 * Plays the game client inside a test process the way a player would: it finds shown widgets by
 * name, touches them, types, lets time pass and checks pictures of the screen. SetUp builds a
 * fresh game for each journey, with its own data folder, a manual clock, a fixed random seed and
 * an empty first scene. TearDown takes it apart again, because the managers are singletons that
 * outlive a single test. Lookups by name share one walk over the visible tree, in which the last
 * match is the front-most. Requests go to a log until a journey first asks for the local server;
 * from then on a real connection carries them.
 */
#include "support/Journey.h"

#include <Protocol/MsgDefine.pb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "account/state/LoginProxy.h"
#include "app/AppDelegate.h"
#include "app/AppHooks.h"
#include "base/ResourceNames.h"
#include "config/ItemManager.h"
#include "config/Localization.h"
#include "config/LocalizationManager.h"
#include "core/EventManager.h"
#include "core/SoundManager.h"
#include "core/TimerManager.h"
#include "core/UIFactory.h"
#include "core/UIManager.h"
#include "core/hooks/UiHooks.h"
#include "core/message/LayerMessage.h"
#include "core/message/SceneTransfer.h"
#include "core/popup/TipsManager.h"
#include "core/popup/VersionNoticeLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Keyboard.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawProbe.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "net/connection/NetworkManager.h"
#include "player/state/RoleProxy.h"
#include "social/state/TranslationManager.h"
#include "support/CoreScreens.h"
#include "support/GameReset.h"
#include "support/LayoutCheck.h"

namespace {

// Layer keys hold slashes, so a path of names is joined by this.
constexpr char kPathSeparator = '>';

// The stored setting of the language, and English, so that every journey reads the same texts.
constexpr std::string_view kLanguageSetting = "localization";

// The height over the width of the phone that the layouts are drawn for (640 x 960).
constexpr float kLaidOutShape = 1.5f;

// The banner that the UI manager adds to a screen pushed with one: its own layer, named after its key.
bool isBanner(const engine::Node& node) {
    return node.getName() == Res::path_TopBannerLayer;
}

// Every node of the tree in the order in which it is drawn (children behind their parent first), skipping what is
// hidden: the last one that `visit` is called for is the front-most. A screen's banner is the one exception: it is
// drawn last, over the screen, but it is the frame and the screen is what the player looks at, so the banner's
// widgets count as behind the screen's own. Without that, a popup's "word_gold" would read the banner's gold the
// moment the banner is there, and scoping by the popup's key would not help, since the banner is its child. The
// banner's own widgets are reached by its key: "csd/TopBannerLayer.csb>word_gold".
template <typename Visit>
void walkShown(const engine::Node& node, const Visit& visit) {
    // A hidden node ends the walk for its whole subtree, so a child that is itself visible is
    // still not reported under a hidden parent.
    if (!node.isVisible()) return;
    const auto& children = node.getChildren();
    // Banners among the direct children are visited before anything else, which puts them behind
    // every later visit. The two loops below skip them, so no banner is visited twice.
    for (const auto& child : children) {
        if (isBanner(*child)) walkShown(*child, visit);
    }
    // The children must be sorted by local z-order, since the first loop stops at the first child
    // that is not negative and the last loop takes the rest. With children at -1, 0 and 2, the
    // order is the child at -1, the node itself, then those at 0 and 2. `next` carries over
    // between the loops, so no child is lost or repeated.
    std::size_t next = 0;
    for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next) {
        if (!isBanner(*children[next])) walkShown(*children[next], visit);
    }
    visit(node);
    for (; next < children.size(); ++next) {
        if (!isBanner(*children[next])) walkShown(*children[next], visit);
    }
}

// The web pages that the client opens go to an opener of the journeys' own, first on PATH, which notes each
// address in a file beside it instead of starting a browser on the desktop of whoever runs the tests.
class UrlOpener {
public:
    // The only instance is a function static, so this runs when the program exits and not after
    // each journey. An empty m_folder means that install() never made a folder, and there is
    // nothing to remove.
    ~UrlOpener() {
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }
    // Ready, with no address noted yet.
    void fresh() {
        // The folder and its script are made once and serve all journeys of the process; only the
        // notes are removed for each one. If install() could not make the folder, m_folder stays
        // empty and the next call tries again. The error code keeps a failed removal from
        // throwing.
        if (m_folder.empty()) install();
        std::error_code error;
        std::filesystem::remove(notes(), error);
    }
    // Gives the addresses in the order they were opened, one for each line of the notes. Before
    // the first address the file does not exist, the first read fails and the list is empty.
    std::vector<std::string> opened() const {
        std::vector<std::string> addresses;
        std::ifstream file(notes());
        for (std::string line; std::getline(file, line);) addresses.push_back(line);
        return addresses;
    }

private:
    void install() {
        // mkdtemp writes the name it chose over the X's in this very buffer, so the string must be
        // writable, and it becomes the folder's path only after the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "vaxel-opener-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        m_folder = pattern;
        const std::filesystem::path script = m_folder / "xdg-open";
        // The address is an argument of printf and not its format, so a percent sign in a web
        // address is written as it stands. Appending keeps the earlier addresses of the same
        // journey. The stream is a temporary that closes at the end of this statement, so the
        // script is complete before its permissions change.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << notes().string() << "'\n";
        // The script needs the execute bit, or the search along PATH would pass it over and go on
        // to the desktop's own opener.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The folder is put in front of the existing value: "/usr/bin" becomes the folder, a colon
        // and "/usr/bin". Programs that the client starts inherit this, so they find the script
        // first and everything else where it was. The fallback keeps the usual tools within reach
        // when PATH is not set at all.
        const char* path = std::getenv("PATH");
        ::setenv("PATH", (m_folder.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }
    std::filesystem::path notes() const { return m_folder / "opened"; }

    std::filesystem::path m_folder;
};

UrlOpener& urlOpener() {
    static UrlOpener opener;
    return opener;
}

// The middle is taken in the node's own space, (50, 20) for a size of 100 x 40, and only then
// converted, so the position and scale of the node and its parents are accounted for.
engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

}  // namespace

engine::Director& Journey::director() {
    return engine::Director::get();
}

std::vector<std::string> Journey::openedUrls() {
    return urlOpener().opened();
}

// The path comes from the running program's own link under /proc and not from the working
// directory, so the journeys can be started from anywhere. This form of read_symlink throws if the
// link cannot be read.
std::filesystem::path Journey::buildFolder() {
    // The journeys program lives in the build folder, beside the res/ it was built with.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The order matters: files and search paths are set before the data is loaded, and the screens are
// registered before the first scene starts. A failed ASSERT leaves this method early; googletest
// then skips the journey's body but still runs TearDown, which must therefore cope with a
// half-built game.
void Journey::SetUp() {
    resetGame();
    // Every warning from here on must have been announced with expectWarning or it fails the
    // journey. The callback holds `this`, so m_log has to be cancelled before the fixture goes.
    // TearDown does that last, so that warnings raised while the game is taken apart count as
    // well.
    m_log = engine::observeLog([this](engine::LogLevel level, const std::string& line) {
        if (level == engine::LogLevel::warning) onWarning(line);
    });

    m_dataFolder = freshDataFolder();
    ASSERT_FALSE(m_dataFolder.empty()) << "no data folder";
    urlOpener().fresh();
    auto& files = engine::FileUtils::shared();
    files.setWritablePath(m_dataFolder);
    files.setSearchPaths({(buildFolder() / "res").string()});
    // Both caches outlive a journey. Without the purge, a file or layout that an earlier journey
    // supplied through addLayout could still be served from memory although its folder is no
    // longer on the search path.
    files.purgeCachedEntries();
    engine::LayoutLoader::shared().purge();
    engine::Settings::shared().setInt(kLanguageSetting, LocalizationManager::LANG_english);

    // From here the client's clock moves only when frames() or stayInBackground() push it.
    // Together with the fixed seed this makes a journey see the same times and the same random
    // numbers on each run.
    engine::clock::setManual(kStartSeconds);
    engine::random::seed(kRandomSeed);

    engine::WindowOptions window;
    window.title = "journey";
    window.headless = true;
    ASSERT_TRUE(director().openWindow(window)) << "no headless window";

    ItemManager::getInstance()->loadData();
    LocalizationManager::getInstance()->reloadLanguage();
    // The loading reads the translation caches from the data folder, which is fresh: what an earlier journey had
    // translated is not known to this one.
    TranslationManager::getInstance()->loadTranslation();
    // A probe with one known key: if the texts did not load, the journey stops here with one clear
    // failure instead of failing later at each text it compares.
    ASSERT_FALSE(Localization::getInstance()->getLocalization("confirm.common").empty());

    // Until server() is called, requests of the client end up in this log. It is dropped there,
    // because the network manager takes its place on the channel.
    m_requests = std::make_unique<RequestLog>();

    // What the launch does: the screen table, the first scene under the UI manager, and the timers told of the
    // background.
    auto factory = UIFactory::getInstance();
    // The factory is a singleton, so it is emptied before the core screens are registered; a
    // screen that an earlier journey registered must not carry over.
    factory->clear();
    registerCoreScreens(*factory);
    UIManager::getInstance()->reset();
    // The top layer outlives every scene and every reset: whatever an earlier journey did to it, this one starts
    // with it shown.
    UIManager::getInstance()->getTopLayer()->setVisible(true);
    // So does the sound manager: effects are on, as on a fresh installation, whatever an earlier journey switched.
    SoundManager::getInstance()->setEffectSwitch(true);
    UIManager::getInstance()->startGame(engine::Scene::create());
    // Entering and leaving the background reaches the timers only through these two handlers.
    // stayInBackground() depends on them, and TearDown removes them.
    director().onEnterBackground = [] { TimerManager::getInstance()->updateStartSecondToBackground(); };
    director().onEnterForeground = [] { TimerManager::getInstance()->resetStartSecond(); };
}

void Journey::TearDown() {
    // A finger still down is cancelled rather than lifted, so that the end of a journey does not
    // count as a click and set off some button's action during the teardown.
    if (m_fingerDown) director().getTouchDispatcher().touchCancelled(kFingerId);
    m_fingerDown = false;
    // The handlers go first, so that the return to the foreground below no longer reaches the
    // timers, which are about to be cleared.
    director().onEnterBackground = nullptr;
    director().onEnterForeground = nullptr;
    if (director().isInBackground()) director().enterForeground();

    TipsManager::getInstance()->removeTips();
    TimerManager::getInstance()->clear();
    // Nodes hidden by showAlone are shown again before the scenes are dropped, since some of them,
    // such as the UI manager's top layer, live on into the next journey. m_hidden holds
    // references, so the nodes are still alive even if their screen has closed.
    for (const auto& node : m_hidden) node->setVisible(true);
    m_hidden.clear();
    // The UI manager lets go of its layers before the scenes under them are popped. reopenWindow
    // keeps the same order.
    UIManager::getInstance()->reset();
    while (director().getSceneDepth() > 0) director().popScene();
    director().getTouchDispatcher().cancelAllTouches();
    director().getKeyboard().clearFocus();
    UIFactory::getInstance()->clear();
    UiHooks::getInstance()->clear();
    m_requests.reset();
    // The client closes its end before the server is destroyed, so the shutdown is not a lost
    // connection for it to recover from. A journey that never called server() has nothing to
    // close.
    if (m_server) {
        NetworkManager::getInstance()->close();
        m_server.reset();
    }
    m_network.cancel();
    director().closeWindow();
    // reopenWindow may have changed the scale for its frame, and the director is shared by all
    // journeys, so the factor goes back to 1.
    director().setContentScaleFactor(1);

    engine::clock::useSystem();
    m_log.cancel();
}

// Swaps the window for one of another size in the middle of a journey. Only the scenes and the
// window are replaced: registered screens, loaded data, the clock and the server connection stay.
// The journey starts again on an empty scene and has to open its screens anew.
void Journey::reopenWindow(engine::Size frame) {
    UIManager::getInstance()->reset();
    while (director().getSceneDepth() > 0) director().popScene();
    director().closeWindow();
    engine::WindowOptions window;
    window.title = "journey";
    window.headless = true;
    window.frameSize = frame;
    ASSERT_TRUE(director().openWindow(window)) << "no headless window of " << frame.width << " x " << frame.height;
    // contentScaleFor may give no value, and then the current factor is kept. The factor is set
    // before the first scene starts, so that nothing is built under the old one.
    if (const auto scale = AppDelegate::contentScaleFor(frame)) director().setContentScaleFactor(*scale);
    UIManager::getInstance()->startGame(engine::Scene::create());
}

// ---- Warnings ----

void Journey::expectWarning(std::string substring) {
    // Each call allows one warning, and it has to come before the warning does. For a warning that
    // appears twice, call it twice. The lock is shared with onWarning, so a log line from another
    // thread cannot meet the list half changed.
    const std::scoped_lock lock(m_warningsMutex);
    m_allowedWarnings.push_back(std::move(substring));
}

void Journey::onWarning(const std::string& line) {
    const std::scoped_lock lock(m_warningsMutex);
    if (m_anyWarningAllowed) return;
    // The first expectation that fits is used up, in the order of registration. With "socket" and
    // then "socket closed" expected, the line "socket closed" consumes "socket" and leaves the
    // other, so the more exact text should be registered first. Erasing invalidates the iterator,
    // which is why the method returns at once.
    for (auto allowed = m_allowedWarnings.begin(); allowed != m_allowedWarnings.end(); ++allowed) {
        if (line.find(*allowed) != std::string::npos) {
            m_allowedWarnings.erase(allowed);
            return;
        }
    }
    ADD_FAILURE() << "unexpected warning: " << line;
}

// ---- Time ----

void Journey::advance(double seconds) {
    // Time is cut into whole frames, rounded to the nearest: 2.6 frames' worth runs 3. Any
    // positive time runs at least one frame, so 0.3 of a frame still runs 1. Zero or less does
    // nothing at all and does not wait for the server either.
    if (seconds <= 0) return;
    frames(std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds))));
    // This looks at m_server and not at server(), so letting time pass never starts a server in a
    // journey that does without one.
    if (m_server) EXPECT_TRUE(m_server->settle()) << "the local server never fell quiet";
}

// ---- The local server ----

LocalServer& Journey::server() {
    // The server is started on the first call and the same one is returned after that. A failed
    // start is reported with EXPECT, which does not leave the method, because a reference has to
    // be returned in any case.
    if (!m_server) {
        m_server = std::make_unique<LocalServer>();
        EXPECT_TRUE(m_server->start()) << "the local server does not start: " << m_server->error();
        // The network manager takes the requests now; it is the channel's only listener.
        m_requests.reset();
        plugNetwork();
    }
    return *m_server;
}

void Journey::restartServer() {
    // The old server must be gone first, since server() builds a new one only when it finds none.
    // The client is not logged in again here; enterGameOnServer reads the new server's host and
    // port when it is called.
    m_server.reset();
    server();
}

void Journey::plugNetwork() {
    // The plug outlives a restart of the server. The check keeps a second call from plugging the
    // network manager in twice, which would have each request handled by two listeners.
    if (!m_network) m_network = plugNetworkManager();
}

// The clock moves before the frame is stepped, so whatever runs in the frame already reads its new
// time. Unlike advance(), this does not wait for the server, which suits the single frames that
// follow each touch.
void Journey::frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        engine::clock::advance(kFrameSeconds);
        director().stepFrame(static_cast<float>(kFrameSeconds), false);
    }
}

// Runs frames until the client's timer next ticks, so that a journey can count seconds from a
// known edge and not from somewhere inside one. The listener is declared after the flag it writes
// to, so it is destroyed first when the method returns.
void Journey::startOfSecond() {
    bool ticked = false;
    const engine::Subscription listener =
        TimerManager::getInstance()->subscribe([&ticked](float, void*) { ticked = true; }, &ticked);
    // The bound turns a timer that never ticks into a failure instead of an endless loop.
    constexpr int kSecondAndMore = 90;
    for (int frame = 0; frame < kSecondAndMore && !ticked; ++frame) frames(1);
    EXPECT_TRUE(ticked) << "no second of the client passed";
}

// The clock jumps in one go and no frame runs in between, as for an app that is suspended.
// advance() with the same seconds would instead play every frame of that time.
void Journey::stayInBackground(double seconds) {
    director().enterBackground();
    engine::clock::advance(seconds);
    director().enterForeground();
}

// ---- Touches ----

void Journey::touchAt(engine::Vec2 point) {
    // There is one finger, so one that is still down is lifted first, at its last place and with a
    // frame of its own. No frame runs after the new touch begins; the caller decides how long the
    // finger stays.
    release();
    director().getTouchDispatcher().touchBegan(kFingerId, point);
    m_fingerDown = true;
    m_fingerAt = point;
}

void Journey::release() {
    // Without a finger down this does nothing, so it may be called at any time. The flag is
    // cleared before the touch is sent, and the finger lifts where the last move left it, not
    // where it went down.
    if (!m_fingerDown) return;
    m_fingerDown = false;
    director().getTouchDispatcher().touchEnded(kFingerId, m_fingerAt);
    frames(1);
}

void Journey::pressAt(engine::Vec2 point) {
    touchAt(point);
    frames(1);
}

void Journey::moveFinger(engine::Vec2 delta) {
    // The delta counts from the finger's last place, so repeated moves add up: two of (10, 0) end
    // 20 to the right of the start. A finger that is not down is a mistake in the journey and
    // fails it, but ADD_FAILURE does not leave the method, hence the return.
    if (!m_fingerDown) {
        ADD_FAILURE() << "moving a finger that is not down";
        return;
    }
    m_fingerAt += delta;
    director().getTouchDispatcher().touchMoved(kFingerId, m_fingerAt);
    frames(1);
}

void Journey::cancelTouch() {
    if (!m_fingerDown) {
        ADD_FAILURE() << "cancelling a finger that is not down";
        return;
    }
    // Ends the touch as the system does when it takes it away: widgets hear of a cancel and not of
    // a lift.
    m_fingerDown = false;
    director().getTouchDispatcher().touchCancelled(kFingerId);
    frames(1);
}

void Journey::tap(std::string_view name) {
    // Only a point is sent, not the node, so the touch goes through the dispatcher like a real one
    // and something lying over the node's centre may take it. The frame between touch and lift
    // lets the client draw and handle the pressed state.
    const engine::Node* node = require(name);
    if (!node) return;
    touchAt(centreOf(*node));
    frames(1);
    release();
}

void Journey::press(std::string_view name, double seconds) {
    // Leaves the finger down after the time has passed, so that the held state can be looked at.
    // The journey has to call release() or cancelTouch() itself, or the next touch lifts it.
    const engine::Node* node = require(name);
    if (!node) return;
    touchAt(centreOf(*node));
    advance(seconds);
}

void Journey::drag(std::string_view name, engine::Vec2 delta) {
    const engine::Node* node = require(name);
    if (!node) return;
    const engine::Vec2 start = centreOf(*node);
    touchAt(start);
    frames(1);
    // Each point is worked out from the start and not added to the last one, so rounding errors do
    // not pile up and the final step, with a factor of 1, lands at start plus delta. With four
    // steps and a delta of (100, 0) the finger would stand at 25, 50, 75 and 100. A frame after
    // each step lets scrolling views follow.
    for (int step = 1; step <= kDragSteps; ++step) {
        m_fingerAt = start + delta * (static_cast<float>(step) / kDragSteps);
        director().getTouchDispatcher().touchMoved(kFingerId, m_fingerAt);
        frames(1);
    }
    release();
}

void Journey::type(std::string_view text) {
    auto& keyboard = director().getKeyboard();
    // Text goes to whichever field owns the focus, so a journey taps the field first. Without an
    // owner the text would be lost silently; the failure makes that visible.
    if (!keyboard.getFocusOwner()) {
        ADD_FAILURE() << "typing \"" << text << "\" with no text field in focus";
        return;
    }
    keyboard.insertText(text);
    frames(1);
}

void Journey::back() {
    director().getKeyboard().keyReleased(engine::Key::back);
    frames(1);
}

// ---- What is shown ----

engine::Node* Journey::find(std::string_view path) const {
    // Each name of the path is looked for below the node found for the name before it. In
    // "csd/TopBannerLayer.csb>word_gold" the first round finds the layer and the second searches
    // only inside it. There is no second try: if the front-most match of the first name lacks the
    // next one, the result is null even when another match further back has it.
    const engine::Node* found = director().getRunningScene();
    while (found) {
        const std::size_t slash = path.find(kPathSeparator);
        const std::string_view name = path.substr(0, slash);
        // `found` is emptied before the walk, so a name that nothing bears ends the loop with
        // null. The node searched in is excluded, so a path can name a child that is called the
        // same as its parent.
        const engine::Node* within = std::exchange(found, nullptr);
        walkShown(*within, [&](const engine::Node& node) {
            if (&node != within && node.getName() == name) found = &node;
        });
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<engine::Node*>(found);
}

int Journey::countShown(std::string_view name) const {
    // Takes a single name and not a path, since the separator is not split here. Unlike find(), it
    // also counts the scene itself if that bears the name. With no running scene the count is 0.
    const engine::Node* scene = director().getRunningScene();
    int count = 0;
    if (scene) walkShown(*scene, [&](const engine::Node& node) { count += node.getName() == name ? 1 : 0; });
    return count;
}

std::string Journey::shownNames() const {
    std::ostringstream names;
    const engine::Node* scene = director().getRunningScene();
    if (!scene) return "(no running scene)";
    walkShown(*scene, [&](const engine::Node& node) {
        if (!node.getName().empty()) names << ' ' << node.getName();
    });
    return names.str();
}

engine::Node* Journey::require(std::string_view name) const {
    engine::Node* node = find(name);
    // The failure lists all the names shown, which usually tells whether the wrong screen is open
    // or the widget is hidden. It does not stop the journey, so callers have to check for null.
    if (!node) ADD_FAILURE() << "nothing named \"" << name << "\" is shown; shown are:" << shownNames();
    return node;
}

std::string Journey::textOf(std::string_view name) const {
    // The kinds of widget that carry text share no common way to read it, so each is tried in
    // turn. An empty result without a failure means a widget whose text is empty; a missing node
    // or a widget of another kind fails the journey as well.
    const engine::Node* node = require(name);
    if (!node) return {};
    if (const auto* text = dynamic_cast<const engine::Text*>(node)) return text->getString();
    if (const auto* text = dynamic_cast<const engine::TextBMFont*>(node)) return text->getString();
    if (const auto* field = dynamic_cast<const engine::TextField*>(node)) return field->getString();
    if (const auto* box = dynamic_cast<const engine::EditBox*>(node)) return box->getText();
    if (const auto* button = dynamic_cast<const engine::Button*>(node)) return button->getTitleText();
    ADD_FAILURE() << "\"" << name << "\" shows no text";
    return {};
}

namespace {

// The findings that journeys' pictures are left alone for, each with its reason: the picture (below gallery/;
// empty for every picture), the rule, and the node the finding names (a part of its path).
struct LeftAlone {
    std::string_view picture;
    LayoutRule rule;
    std::string_view where;
    std::string_view reason;
};
// Rule, picture and path must all fit. The path may be any part of the finding's:
// "TalentLayer.csb:" covers every node of that layout, while a longer one covers only a branch of
// it. A new entry should name its picture, because an empty picture silences the finding
// everywhere.
constexpr LeftAlone kLeftAlone[] = {
    {"guild/quick-join-notice.png", LayoutRule::textUnderAPicture,
     "GuildQuickJoinLayer.csb:panel_root/panel_middle/list",
     "the card hides the search's rows behind it on purpose, and the check counts their ink under a row's dot "
     "as the dot's"},
    {"guild/GreetingHelp.png", LayoutRule::textUnderAPicture, "GuildSayHiLayer.csb:panel_root/bgLayout/",
     "the help panel opens over the greeting's own page, which waits dimmed behind it"},
    {"card/chest-contents.png", LayoutRule::textUnderAPicture, "MonthlyCardInfoLayer.csb:panel_root/panel_middle/",
     "a chest's contents open in a panel over the card's own page, which waits dimmed behind it"},
    {"TrainingLayer-detail.png", LayoutRule::textUnderAPicture, "TrainingLayer.csb:panel_root/panel_top/",
     "the soldier's details open in a panel over the training page, which waits behind it"},
    {"guide/profile-talent.png", LayoutRule::textUnderAPicture,
     "PlayerInfoLayer.csb:", "the guide's speaker and words stand over the screen while it points at a part of it"},
    {"guide/talent-cell.png", LayoutRule::textUnderAPicture, "TalentLayer.csb:",
     "the guide's speaker and words stand over the screen, and its ring round the part it points at"},
    {"guide/zh/home-plot.png", LayoutRule::textUnderAPicture, "TopAndBottomLayer.csb:",
     "the guide's speaker and words stand over the HUD's top while it points at the farm's plot"},
    {"processMgrLayer-tall.png", LayoutRule::emptyBand, "csd/processMgrLayer.csb",
     "the journey opens the queue overview under a title bar, where the HUD's button opens it bare: a dialog in the "
     "middle of the screen, with no room of a full screen to fill"},
    {"ArchitectureDetailedLayer2-502-tall.png", LayoutRule::emptyBand, "csd/ArchitectureDetailedLayer2.csb",
     "the level table has a row for each level of the building: the bank's five"},
};

// Full screens whose empty bands the layout check leaves alone on phones of other heights, in the gallery's walks and
// in journeys alike, and why. Most hold a list that reaches the chat strip and is as long as its data: the rows the
// gallery's sample gives leave the rest of it bare.
struct BandsLeftAlone {
    std::string_view screen;
    std::string_view reason;
};
// The screen's key has to match in full here, not in part. Each entry needs a reason that is not
// empty, because an empty one is how the lookup below reports that a screen is not listed.
constexpr BandsLeftAlone kBandsLeftAlone[] = {
    {"csd/FightAniGuideLayer.csb", "the intro battle is a moving scene: its ship and stars cross the whole screen"},
    {"csd/Loading.csb", "its starry back fills the screen, and shooting stars cross it between the logo and the bar"},
    {"csd/MaiContentLayer.csb", "a mail's text is as long as the mail: the sample's runs to two lines"},
    {"csd/ArmyAttackLayer.csb", "a slider for each kind of soldier at home: the sample's three"},
    {"csd/ArmyCheckLayer.csb", "a card for each kind of soldier held: the sample's four"},
    {"csd/BattleWarningLayer.csb",
     "an incoming attack's soldiers, bonuses and talents, in a list that reaches the chat strip: the sample's three, "
     "two and two"},
    {"csd/BookmarkLayer.csb", "a row for each bookmark: the sample's three"},
    {"csd/BossDropLayer.csb", "a block for each rank band of the boss's rewards: the sample's four"},
    {"csd/BossLayer.csb", "the boss stands on a stage made for its art, and the sample's picture is a small one"},
    {"csd/BossRankingLayer.csb", "a row for each ranked commander: the sample's five"},
    {"csd/ChatMenuLayer.csb", "a conversation is as long as its messages: the sample's five"},
    {"csd/CityBuffLayer.csb", "a row for each effect on the base: the sample's three"},
    {"csd/EventLayer.csb", "a row for each running event: the sample's four"},
    {"csd/GroupFightLayer.csb", "a row for each fleet of the rally: the sample's three"},
    {"csd/GuildBagDistributeLayer.csb", "a card for each guild member: the sample's four"},
    {"csd/GuildBagHistoryLayer.csb", "a card for each entry of the log: the sample's three"},
    {"csd/GuildBagLayer.csb", "a row for each item in the storage: the sample's one"},
    {"csd/GuildBuildingLayer.csb", "a card for each guild building of the tab: the sample's two"},
    {"csd/GuildLayerApprovalLayer.csb", "a row for each request to join: the sample's two"},
    {"csd/GuildLayer_2.csb", "the hall's list has a row for each member: the sample's five"},
    {"csd/GuildLayer_3.csb", "a row for each member: the sample's four"},
    {"csd/GuildSearchLayer.csb", "a row for each guild found: the sample's four"},
    {"csd/GuildSettingLayer.csb", "a row for each setting the player's rank may change: two for the sample's"},
    {"csd/MailMainLayer.csb", "a row for each mail of the tab: the sample's six"},
    {"csd/PackHoliday.csb", "a row for each good of the pack: the sample's two"},
    {"csd/PackageLayer.csb", "a slot for each item held: the sample's six"},
    {"csd/PlayerImageLayer.csb", "the button under the stage shows only for an avatar other than the one in use"},
    {"csd/PveInstanceLayer.csb", "a row for each enemy of the outpost: the sample's two"},
    {"csd/PveRankingPopup.csb", "a row for each ranked commander: the sample's five"},
    {"csd/PvpReportArmyDetailLayer.csb", "a row for each fleet of the battle: the sample's three"},
    {"csd/QuestLayer.csb", "a row for each task of the tab: the sample's four"},
    {"csd/RankingListLayer_2.csb", "a row for each ranked commander: the sample's ten"},
    {"csd/ReinforcementHistoryLayer.csb", "a row for each reinforcement sent: the sample's four"},
    {"csd/ReinforcementInfoLayer.csb", "a row for each fleet stationed: the sample's two"},
    {"csd/ReportsLayer.csb", "a row for each report of the tab: the sample's six"},
    {"csd/ResearchLayer2.csb", "the chosen category's technologies: the sample's two"},
    {"csd/ScientificLayer.csb",
     "a page's technologies spread down the list, and the steep line between the sample's two leaves a fifth bare"},
    {"csd/ShopLayer.csb", "a tile for each gold pack: the sample's two"},
    {"csd/SuperMineInfo.csb", "a row for each fleet in the mine: the sample's three"},
    {"csd/TreatmentLayer.csb", "a row for each kind of wounded soldier: none in the sample"},
    {"csd/UseBuffLayer.csb", "a row for each item of the effect: the sample's one"},
    {"csd/UseItemLayer.csb", "a row for each item of the kind: the sample's two"},
};

std::string_view bandsLeftAloneFor(std::string_view screen) {
    // The returned view points at a literal of the table, so it stays valid for the whole run.
    const auto alone = std::ranges::find(kBandsLeftAlone, screen, &BandsLeftAlone::screen);
    return alone == std::end(kBandsLeftAlone) ? std::string_view() : alone->reason;
}

bool isLeftAlone(const std::string& picture, const LayoutFinding& finding) {
    // For empty bands the screen alone can decide: one at "csd/ShopLayer.csb" is left alone in
    // every picture. One at "csd/processMgrLayer.csb" is not in that table, so it falls through to
    // the list below and is excused only in "processMgrLayer-tall.png".
    if (finding.rule == LayoutRule::emptyBand && !bandsLeftAloneFor(finding.where).empty()) return true;
    return std::ranges::any_of(kLeftAlone, [&](const LeftAlone& alone) {
        return alone.rule == finding.rule && (alone.picture.empty() || alone.picture == picture) &&
               finding.where.find(alone.where) != std::string::npos;
    });
}

}  // namespace

std::string_view Journey::whyBandsLeftAlone(std::string_view screen) {
    return bandsLeftAloneFor(screen);
}

void Journey::showAlone(const std::vector<engine::Node*>& kept) {
    // Tells whether a node is a kept one or an ancestor of one, by climbing from each kept node to
    // the root. Such a node must stay visible, or the kept one would vanish with it.
    const auto holdsOne = [&kept](const engine::Node* node) {
        return std::ranges::any_of(kept, [node](const engine::Node* one) {
            for (const engine::Node* up = one; up; up = up->getParent()) {
                if (up == node) return true;
            }
            return false;
        });
    };
    // From each kept node the climb goes up to the root and hides the siblings at every level. If
    // the root holds A and B, and A holds a1 and a2, keeping a1 hides a2 and then B. What lies
    // below a kept node is not touched. The pointers must not be null.
    for (engine::Node* one : kept) {
        for (engine::Node* node = one; node->getParent(); node = node->getParent()) {
            for (const auto& sibling : node->getParent()->getChildren()) {
                // Nodes that are hidden already are passed over and not recorded, so that TearDown
                // does not show something the game itself had hidden.
                if (holdsOne(sibling.get()) || !sibling->isVisible()) continue;
                sibling->setVisible(false);
                m_hidden.emplace_back(sibling);
            }
        }
    }
}

void Journey::savePicture(const std::string& file) {
    // The file is a path below the gallery folder, such as "guild/GreetingHelp.png", and its
    // folders are made as needed. An error in making them is not reported here, because the
    // screenshot then fails with the full path.
    std::error_code error;
    const std::filesystem::path where = galleryFolder() / file;
    std::filesystem::create_directories(where.parent_path(), error);
    const std::string path = where.string();
    if (engine::DrawProbe::current()) {
        // The gallery watches this frame with its own layout check.
        EXPECT_TRUE(director().saveScreenshot(path)) << "no picture saved at " << path;
        return;
    }
    LayoutCheck check;
    // The bands count on a phone taller or shorter than the one the layouts are drawn for, as in the gallery's
    // walks on such phones. The design height follows the frame's shape, so it is the design's own that tells.
    const engine::Size design = director().getDesignSize();
    // A design of 640 x 960 gives 960 - 640 * 1.5 = 0, so bands are not checked; one of 640 x 1136
    // gives 176, so they are. The margin of 1 absorbs rounding in the design height.
    check.setBandsChecked(std::abs(design.height - design.width * kLaidOutShape) >= 1);
    {
        // The check watches only while this scope lives, so both the picture and the comparison
        // draw have to happen inside it. The findings are read after it has ended.
        const engine::DrawProbe::Scope watching(check);
        EXPECT_TRUE(director().saveScreenshot(path)) << "no picture saved at " << path;
        check.drawAndCompare();
    }
    // A date of 1970 is a clock that the journey never set: no player sees one.
    if (const engine::Node* scene = director().getRunningScene()) {
        walkShown(*scene, [&](const engine::Node& node) {
            const auto* text = dynamic_cast<const engine::Text*>(&node);
            // The pattern stops after the zero of the day, so it fits the first nine days of 1970.
            // A clock that started at zero and has run for 100 hours shows 5 January and is still
            // caught.
            if (text && text->getString().find("1970-01-0") != std::string::npos)
                ADD_FAILURE() << file << ": a date of 1970, with no server clock: \"" << text->getString() << "\"";
        });
    }
    // The language is read back from the stored setting, so a picture taken after chooseLanguage
    // is judged by the language then in use. The list of allowed Latin words is needed only for
    // Chinese.
    LayoutCheck::Language language;
    language.chinese = engine::Settings::shared().getInt(kLanguageSetting) == LocalizationManager::LANG_chinese;
    if (language.chinese) language.latinWords = LayoutCheck::chineseSetLatinWords();
    for (const LayoutFinding& finding : check.findings(language)) {
        if (isLeftAlone(file, finding)) continue;
        ADD_FAILURE() << file << ": " << ruleName(finding.rule) << ": \"" << finding.text << "\" at " << finding.where
                      << (finding.other.empty() ? "" : " (" + finding.other + ")");
    }
}

void Journey::chooseLanguage(int language) {
    // The setting is stored before the texts are reloaded, and the items come after the texts. The
    // change lasts for this journey only, since SetUp writes English again.
    engine::Settings::shared().setInt(kLanguageSetting, language);
    LocalizationManager::getInstance()->reloadLanguage();
    ItemManager::getInstance()->loadData();
    ItemManager::getInstance()->loadTipsItems();
}

// ---- Screens ----

void Journey::leaveGameOnServer() {
    // Logs the client out while the local server keeps running, so that a journey can enter again.
    // The login state is cleared only after the frames, so that handling the close cannot
    // overwrite the values set here.
    NetworkManager::getInstance()->close();
    // The socket's news of the close arrives on a later frame.
    frames(3);
    auto login = LoginProxy::getInstance();
    login->m_loginState = LoginProxy::LS_idle;
    login->m_isInGame = false;
    login->m_loginSent = false;
    RoleProxy::getInstance()->clear();
}

bool Journey::dropAndReconnect() {
    constexpr int kReconnectSeconds = 10;
    LocalServer& local = server();
    // The connected and in-game flags may still be true from before the loss, until the client
    // notices it. A role request more than at the start proves a new login: with one received
    // before the drop, the method waits for the second.
    const std::size_t roles = local.received<MsgProto::MsgC2SReqRoleInfo>().size();
    // Each drop here stands for the loss of a connection that lasted: one lost soon after its login would wait
    // before its reconnect, and a run of them would end in the lost-connection alert.
    LoginProxy::getInstance()->m_sinceRoleAnswer = LoginProxy::kQuickLossSeconds;
    local.drop();
    // Gives the client ten steps of a second each to come back. Running out of them returns false
    // without failing the journey, so the caller has to check the result.
    for (int second = 0; second < kReconnectSeconds; ++second) {
        advance(1.0);
        if (NetworkManager::getInstance()->isConnect() && LoginProxy::getInstance()->m_isInGame &&
            local.received<MsgProto::MsgC2SReqRoleInfo>().size() > roles) {
            // What the new role brings is in.
            advance(1.0);
            return true;
        }
    }
    return false;
}

void Journey::showHomeBase(std::chrono::duration<double> settle) {
    // The HUD is created before the role message is broadcast, so that it is there to hear it and
    // fill in its values. The base's scene comes after that, and any version notice that opens
    // over it is closed last.
    UIManager::getInstance()->createTopAndBottom();
    Utils::broadcastLayerMessage(LayerMessage::MT_role_info_init);
    SceneTransfer scene{std::string(Res::path_CastleLayer)};
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, scene);
    advance(settle);
    readVersionNotices();
}

void Journey::readVersionNotices() {
    constexpr int kNoticePages = 10;
    // The button is looked for inside the notice, so a "btn_confirm" of another popup is not
    // tapped by mistake. One tap may only bring the next page, hence the loop. It stops after ten
    // pages, and a notice still open then is left for the caller to find.
    const std::string confirm = VersionNoticeLayer::getKey() + ">btn_confirm";
    for (int page = 0; page < kNoticePages && isShown(VersionNoticeLayer::getKey()); ++page) {
        tap(confirm);
        advance(0.5);
    }
}

void Journey::enterHomeBaseOnServer() {
    // isInGame is set after plugHooks(), so that this answer stands whatever the plugged hooks
    // bring. A failed ASSERT leaves only this method; a journey that must not go on has to check
    // HasFatalFailure().
    plugHooks();
    UiHooks::getInstance()->isInGame = [] { return true; };
    ASSERT_TRUE(enterGameOnServer());
    showHomeBase(std::chrono::seconds(1));
    ASSERT_FALSE(isShown(VersionNoticeLayer::getKey()));
}

bool Journey::enterGameOnServer() {
    LocalServer& local = server();
    // The address where the login answer leaves it, so that the watch reconnects to it after a loss.
    auto login = LoginProxy::getInstance();
    login->m_serverHost = local.gameHost();
    login->m_serverPort = local.gamePort();
    // Connecting and logging in are separate steps, and the login is sent only once the connection
    // stands. The method returns false at the first wait that does not succeed, and true only when
    // the server has fallen quiet after the login.
    auto network = NetworkManager::getInstance();
    network->connect(login->m_serverHost, login->m_serverPort);
    if (!LocalServer::waitUntil([&] { return network->isConnect(); })) return false;
    LoginProxy::getInstance()->loginGame();
    if (!LocalServer::waitUntil([] { return LoginProxy::getInstance()->getIsInGame(); })) return false;
    return local.settle();
}

bool opensUnderABanner(std::string_view key) {
    // The answer comes from the titles registered with the factory, so it holds only after SetUp
    // has registered the screens.
    return !UIFactory::getInstance()->titleKeyOf(key).empty();
}

bool opensBare(std::string_view key) {
    // open() pushes every key that is missing here with a banner, so a new popup without one has
    // to be added. The set is built on the first call and kept.
    static const std::set<std::string_view> bare = {Res::path_CommonPopup,
                                                    Res::path_PromptLayer,
                                                    Res::path_TipsPopup,
                                                    Res::path_VersionLayer,
                                                    Res::path_NetworkLoadingLayer,
                                                    Res::path_Loading,
                                                    Res::path_LoginLayer,
                                                    Res::path_openingShowLayer,
                                                    Res::path_GmLayer,
                                                    Res::path_TopAndBottomLayer,
                                                    Res::path_TopBannerLayer,
                                                    Res::path_TransferLayer,
                                                    Res::path_ScrollingNoticeLayer,
                                                    Res::path_CastleLayer,
                                                    Res::path_BuildingBarLayer,
                                                    Res::path_ArchitectureKeyLayer,
                                                    Res::path_processMgrLayer,
                                                    Res::path_PaymentPopup,
                                                    Res::path_LackResourcesLayer2,
                                                    Res::path_ItemPopup,
                                                    Res::path_ItemUseLayer,
                                                    Res::path_TraininginfoLayer,
                                                    Res::path_PlayerChangeNamePopup,
                                                    Res::path_UseSpeedUpLayer,
                                                    Res::path_BigMapLayer,
                                                    Res::path_DistanceLayer,
                                                    Res::path_BuildingSignLayer,
                                                    Res::path_InvestigationOfCrimesSignLayer,
                                                    Res::path_BossPanelLayer,
                                                    Res::path_CapitalPopup,
                                                    Res::path_WarpConfirmPopup,
                                                    Res::path_MapSearchPopup,
                                                    Res::path_GroundManagementHUD,
                                                    Res::path_CampaignLine,
                                                    Res::path_MarchTimeLayer,
                                                    Res::path_BattleWarningPopup,
                                                    Res::path_BookmarkItemLayer,
                                                    Res::path_BookmarkPopup,
                                                    Res::path_Velmara_Layer,
                                                    Res::path_RelicInspireLayer,
                                                    Res::path_GuildAdministrationLayer,
                                                    Res::path_GuildLayer_4,
                                                    Res::path_ReinforcementPopup,
                                                    Res::path_GroupTimePopup,
                                                    Res::path_GuildQuickJoinLayer,
                                                    Res::path_GuildSayHiLayer,
                                                    Res::path_PveFirstkillLayer,
                                                    Res::path_WorldBossInfoLayer,
                                                    Res::path_PvpReportLayer,
                                                    Res::path_ScoutReportLayer,
                                                    Res::path_CollectionReportLayer,
                                                    Res::path_PveReportLayer,
                                                    Res::path_FightAniGuideLayer,
                                                    Res::path_ChatLayer,
                                                    Res::path_PackContentLayer,
                                                    Res::path_PackLayer,
                                                    Res::path_FirstPayGift,
                                                    Res::path_FBBindGiftLayer,
                                                    Res::path_GetRewardAlert,
                                                    Res::path_EventDetailLayer_1,
                                                    Res::path_GuideTipsLayer,
                                                    Res::path_ScientificPopup,
                                                    Res::path_ScienceUpgrade,
                                                    Res::path_taskTipsPopup,
                                                    Res::path_taskRewardPopup,
                                                    Res::path_SkillPopup,
                                                    Res::path_TalentUpPopup};
    return bare.contains(key);
}

void Journey::open(const std::string& key, engine::Ref<Param> param, int mode) {
    // The push goes through the UI channel, as it does in the game, and not straight to the UI
    // manager. No frame is run here, so the journey lets time pass before it touches the new
    // screen.
    LayerPush push(key);
    push.param = std::move(param);
    push.mode = mode;
    push.showBanner = !opensBare(key);
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, push);
}

void Journey::addLayout(const std::string& key, std::string_view xml) {
    constexpr std::string_view kBuiltEnding = ".csb";
    std::string file = key;
    // The key names a built layout, but the file written is its XML source: "csd/Sample.csb" is
    // stored as "csd/Sample.xml". A key with another ending is used unchanged.
    if (file.ends_with(kBuiltEnding)) file.replace(file.size() - kBuiltEnding.size(), kBuiltEnding.size(), ".xml");
    // The folder is made part of the search path on the first call only, so adding several layouts
    // does not add it several times. It lies in the journey's own data folder.
    if (m_layoutFolder.empty()) {
        m_layoutFolder = m_dataFolder + "layouts/";
        engine::FileUtils::shared().addSearchPath(m_layoutFolder, true);
    }
    const std::filesystem::path path = m_layoutFolder + file;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::FileUtils::shared().writeStringToFile(xml, path.string())) << path;
    // The lookup of this name may be cached from before the file was written, so the cache is
    // emptied after the write and not before it.
    engine::FileUtils::shared().purgeCachedEntries();
}

void Journey::transfer(const std::string& key, engine::Ref<Param> param) {
    // Changes the scene without the HUD, whereas showHomeBase creates the HUD itself and leaves
    // this flag as it is. Like open(), it runs no frame.
    SceneTransfer message(key);
    message.param = std::move(param);
    message.showHud = false;
    EventManager::getInstance()->dipatcherEvent(EventManager::kUiChannel, message);
}
