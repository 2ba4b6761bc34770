// A bar with a thumb that the player drags between 0 and a settable maximum (100 unless set). Its listener hears
// the changes the player makes and the thumb going down, up and cancelled; setPercent from code tells no one.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Widget.h"

namespace engine {

class Slider : public Widget {
public:
    // Numbered as the game's handlers read them.
    enum class Event { percentChanged = 0, thumbDown = 1, thumbUp = 2, thumbCancelled = 3 };
    using Callback = std::function<void(Slider* sender, Event event)>;

    static Ref<Slider> create() { return make<Slider>(); }

    void loadBarTexture(const std::string& name, ImageSource source = ImageSource::file);
    void loadProgressBarTexture(const std::string& name, ImageSource source = ImageSource::file);
    // Empty pressed or disabled pictures fall back to the normal one (grey when disabled).
    void loadThumbTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                           ImageSource source = ImageSource::file);
    void setNineSliceEnabled(bool enabled);
    void setCapInsets(Insets bar, Insets progress);

    void setMaxPercent(int maximum);
    int getMaxPercent() const { return m_maximum; }
    // Held to 0 .. the maximum.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    // Replaces the listener before.
    void addEventListener(Callback callback) { m_callback = std::move(callback); }

    // The thumb can be caught where it stands out of the bar.
    bool hitTest(Vec2 world) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    Slider();

    Ref<Widget> createCloneInstance() const override { return Slider::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void onStateChanged() override;

private:
    Rect thumbArea() const;
    void placeAll();
    void slideTo(Vec2 world);
    void fire(Event event);

    ImageSlot m_bar;
    ImageSlot m_progress;
    ImageSlot m_thumb;
    ImageSlot m_thumbPressed;
    ImageSlot m_thumbDisabled;
    int m_maximum = 100;
    int m_percent = 0;
    Callback m_callback;
};

}  // namespace engine
