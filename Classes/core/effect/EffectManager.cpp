#include "core/effect/EffectManager.h"

#include <utility>

#include "engine/base/Object.h"
#include "engine/scene/Scheduler.h"

namespace {

// The scheduler keys its updates by an engine object; this one stands for the manager.
class UpdateAnchor final : public engine::Object {};

constexpr int kUpdatePriority = 0;
// Frame times do not add up exactly (six frames of 1/60 s fall short of 0.1 s by a rounding error): an effect
// this close to its time fires in this frame, not the next.
constexpr float kTimeSlack = 1e-5f;

void removeIfAsked(DataStruct::EffectItem& effect) {
    if (effect.removeNode && effect.node) effect.node->removeFromParent();
    effect.node.reset();
}

}  // namespace

EffectManager::EffectManager() {
    m_updateAnchor = engine::make<UpdateAnchor>();
    engine::Scheduler::current().scheduleUpdate(m_updateAnchor.get(), kUpdatePriority,
                                                [this](float elapsed) { update(elapsed); });
}

EffectManager::~EffectManager() = default;

void EffectManager::addEffect(DataStruct::EffectItem effect) {
    m_effects.push_back(std::move(effect));
}

void EffectManager::update(float elapsed) {
    engine::CallbackScope scope;
    for (std::size_t index = 0; index < m_effects.size();) {
        DataStruct::EffectItem& effect = m_effects[index];
        effect.delay -= elapsed;
        if (effect.delay > kTimeSlack) {
            ++index;
            continue;
        }
        // Taken out first, so that its callback may add effects or clear the list.
        DataStruct::EffectItem fired = std::move(effect);
        m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(index));
        if (fired.callback) fired.callback();
        removeIfAsked(fired);
    }
}

void EffectManager::clear() {
    std::deque<DataStruct::EffectItem> pending = std::exchange(m_effects, {});
    for (DataStruct::EffectItem& effect : pending) removeIfAsked(effect);
}
