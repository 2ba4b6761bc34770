/*
 * Builds a node's children from a JSON array of elements. The static create with a path and
 * replaceNode both end in layOut, which reads and parses the file, then adds one child for each
 * element it recognises. A replaced picture calls create in turn, so layOut runs again for the
 * nested description, this time without a replacement path, and nesting stops one level down.
 * Children already on the node stay, as nothing here removes them.
 */
#include "core/skeleton/SkeletonNode.h"

#include "core/util/SkeletonAnimation.h"
#include "engine/base/JsonRead.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"

namespace {

constexpr int kTrack = 0;

// A value of another type counts as missing, so a quoted "2" gives the fallback. FindMember needs
// an object, which layOut checks before it calls any of these readers.
float number(const rapidjson::Value& element, const char* key, float fallback) {
    const auto found = element.FindMember(key);
    return found != element.MemberEnd() && found->value.IsNumber() ? found->value.GetFloat() : fallback;
}

int integer(const rapidjson::Value& element, const char* key) {
    // Read as a double because RapidJSON's GetInt asserts on a number not stored as an int; 2.7
    // becomes 2.
    const auto found = element.FindMember(key);
    return found != element.MemberEnd() && found->value.IsNumber() ? static_cast<int>(found->value.GetDouble()) : 0;
}

std::string text(const rapidjson::Value& element, const char* key) {
    const auto found = element.FindMember(key);
    return found != element.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string();
}

// The JSON literal true only: a 1 plays once.
bool literalTrue(const rapidjson::Value& element, const char* key) {
    const auto found = element.FindMember(key);
    return found != element.MemberEnd() && found->value.IsTrue();
}

// Pictures, nested nodes and animations share these five numbers, so a nested node lands where the
// picture it replaces would have been.
void place(engine::Node& node, const rapidjson::Value& element) {
    node.setScale(number(element, "scaleX", 1), number(element, "scaleY", 1));
    node.setRotation(number(element, "rotation", 0));
    node.setPosition({number(element, "x", 0), number(element, "y", 0)});
}

}  // namespace

engine::Ref<SkeletonNode> SkeletonNode::create() {
    return engine::make<SkeletonNode>();
}

engine::Ref<SkeletonNode> SkeletonNode::create(const std::string& path) {
    engine::Ref<SkeletonNode> node = engine::make<SkeletonNode>();
    return node->initWithFile(path) ? node : nullptr;
}

std::string SkeletonNode::descriptionPath(const std::string& path) {
    // Both searches look anywhere in the path: "ship" becomes "spine/ship.json", while
    // "spine/ship.json" stays as it is.
    std::string full = path.find("spine/") == std::string::npos ? "spine/" + path : path;
    if (full.find("json") == std::string::npos) full += ".json";
    return full;
}

bool SkeletonNode::initWithFile(const std::string& path) {
    return layOut(descriptionPath(path), {}, RT_keep_images);
}

void SkeletonNode::replaceNode(const std::string& path, const std::string& replacementPath, int replaceType) {
    // The path is used unchanged, but the replacement path goes through create and so is completed
    // by descriptionPath. A failed read or parse adds no child, and the result is not passed on.
    layOut(path, replacementPath, replaceType);
}

bool SkeletonNode::layOut(const std::string& path, const std::string& replacementPath, int replaceType) {
    const std::optional<std::string> source = engine::FileUtils::shared().getStringFromFile(path);
    if (!source) return false;  // the read has said which file
    rapidjson::Document description;
    if (!engine::readJson(description, *source) || !description.IsArray()) {
        engine::logWarning("the animation description ", path, " is no JSON array of elements");
        return false;
    }
    for (const rapidjson::Value& element : description.GetArray()) {
        // Skipped because the member lookups below are only valid on an object; the other elements
        // are still laid out.
        if (!element.IsObject()) continue;
        const std::string type = text(element, "type");
        if (type == "stage") {
            // Only the size is read for a stage. The other elements become its siblings under this
            // node, not its children.
            engine::Ref<engine::Panel> stage = engine::Panel::create();
            stage->setContentSize({number(element, "stageWidth", 0), number(element, "stageHeight", 0)});
            stage->setAnchorPoint({0.5f, 0.5f});
            stage->setName("stage");
            addChild(stage);
            continue;
        }
        const int z = integer(element, "orderZ");
        if (type == "img") {
            // Created anew for each picture, since a node can have only one parent. When the
            // replacement cannot be laid out, the null result leads to the ordinary picture below.
            engine::Ref<SkeletonNode> nested =
                replacementPath.empty() || replaceType != RT_replace_images ? nullptr : create(replacementPath);
            if (nested) {
                place(*nested, element);
                addChild(nested, z);
            } else {
                engine::Ref<engine::ImageView> image = engine::ImageView::create(text(element, "png"));
                place(*image, element);
                addChild(image, z);
            }
        } else if (type == "spine") {
            engine::Ref<engine::SkeletonAnimation> animation =
                Utils::createSkeletonAnimation(text(element, "json"), {}, 1);
            // An animation that cannot be created drops this element alone.
            if (!animation) continue;
            place(*animation, element);
            addChild(animation, z);
            animation->setAnimation(kTrack, text(element, "animationName"), literalTrue(element, "isLoop"));
        }
    }
    // Reached even for an empty array or one with no known type: success means the description was
    // readable, not that anything was added.
    return true;
}
