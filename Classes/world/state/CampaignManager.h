// The march lines of the world map by army id: ticks them every 0.08 s and remembers the march the view follows.
// The scene owns the lines; the registry only watches them, so a line that the scene frees reads as gone.
#pragma once

#include <concepts>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Object.h"
#include "world/state/CampaignLine.h"

class CampaignManager : public Singleton<CampaignManager> {
public:
    // 12.5 ticks a second.
    static constexpr float kTickInterval = 0.08f;
    static constexpr const char* kScheduleKey = "CampaignManager";

    CampaignManager();
    ~CampaignManager() override;

    // Registers the line under the id; an entry of that id is replaced without touching its line.
    template <typename Line>
        requires std::derived_from<Line, engine::Object> && std::derived_from<Line, CampaignLine>
    void addCampaignLine(int armyId, Line* line) {
        addLine(armyId, line, line);
    }
    // Takes the line off the map and leaves an empty entry for the next tick to erase; an empty entry goes at once.
    void removeCampaignLine(int armyId);
    void removeCampaignLine(const std::vector<int>& armyIds);
    // The line, or null when there is none or it was removed.
    CampaignLine* getCampaignLineLayer(int armyId) const;

    void openFollowCampaign(int armyId);
    // The id is not consulted: ends following whichever march is followed.
    void closeFollowCampaign(int armyId);
    void closeCurrentFollowCampaign();
    int getFollowCampaignId() const { return m_followId; }

    // Moves every line on by time spent away.
    void updateCampaignPosition(float dt);
    // One tick of every line.
    void update(float dt);
    void clear();

    // Entries, the empty ones included.
    std::size_t entryCount() const { return m_lines.size(); }

private:
    struct Entry {
        engine::WeakRef<engine::Object> object;
        CampaignLine* line = nullptr;
    };

    void addLine(int armyId, engine::Object* object, CampaignLine* line);
    // The line of an entry while its object lives; null for an empty entry or a freed line.
    static CampaignLine* liveLine(const Entry& entry);

    std::unordered_map<int, Entry> m_lines;
    int m_followId = 0;
    // The scheduler holds its targets as engine objects.
    engine::Ref<engine::Object> m_anchor;
    LoginResetEntry m_loginReset{LoginResetStep::marchLines, [this] { clear(); }};
};
