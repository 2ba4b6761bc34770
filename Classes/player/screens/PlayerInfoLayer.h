// The player's own profile card: the avatar on its lit stage, the name with the guild's short name, the player
// and server ids, level, experience ring, power and kills, the buttons to the attribute list, rankings, talents,
// bag and system menu, and the way to the avatar gallery. It shows the player record and follows its updates.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

class PlayerInfoLayer : public BaseLayer {
public:
    // The five round buttons, by the tag each carries.
    enum Button : int { B_detail = 0, B_ranking = 1, B_talent = 2, B_package = 3, B_system = 4 };

    static const std::string& getKey();

    PlayerInfoLayer();

    // The base's binding of clicks stays in reach beside this screen's own click handler.
    using BaseLayer::onClick;

    bool init() override;
    void onEnter() override;
    void handleEvent(BaseMessage& message) override;

    void updatePlayerLv();
    void updatePlayerExp();
    void updatePlayerAvatar();
    void updatePlayerName();
    void updatePlayerPower();
    void updatePlayerKill();
    void showEffect();
    void createAni();
    void onClick(engine::Widget* button);
    void onModifyBtnClick();

private:
    void updateBagStar();
    void checkGuide();

    engine::Text* m_timeText = nullptr;
    engine::Widget* m_bagStar = nullptr;
};
