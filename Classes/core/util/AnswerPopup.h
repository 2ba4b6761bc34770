// A popup that a server answer opens belongs to the player's own request. The proxy that sends the request notes
// it here; its handler asks here before it takes the answer in. An answer nobody asked for, a second answer to one
// request and an answer while the popup is already open are all refused, so that a server can neither open the
// popup unasked nor stack copies of it.
//
//     void HelpProxy::requestHelpList() { m_listPopup.asked(); sendRequest(...); }
//     void HelpProxy::handleMsgS2CAckHelperList(...) { ...; if (!m_listPopup.claim()) return; ... open it ... }
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class AnswerPopup {
public:
    // The key of the popup the answer opens.
    explicit AnswerPopup(std::string key) : m_key(std::move(key)) {}

    // The player's request went out: one answer about `subject` (a monster, a target; 0 for requests about
    // nothing in particular) may open the popup. A newer request takes the place of one still unanswered.
    void asked(std::int64_t subject = 0) { m_asked = subject; }
    // True for the answer the player's request is owed, about that subject, while no popup of the key is open;
    // the request is answered either way when it names that subject.
    bool claim(std::int64_t subject = 0);
    // Whether a popup of the key is open.
    bool isOpen() const;
    // No request is waiting (logout).
    void forget() { m_asked.reset(); }

    const std::string& key() const { return m_key; }

private:
    std::string m_key;
    std::optional<std::int64_t> m_asked;
};
