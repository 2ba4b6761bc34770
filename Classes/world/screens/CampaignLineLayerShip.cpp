// The ship of a march line: a skeleton for its heading, scouts and planet explorers drawn as scouts, every other
// march as its mother ship.
#include <string>

#include "config/ItemManager.h"
#include "config/rows/MotherShipItem.h"
#include "core/skeleton/SkeletonNode.h"
#include "engine/ui/Widget.h"
#include "world/screens/CampaignLineLayer.h"

namespace {

constexpr const char* kScoutPrefix = "spine/Spaceship_wake_zhenchaji_";
constexpr const char* kSkeletonFolder = "spine/";

// The pictures face one of five headings; the other three are mirrored.
struct Heading {
    const char* scout;      // after kScoutPrefix
    const char* transport;  // after the ship's name
    bool flipped;
    int base;  // the heading's rotation in degrees
};

Heading headingOf(int rotation) {
    // The four axes include their ends and come first.
    if ((rotation >= 0 && rotation <= 10) || (rotation >= 350 && rotation <= 360))
        return {"zuo.json", "_w.json", true, 0};
    if (rotation >= 80 && rotation <= 100) return {"xia.json", "_s.json", false, 90};
    if (rotation >= 170 && rotation <= 190) return {"zuo.json", "_w.json", false, 180};
    if (rotation >= 260 && rotation <= 280) return {"shang.json", "_n.json", false, 270};
    if (rotation > 10 && rotation < 80) return {"zuoxia.json", "_ws.json", true, 45};
    if (rotation > 100 && rotation < 170) return {"zuoxia.json", "_ws.json", false, 135};
    if (rotation > 190 && rotation < 260) return {"zuoshang.json", "_wn.json", false, 225};
    return {"zuoshang.json", "_wn.json", true, 315};
}

}  // namespace

const MotherShipItem* CampaignLineLayer::shipRow(unsigned aircraftId) {
    auto items = ItemManager::getInstance();
    if (const auto* row = items->getItem<MotherShipItem>(Item::IT_aircraft, static_cast<int>(aircraftId))) return row;
    for (const Item* item : items->getSortedTableWithId(Item::IT_aircraft)) {
        const auto* row = static_cast<const MotherShipItem*>(item);
        if (row->m_IsGive) return row;
    }
    return nullptr;
}

void CampaignLineLayer::addInvestigateAnimation(int rotation, double /*travelled*/) {
    addShipSkeleton(rotation, ShipKind::scout, kScoutPrefix);
}

void CampaignLineLayer::addTransportAnimation(int rotation, double /*travelled*/, const std::string& name) {
    addShipSkeleton(rotation, ShipKind::transport, kSkeletonFolder + name);
}

void CampaignLineLayer::addShipSkeleton(int rotation, ShipKind kind, const std::string& prefix) {
    if (!m_ship) return;
    const Heading heading = headingOf(rotation);
    engine::Ref<SkeletonNode> skeleton =
        SkeletonNode::create(prefix + (kind == ShipKind::scout ? heading.scout : heading.transport));
    if (!skeleton) return;  // the read has named the file
    if (heading.flipped) skeleton->setScaleX(-1);
    skeleton->setRotation(static_cast<float>(rotation - heading.base));
    const engine::Size size = m_ship->getContentSize();
    skeleton->setPosition({size.width / 2, size.height / 2});
    skeleton->setName("march_ship_skeleton");
    m_ship->addChild(skeleton);
}
