// A picture cut to the shape of a mask picture (circular portraits, framed icons), in colour or in grey. The
// masked picture is the node's only child; the node's opacity cascades to it.
#pragma once

#include <string>

#include "core/widget/MaskedSprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

class ClippedNode : public engine::Node {
public:
    enum State : int { S_normal = 0, S_grey = 1 };

    // Both are sprite-frame names.
    static engine::Ref<ClippedNode> createWithFile(const std::string& picture, const std::string& mask);

    virtual bool initWithFile(const std::string& picture, const std::string& mask);
    // Shows another picture under the same mask. The source is not used: names are sprite-frame names.
    void loadTexture(const std::string& picture, engine::ImageSource source = engine::ImageSource::frame);
    // Normal draws in colour, grey in grey scale; other states draw as the sprite does by default.
    void setState(int state);

    const std::string& getPictureName() const { return m_picture; }
    const std::string& getMaskName() const { return m_mask; }
    // Null when the picture or the mask could not be found.
    MaskedSprite* getMaskedSprite() const { return m_sprite; }

protected:
    template <typename>
    friend class engine::Ref;
    ClippedNode() = default;

    engine::Ref<MaskedSprite> createMaskedSprite() const;

private:
    void replaceSprite(engine::Ref<MaskedSprite> sprite);

    std::string m_picture;
    std::string m_mask;
    engine::Ref<MaskedSprite> m_sprite;
};
