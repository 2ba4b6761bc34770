#include "world/state/CampaignManager.h"

#include "engine/scene/Scheduler.h"

namespace {

class TickAnchor : public engine::Object {};

}  // namespace

CampaignManager::CampaignManager() : m_anchor(engine::make<TickAnchor>()) {
    engine::Scheduler::current().schedule(
        m_anchor, kScheduleKey, [this](float dt) { update(dt); }, kTickInterval, ~0u, 0.0f);
}

CampaignManager::~CampaignManager() {
    engine::Scheduler::current().unschedule(m_anchor, kScheduleKey);
}

CampaignLine* CampaignManager::liveLine(const Entry& entry) {
    return entry.object.get() ? entry.line : nullptr;
}

void CampaignManager::addLine(int armyId, engine::Object* object, CampaignLine* line) {
    m_lines.insert_or_assign(armyId, Entry{engine::WeakRef<engine::Object>(object), line});
}

void CampaignManager::removeCampaignLine(int armyId) {
    const auto found = m_lines.find(armyId);
    if (found != m_lines.end()) {
        if (CampaignLine* line = liveLine(found->second)) {
            // Held while it leaves the scene, which may free it; the entry goes on the next tick.
            const engine::Ref<engine::Object> hold(found->second.object.get());
            found->second = Entry{};
            line->removeLine();
        } else {
            m_lines.erase(found);
        }
    }
    if (armyId == m_followId) m_followId = 0;
}

void CampaignManager::removeCampaignLine(const std::vector<int>& armyIds) {
    for (const int id : armyIds) removeCampaignLine(id);
}

CampaignLine* CampaignManager::getCampaignLineLayer(int armyId) const {
    const auto found = m_lines.find(armyId);
    return found == m_lines.end() ? nullptr : liveLine(found->second);
}

void CampaignManager::openFollowCampaign(int armyId) {
    if (armyId == m_followId) return;
    closeFollowCampaign(m_followId);
    m_followId = armyId;
    if (CampaignLine* line = getCampaignLineLayer(armyId)) line->setFollowed(true);
}

void CampaignManager::closeFollowCampaign(int /*armyId*/) {
    if (m_followId == 0) return;
    if (CampaignLine* line = getCampaignLineLayer(m_followId)) line->setFollowed(false);
    m_followId = 0;
}

void CampaignManager::closeCurrentFollowCampaign() {
    if (m_followId != 0) closeFollowCampaign(m_followId);
}

void CampaignManager::updateCampaignPosition(float dt) {
    std::vector<int> ids;
    ids.reserve(m_lines.size());
    for (const auto& [id, entry] : m_lines) ids.push_back(id);
    for (const int id : ids) {
        const auto found = m_lines.find(id);
        if (found == m_lines.end()) continue;
        CampaignLine* line = liveLine(found->second);
        if (!line) continue;
        const engine::Ref<engine::Object> hold(found->second.object.get());
        line->updateCampaignPosition(dt);
    }
}

void CampaignManager::update(float dt) {
    // A line's tick may scroll the view or report arrival, which removes entries and frees lines (this one
    // included): walk a copy of the ids, look each up again and hold the line while it ticks.
    std::vector<int> ids;
    ids.reserve(m_lines.size());
    for (const auto& [id, entry] : m_lines) ids.push_back(id);

    std::vector<int> empty;
    for (const int id : ids) {
        const auto found = m_lines.find(id);
        if (found == m_lines.end()) continue;
        CampaignLine* line = liveLine(found->second);
        if (!line) {
            empty.push_back(id);
            continue;
        }
        const engine::Ref<engine::Object> hold(found->second.object.get());
        line->updateCampaign(dt);
    }
    for (const int id : empty) {
        // Only if it is still empty: a line registered under the id meanwhile stays.
        const auto found = m_lines.find(id);
        if (found != m_lines.end() && !liveLine(found->second)) m_lines.erase(found);
    }
}

void CampaignManager::clear() {
    m_lines.clear();
    m_followId = 0;
}
