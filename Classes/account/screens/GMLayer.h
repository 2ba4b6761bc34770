// The game-master console of the testers: a typed command line goes to the game server, which carries it out.
// Three shortcuts grant one of every item, speed-up item or piece of equipment, with one request a table row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/BaseLayer.h"

class GMLayer : public BaseLayer {
public:
    static constexpr std::string_view kCommandField = "TextField_1";
    static constexpr std::string_view kSendButton = "Button_3";
    static constexpr std::string_view kCloseButton = "btn_exit";

    // The shortcuts and what each one sends per row.
    static constexpr std::string_view kAllItems = "allitem";
    static constexpr std::string_view kAllEquipment = "allequip";
    static constexpr std::string_view kAllSpeedUps = "allspeedup";
    static constexpr std::string_view kAddItem = "additem";
    static constexpr std::string_view kAddEquipment = "addequip";
    // The function kinds of the goods table that are speed-ups.
    static constexpr int kFirstSpeedUpKind = 2;
    static constexpr int kLastSpeedUpKind = 7;

    static constexpr std::string_view getKey() { return "csd/GmLayer.csb"; }

    bool init() override;
    void onClick();
    void sendMessage();
    // The first word is the command, the rest its arguments in order.
    static void sendGM(const std::vector<std::string>& words);

protected:
    template <typename>
    friend class engine::Ref;
    GMLayer() : BaseLayer(std::string(getKey())) {}
};
