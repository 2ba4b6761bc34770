// The celebration of the player's first kill of a dungeon monster: the monster drops in and turns grey, bursts and
// light beams play, and the first-kill rewards slide in with the confirm button. Opened by the PVE state when the
// first-kill notice arrives; its end tells the screens that a reward popup has closed.
#pragma once

#include <string>

#include "core/BaseLayer.h"

namespace engine {
class SkeletonAnimation;
class Node;
}  // namespace engine

class CPveFirstKillLayer : public BaseLayer {
public:
    static constexpr int kGuideStepType = 6500;
    static constexpr int kGuideOpenKey = 6501;
    static constexpr int kGuideConfirmKey = 6502;
    static constexpr int kSlots = 5;
    static constexpr int kMonsterTag = 1001;

    static const std::string& getKey();

    CPveFirstKillLayer();
    ~CPveFirstKillLayer() override;

    bool init() override;
    void InitPanel();
    void PlayEffect();
    void HandleCloseBtnClick();

    int getMonsterId() const { return m_monsterId; }

private:
    void fillRewards(int dropFirstId);
    void startEffects();

    int m_monsterId = 0;
    engine::Widget* m_monster = nullptr;
    engine::Widget* m_effect = nullptr;
    engine::Widget* m_effectTop = nullptr;
    engine::Widget* m_list = nullptr;
    engine::Widget* m_confirm = nullptr;
    engine::Widget* m_beamLeft = nullptr;
    engine::Widget* m_beamRight = nullptr;
    engine::Ref<engine::SkeletonAnimation> m_burst;
    engine::Ref<engine::SkeletonAnimation> m_burstTop;
    engine::Ref<engine::Node> m_particle;
};
