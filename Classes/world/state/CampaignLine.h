// What the march registry needs of a march line on the world map. The world map's lines implement it; the
// registry never includes a screen.
#pragma once

class CampaignLine {
public:
    virtual ~CampaignLine() = default;

    // One tick of the registry (every 0.08 s): moves the ship on. It may remove lines, this one included.
    virtual void updateCampaign(float dt) = 0;
    // Moves the ship on by time spent elsewhere (the application came back from the background).
    virtual void updateCampaignPosition(float dt) = 0;
    // The view follows this march.
    virtual void setFollowed(bool followed) = 0;
    // Takes the line off the map.
    virtual void removeLine() = 0;
};
