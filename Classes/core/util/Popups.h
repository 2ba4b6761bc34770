// Opening and closing layers without building the UI manager's messages by hand: a layer by its key as a new
// scene, a popup or a popup that closes itself, and the ways of closing popups.
#pragma once

#include <string>

class Param;

namespace engine {
class Node;
}

namespace Utils {

// Opens the layer of `key`. `mode`: 0 a new scene (with the top banner), 1 a popup, 2 a popup that closes itself;
// `zOrder` 0 is the UI manager's default. The title is shown as it is given. `param` may be null.
void createPopup(const std::string& key, std::string title, Param* param, bool closeOnOutsideTouch, bool showBanner,
                 bool onTopLayer, int bannerType, int mode, int zOrder, bool keep, bool hideBannerChat);

// Opens the layer of `key` as a popup that closes itself after `seconds`. The last argument is not used.
void createPopupAuto(const std::string& key, float seconds, Param* param, int unused);

// Closes the newest popup of the current scene, or every popup of it (those on the top layer stay).
void removePopup(bool all);
// Leaves the current pushed scene.
void removeNormalLayer();
// Closes the newest `count` popups, newest first, stopping when there are no more.
void removePopup(int count);
// Closes this popup when it is one; anything else is left as it is. Screens close themselves this way, so that a
// popup opened after them stays open.
void removePopupSelf(engine::Node* node);

}  // namespace Utils
