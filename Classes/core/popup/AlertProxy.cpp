/*
 * Both lists go by the same names, and the flag `first` picks the list to store in, remove from or
 * ask, while the two run methods share one helper that differs only in the list it is given.
 */
#include "core/popup/AlertProxy.h"

#include <utility>

void AlertProxy::addCallback(const std::string& name, Callback callback, bool first) {
    (first ? m_firstCallBacks : m_secondCallBacks)[name] = std::move(callback);
}

void AlertProxy::removeCallback(const std::string& name, bool first) {
    (first ? m_firstCallBacks : m_secondCallBacks).erase(name);
}

void AlertProxy::callBackOne(const std::string& name) {
    runAndForget(m_firstCallBacks, name);
}

void AlertProxy::callBackSecond(const std::string& name) {
    runAndForget(m_secondCallBacks, name);
}

bool AlertProxy::hasCallback(const std::string& name, bool first) const {
    return (first ? m_firstCallBacks : m_secondCallBacks).contains(name);
}

void AlertProxy::runAndForget(std::unordered_map<std::string, Callback>& callbacks, const std::string& name) {
    const auto found = callbacks.find(name);
    if (found == callbacks.end()) return;
    // Out of the list before it runs: the function may add or remove entries, even under its own name.
    const Callback callback = std::move(found->second);
    callbacks.erase(found);
    // Calling an empty std::function throws, so an entry stored without a function is dropped
    // silently.
    if (callback) callback();
}
