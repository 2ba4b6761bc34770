// Holds the button functions of the open alerts, keyed by the dialog's own name (its address as text), so that
// each runs at most once: running one takes it out first.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Singleton.h"

class AlertProxy : public Singleton<AlertProxy> {
public:
    using Callback = std::function<void()>;

    // Stores the function in the first or the second list, in place of one of the same name.
    void addCallback(const std::string& name, Callback callback, bool first);
    void removeCallback(const std::string& name, bool first);
    // Runs the dialog's function and forgets it; nothing when there is none. The function may open another alert.
    void callBackOne(const std::string& name);
    void callBackSecond(const std::string& name);

    bool hasCallback(const std::string& name, bool first) const;
    // How many functions wait, in both lists: a closed dialog must leave none behind.
    std::size_t size() const { return m_firstCallBacks.size() + m_secondCallBacks.size(); }

private:
    static void runAndForget(std::unordered_map<std::string, Callback>& callbacks, const std::string& name);

    std::unordered_map<std::string, Callback> m_firstCallBacks;
    std::unordered_map<std::string, Callback> m_secondCallBacks;
};
