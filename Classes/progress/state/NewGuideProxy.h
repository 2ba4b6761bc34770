// The newbie guide: the guide tasks the server still has for the player, and at most one controller that runs a
// guide. Screens offer targets and report steps here; the home base, the world map, the HUD and several proxies
// ask whether a guide runs and which step is current. With no controller the queries give "no guide".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/LoginReset.h"
#include "base/Singleton.h"
#include "engine/base/Object.h"
#include "home/state/CastleGuide.h"
#include "progress/state/GuideStepCtl.h"

class GuideCatalogue;

namespace engine {
class Node;
}

class NewGuideProxy : public Singleton<NewGuideProxy>, public CastleGuide {
public:
    // stopGuideStep with this key ends whatever step runs.
    static constexpr int kAnyStep = -999;

    ~NewGuideProxy() override;

    // The guide's screens plug in their steps and overlay; null unplugs them. Plugging them in also makes this the
    // guide that the home base and the world map ask.
    void setCatalogue(std::shared_ptr<GuideCatalogue> catalogue);

    bool isNewGuideActive() const override;
    int getCurGuideTaskId() const override;
    int getCurGuideStepKey() const override;
    int getCurGuideStepType() const override;
    std::string getCurGuideData() const override;
    bool hasFinishKeyStepByTaskId(int id) const override;
    void startNextStep(int key) override;

    void checkGuide(const int& key, engine::Node* node);
    void stopGuideStep(const int& key);
    void addGuideTaskId(const int& id, bool check);
    bool removeGuideTaskId(const int& id);
    void checkNewTaskGuide();
    bool isOpenShowNewGuide() const { return false; }
    // Logout and reset.
    void clear();

    virtual int getLastFinishTaskId() const { return lastFinishTaskId; }
    virtual void setLastFinishTaskId(const int& id) { lastFinishTaskId = id; }

    const std::vector<int>& getGuideTaskIds() const { return guideTaskIds; }
    GuideStepCtl* getStepCtl() const { return stepCtl.get(); }

private:
    int lastFinishTaskId = 0;
    // In arrival order, without duplicates.
    std::vector<int> guideTaskIds;
    engine::Ref<GuideStepCtl> stepCtl;
    std::shared_ptr<GuideCatalogue> catalogue;
    LoginResetEntry m_loginReset{LoginResetStep::guide, [this] { clear(); }};
};
