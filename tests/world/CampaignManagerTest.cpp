// The march registry: ticks, following, and lines removed and freed while the registry walks them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/base/Object.h"
#include "world/state/CampaignManager.h"

namespace {

// A line as the scene owns it: it lives while `scene` holds it.
class FakeLine : public engine::Object, public CampaignLine {
public:
    explicit FakeLine(int armyId, std::vector<int>& log) : id(armyId), ticks(log) {}

    void updateCampaign(float) override {
        ticks.push_back(id);
        if (onTick) onTick();
    }
    void updateCampaignPosition(float dt) override { away += dt; }
    void setFollowed(bool value) override { followed = value; }
    void removeLine() override { ++removed; }

    int id;
    std::vector<int>& ticks;
    std::function<void()> onTick;
    float away = 0;
    bool followed = false;
    int removed = 0;
};

class CampaignManagerTest : public ::testing::Test {
protected:
    void SetUp() override { manager->clear(); }
    void TearDown() override { manager->clear(); }

    FakeLine* add(int id) {
        auto line = engine::make<FakeLine>(id, ticks);
        scene[id] = line;
        manager->addCampaignLine(id, line.get());
        return line.get();
    }

    std::shared_ptr<CampaignManager> manager = CampaignManager::getInstance();
    std::map<int, engine::Ref<FakeLine>> scene;
    std::vector<int> ticks;
};

TEST_F(CampaignManagerTest, LinesRemovedAndFreedDuringTheWalk) {
    FakeLine* first = add(1);
    add(2);
    add(3);
    add(4);
    // Line 1's tick reports arrival: the screen removes it and another line, and the scene frees both.
    first->onTick = [this] {
        manager->removeCampaignLine(std::vector<int>{1, 3});
        scene.erase(1);
        scene.erase(3);
    };
    // Line 2's tick frees line 4 through the scene alone, without telling the registry.
    scene[2]->onTick = [this] { scene.erase(4); };

    manager->update(CampaignManager::kTickInterval);
    // Whatever order the walk takes, freed lines are not ticked after they go and line 2 always is.
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 2), 1);
    EXPECT_LE(ticks.size(), 4u);
    EXPECT_EQ(manager->getCampaignLineLayer(1), nullptr);
    EXPECT_EQ(manager->getCampaignLineLayer(4), nullptr);

    // The empty entries are erased by the next tick; only line 2 remains and ticks.
    ticks.clear();
    manager->update(CampaignManager::kTickInterval);
    manager->update(CampaignManager::kTickInterval);
    EXPECT_EQ(ticks, (std::vector<int>{2, 2}));
    EXPECT_EQ(manager->entryCount(), 1u);
}

TEST_F(CampaignManagerTest, RemovingTwiceAndReplacing) {
    FakeLine* line = add(5);
    manager->removeCampaignLine(5);
    EXPECT_EQ(line->removed, 1);
    EXPECT_EQ(manager->entryCount(), 1u) << "the entry waits for the next tick";
    manager->removeCampaignLine(5);
    EXPECT_EQ(manager->entryCount(), 0u);
    EXPECT_EQ(line->removed, 1);

    FakeLine* old = add(6);
    const engine::Ref<FakeLine> stillOnTheMap = scene[6];
    FakeLine* fresh = add(6);
    EXPECT_EQ(old->removed, 0) << "replacing does not take the old line off the map";
    EXPECT_EQ(manager->getCampaignLineLayer(6), fresh);
}

TEST_F(CampaignManagerTest, Following) {
    FakeLine* a = add(7);
    FakeLine* b = add(8);
    manager->openFollowCampaign(7);
    EXPECT_TRUE(a->followed);
    manager->openFollowCampaign(8);
    EXPECT_FALSE(a->followed);
    EXPECT_TRUE(b->followed);
    EXPECT_EQ(manager->getFollowCampaignId(), 8);

    manager->removeCampaignLine(8);
    EXPECT_EQ(manager->getFollowCampaignId(), 0) << "removing the followed march ends following";

    // Following an id without a line only remembers it.
    manager->openFollowCampaign(9);
    EXPECT_EQ(manager->getFollowCampaignId(), 9);
    manager->closeCurrentFollowCampaign();
    EXPECT_EQ(manager->getFollowCampaignId(), 0);
}

TEST_F(CampaignManagerTest, TimeAwayReachesEveryLiveLine) {
    FakeLine* a = add(1);
    FakeLine* b = add(2);
    manager->removeCampaignLine(2);
    manager->updateCampaignPosition(3.5f);
    EXPECT_FLOAT_EQ(a->away, 3.5f);
    EXPECT_FLOAT_EQ(b->away, 0.0f);
}

}  // namespace
