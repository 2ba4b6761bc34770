// Another player's card: the avatar on the lit stage, the name with the guild's short name, the player and server
// ids, level, power and kills, with the player's attribute list and a private chat. It asks the server for the
// player's short profile and plays its opening once the answer is in.
#pragma once

#include <cstdint>
#include <string>

#include "core/BaseLayer.h"
#include "home/state/HomeRecords.h"

class PlayerCheckLayer : public BaseLayer {
public:
    static const std::string& getKey();

    PlayerCheckLayer();
    ~PlayerCheckLayer() override;

    // The base's binding of clicks stays in reach beside this screen's own click handler.
    using BaseLayer::onClick;

    bool init() override;
    void requestPlayerInfo();
    void refresh(const DataStruct::BriefAttributeInfo& brief);
    void showEffect();
    void createAni();
    void onClick();
    void openChat();

    std::uint32_t getRoleId() const { return m_roleId; }

private:
    void setStartStates();

    std::uint32_t m_roleId = 0;
    std::uint32_t m_shownRoleId = 0;
    std::uint32_t m_shownAvatarId = 0;
    std::string m_shownName;
    // The card plays its opening once: a second answer (the server's repeat) only refreshes the figures, since
    // the opening moves the widgets by fixed steps and adds the stage's animations.
    bool m_openingPlayed = false;
};
