// A box that a tap turns on and off. Its listener hears each change the player makes; setSelected from code
// changes the look and tells no one.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Widget.h"

namespace engine {

class CheckBox : public Widget {
public:
    enum class Event { selected, unselected };
    using Callback = std::function<void(CheckBox* sender, Event event)>;

    struct Images {
        std::string background;
        std::string backgroundSelected;  // empty: the background
        std::string cross;               // drawn over the background while selected
        std::string backgroundDisabled;  // empty: the background in grey
        std::string crossDisabled;       // empty: the cross in grey
    };

    static Ref<CheckBox> create() { return make<CheckBox>(); }
    static Ref<CheckBox> create(const Images& images, ImageSource source = ImageSource::file);

    void loadTextures(const Images& images, ImageSource source = ImageSource::file);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Replaces the listener before.
    void addEventListener(Callback callback) { m_callback = std::move(callback); }

    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    CheckBox();

    Ref<Widget> createCloneInstance() const override { return CheckBox::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void onTapped() override;
    void onStateChanged() override;

private:
    void placeAll();

    ImageSlot m_background;
    ImageSlot m_backgroundSelected;
    ImageSlot m_cross;
    ImageSlot m_backgroundDisabled;
    ImageSlot m_crossDisabled;
    bool m_selected = false;
    Callback m_callback;
};

}  // namespace engine
