// Runs timed effects once per frame: after a delay it calls a function and/or removes a node from its parent.
// Self-closing popups, one-shot animations and resource fly-outs hand their delayed clean-up to it. UI thread only.
#pragma once

#include <deque>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "core/data/EffectItem.h"
#include "engine/base/Object.h"

class EffectManager : public Singleton<EffectManager> {
public:
    // Scheduled on the frame's scheduler until destroyed.
    EffectManager();
    ~EffectManager() override;
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    // Fires on the first frame whose accumulated time reaches the delay (a delay of 0: the next frame).
    void addEffect(DataStruct::EffectItem effect);
    // Lowers every delay by the elapsed seconds and fires, in the order added, what has run out; effects added by
    // a callback meanwhile are reached in the same pass.
    void update(float elapsed);
    // Drops every pending effect without calling it; nodes that asked for removal are removed.
    void clear();

    std::size_t getEffectCount() const { return m_effects.size(); }

private:
    // A deque, so that a callback may add effects while the pass walks the list.
    std::deque<DataStruct::EffectItem> m_effects;
    // The per-frame update ends with this object: the scheduler holds its targets weakly.
    engine::Ref<engine::Object> m_updateAnchor;
    LoginResetEntry m_loginReset{LoginResetStep::effects, [this] { clear(); }};
};
