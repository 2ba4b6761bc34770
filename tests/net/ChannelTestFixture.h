// What the channel tests share: a scripted or desktop host plugged in, a listening screen on the broadcast list and
// the login state's channel, the prompts that error notices would show, and the next frame on demand.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/Localization.h"
#include "core/EventManager.h"
#include "core/message/LayerMessage.h"
#include "engine/base/UiThread.h"
#include "net/channel/ChannelManager.h"
#include "net/connection/ErrorManager.h"

class ChannelTestFixture : public ::testing::Test {
public:
    // One notification as a listener heard it: its type and the chain's values where it has one of the shapes
    // the channel sends ((int), (int, string)).
    struct Heard {
        int type = 0;
        int count = 0;
        int number = 0;
        std::string text;
        bool operator==(const Heard&) const = default;
        friend void PrintTo(const Heard& heard, std::ostream* out) {
            *out << "{" << heard.type << ", " << heard.count << ", " << heard.number << ", \"" << heard.text << "\"}";
        }
    };

protected:

    void SetUp() override {
        engine::runUiThreadTasks();
        EventManager::getInstance()->clear();
        ChannelManager::getInstance()->setUID("");
        m_screen = EventManager::getInstance()->listen(kScreen, [this](BaseMessage& message) { hear(message, screen); });
        m_onList = EventManager::getInstance()->setEventName(kScreen);
        m_login = EventManager::getInstance()->listen(EventManager::kLoginChannel,
                                                      [this](BaseMessage& message) { hear(message, login); });
        ErrorManager::getInstance()->setPromptPopup([this](const std::string&, float, engine::Ref<Param> param) {
            std::string text;
            if (Param::read(param, text)) prompts.push_back(text);
        });
    }
    void TearDown() override {
        engine::runUiThreadTasks();
        ErrorManager::getInstance()->setPromptPopup(nullptr);
        ChannelManager::getInstance()->setUID("");
        EventManager::getInstance()->clear();
        Localization::getInstance()->clear();
    }

    // Runs what was posted for the next frame.
    static void nextFrame() { engine::runUiThreadTasks(); }

    static constexpr const char* kScreen = "ChannelTestScreen";
    std::vector<Heard> screen;
    std::vector<Heard> login;
    std::vector<std::string> prompts;

private:
    static void hear(BaseMessage& message, std::vector<Heard>& into) {
        const auto* notice = message.as<LayerMessage>();
        if (!notice) return;
        Heard heard{notice->type};
        if (const Param* chain = notice->param) {
            heard.count = chain->m_count;
            if (!Param::probe(chain, heard.number, heard.text)) Param::probe(chain, heard.number);
        }
        into.push_back(heard);
    }

    engine::Subscription m_screen;
    engine::Subscription m_onList;
    engine::Subscription m_login;
};
