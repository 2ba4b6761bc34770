// The game's modal alert: any part of the client opens one with its texts, its type (which buttons it has) and the
// functions its buttons run, and can change the open alerts in place.
#pragma once

#include <functional>
#include <string>

#include "core/popup/AlertData.h"

namespace Utils {

// Opens an alert popup above the screens. Each function runs at most once, after the dialog has closed (when
// `closeOnClick`); the close function runs before the close button's shrink.
void createAlertDialog(const std::string& title, const std::string& content, DataStruct::AlertData::AlertType type,
                       const std::function<void()>& firstCallBack, const std::function<void()>& secondCallBack,
                       bool closeOnOutsideTouch, bool showClose, const std::function<void()>& closeCallBack,
                       bool closeOnClick, bool onTopLayer, bool isRichText);

// Gives every open alert this content and these functions in place of its own. The fourth flag is not used.
void updateAlertDialog(const std::string& title, const std::string& content, DataStruct::AlertData::AlertType type,
                       const std::function<void()>& firstCallBack, const std::function<void()>& secondCallBack,
                       bool unused, bool showClose, const std::function<void()>& closeCallBack, bool closeOnClick,
                       bool isRichText);

}  // namespace Utils
