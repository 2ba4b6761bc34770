/*
 * Assembles icons from separate pictures stacked in one node. createIcon and createEquipIcon first
 * fix the node's size, then add background, picture, glow and frame through addCentred, in that
 * order from back to front. setIconWithQuality instead works on a picture already in a scene and
 * gives it a background as a sibling. The part names set here let other code find a part within
 * the icon.
 */
#include "core/util/IconBuilder.h"

#include "base/ResourceNames.h"
#include "config/TextFormat.h"
#include "core/popup/TipsManager.h"
#include "core/util/ImageLookup.h"
#include "core/util/SkeletonAnimation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"

namespace Utils {
namespace {

constexpr const char* kIconGlowFile = "UIguang.json";

std::string qualityName(const char* format, int quality) {
    return formatText(format, quality);
}

// A picture from the sprite-frame cache, or null when the cache has no such frame.
engine::Ref<engine::ImageView> frameImage(const std::string& name) {
    // Checked first so that a missing frame comes back as null, which lets callers leave the part
    // out or try a loose file.
    if (!engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return {};
    return engine::ImageView::create(name, engine::ImageSource::frame);
}

// The centre is taken from the icon's size at the moment of the call, so the content size must be
// set before any part is added. A null part is skipped.
void addCentred(engine::Node& icon, engine::Node* part, const char* name) {
    if (!part) return;
    part->setName(name);
    part->setPosition(icon.getContentSize().center());
    icon.addChild(part);
}

// The glow animation over the picture, playing `animation` in a loop; none when it cannot be had.
void addGlow(engine::Node& icon, const char* animation, bool shown) {
    auto glow = createSkeletonAnimation(kIconGlowFile, {}, 1);
    if (!glow) return;
    glow->setAnimation(0, animation, true);
    glow->setAnchorPoint({0.5f, 0.5f});
    // A glow that is not wanted is added hidden rather than left out, so it can be shown later
    // through its name.
    glow->setVisible(shown);
    addCentred(icon, glow, kIconGlowName);
}

void armTips(engine::ImageView& picture, int tipsTag) {
    // Without a positive goods id the picture takes no touches from here. With one, the tag must
    // stay on the picture, since the listener passes only the sender and the touch type to
    // TipsManager.
    if (tipsTag <= 0) return;
    picture.setTag(tipsTag);
    picture.setTouchEnabled(true);
    // Touches also go on to what lies beneath, so the icon does not block it.
    picture.setSwallowTouches(false);
    picture.addTouchEventListener([](engine::Widget* sender, engine::TouchEventType type) {
        TipsManager::getInstance()->onTouched(sender, type);
    });
}

}  // namespace

void setIconWithQuality(engine::ImageView* icon, const std::string& name, int quality) {
    if (!icon) return;
    // Done before the parent check, so an icon without a parent still gets its picture.
    icon->loadTexture(std::string(Res::folder_normal) + name + ".png", engine::ImageSource::frame);
    engine::Node* parent = icon->getParent();
    if (!parent) return;
    // Packed into a sheet as a rule; a loose file of the name serves as well.
    const std::string backName = qualityName("normal/icon_back_%d.png", quality);
    auto back = frameImage(backName);
    if (!back) back = engine::ImageView::create(backName, engine::ImageSource::file);
    back->setName(kIconBackgroundName);
    back->setScale(icon->getScaleX(), icon->getScaleY());
    // A position refers to the anchor point, so the anchor is copied too; with another anchor the
    // background would sit beside the icon.
    back->setAnchorPoint(icon->getAnchorPoint());
    back->setPosition(icon->getPosition());
    // An icon at z-order 5 gets its background at 4, behind it although it is added later.
    parent->addChild(back, icon->getLocalZOrder() - 1);
}

engine::Ref<engine::Node> createIcon(int quality, const std::string& name, engine::ImageSource kind, int tipsTag,
                                     bool glow) {
    auto icon = engine::Node::create();
    auto back = createImageView(qualityName("icon_back_%d", quality), kind);
    auto picture = createImageView(name, kind);
    icon->setAnchorPoint({0.5f, 0.5f});
    // A background of no size (not even the stand-in picture exists) gives no measure: the icon then takes the
    // picture's size and the picture keeps its own scale, so that it stays visible and can be touched.
    const float backWidth = back->getContentSize().width;
    const float pictureWidth = picture->getContentSize().width;
    icon->setContentSize(backWidth > 0 ? back->getContentSize() : picture->getContentSize());
    addCentred(*icon, back, kIconBackgroundName);
    // One factor for both axes, taken from the widths: a background 100 wide and a picture 80 wide
    // give 1.25. The check on the picture's width avoids a division by zero.
    if (backWidth > 0 && pictureWidth > 0) picture->setScale(backWidth / pictureWidth);
    armTips(*picture, tipsTag);
    addCentred(*icon, picture, kIconPictureName);
    addGlow(*icon, "idle", glow);

    // Added last so that it lies over the glow as well as the picture.
    addCentred(*icon, createImageView(qualityName("icon_frame_%d", quality), kind), kIconFrameName);
    return icon;
}

// The unnamed source argument has no effect, as frameImage reads only the sprite-frame cache.
engine::Ref<engine::Node> createEquipIcon(int quality, const std::string& name, engine::ImageSource, int tipsTag,
                                          bool showFrame, bool glow) {
    auto icon = engine::Node::create();
    icon->setAnchorPoint({0.5f, 0.5f});
    auto back = frameImage(qualityName("normal/icon_back_%d.png", quality));
    auto picture = frameImage(std::string(Res::folder_equip) + name + ".png");
    // With neither background nor picture the size is left as the new node has it.
    if (back) {
        icon->setContentSize(back->getContentSize());
    } else if (picture) {
        icon->setContentSize(picture->getContentSize());
    }
    addCentred(*icon, back, kIconBackgroundName);
    // The tip is armed on the picture, so an icon whose picture is missing shows none.
    if (picture) {
        const float backWidth = back ? back->getContentSize().width : 0;
        if (const float width = picture->getContentSize().width; backWidth > 0 && width > 0) {
            picture->setScale(backWidth / width);
        }
        armTips(*picture, tipsTag);
        addCentred(*icon, picture, kIconPictureName);
    }
    addGlow(*icon, "animation", glow);
    auto frame = frameImage(qualityName("normal/icon_frame_%d.png", quality));
    addCentred(*icon, frame, kIconFrameName);
    // Hidden only after layout, so the icon's size and the picture's scale are the same whether or
    // not the frame shows.
    if (back) back->setVisible(showFrame);
    if (frame) frame->setVisible(showFrame);
    return icon;
}

}  // namespace Utils
