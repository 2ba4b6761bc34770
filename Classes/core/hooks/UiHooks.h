// What the screen foundation needs from the layers above it (the network, the login state, the newbie guide, the
// help desk, the sounds), as functions that the application plugs in at start-up. Each one left empty reads as
// "nothing there": no channel, not in the game, no guide, no help desk, no sound.
#pragma once

#include <functional>
#include <string>

#include "base/Singleton.h"

class UiHooks : public Singleton<UiHooks> {
public:
    // Whether the publishing channel gave a channel id (the first screen is then the loading, else the developer
    // login).
    std::function<bool()> hasChannelId;
    // Whether the player is in the game (the scrolling notice follows the scenes only then).
    std::function<bool()> isInGame;
    // Whether the newbie guide runs, and whether its current step is the one that lets the version notice show.
    std::function<bool()> isGuideActive;
    std::function<bool()> isGuideAtVersionNoticeStep;
    // Starts the guide of a new task, if one waits, after a scene transfer while no guide runs.
    std::function<void()> checkNewTaskGuide;
    // Opens the help-desk article of that id, with the player's details attached.
    std::function<void(const std::string& articleId)> showHelpArticle;
    // Plays an effect sound by its key ("pageopen" for every opened layer).
    std::function<void(const std::string& soundKey)> playEffect;

    // The calls, safe when a hook is not plugged in.
    bool channelIdGiven() const { return hasChannelId && hasChannelId(); }
    bool inGame() const { return isInGame && isInGame(); }
    bool guideActive() const { return isGuideActive && isGuideActive(); }
    bool guideAtVersionNoticeStep() const { return isGuideAtVersionNoticeStep && isGuideAtVersionNoticeStep(); }
    void newTaskGuide() const {
        if (checkNewTaskGuide) checkNewTaskGuide();
    }
    void helpArticle(const std::string& articleId) const {
        if (showHelpArticle) showHelpArticle(articleId);
    }
    void effect(const std::string& soundKey) const {
        if (playEffect) playEffect(soundKey);
    }

    // Unplugs every hook (tests, logout of a test's application).
    void clear() { *this = UiHooks(); }
};
