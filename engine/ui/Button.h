// A button: pictures for normal, pressed and disabled (file or frame, cut in nine if asked), a title, a zoom
// while pressed, and grey when disabled without a picture of its own. It takes touches from the start.
#pragma once

#include <string>

#include "engine/ui/ImageSlot.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    static Ref<Button> create() { return make<Button>(); }
    // Empty pressed or disabled names fall back to the normal picture.
    static Ref<Button> create(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {}, ImageSource source = ImageSource::file);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageSource source = ImageSource::file);
    void loadTextureNormal(const std::string& name, ImageSource source = ImageSource::file);
    void loadTexturePressed(const std::string& name, ImageSource source = ImageSource::file);
    void loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::file);
    // Cutting in nine switches size following off, so that the button can be given any size.
    void setNineSliceEnabled(bool enabled);
    void setCapInsets(Insets insets);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return m_title->getString(); }
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_title->getFontSize(); }
    void setTitleColor(Color color);
    Color getTitleColor() const { return m_title->getTextColor(); }
    // The title's text, for outlines and the like; it is centred on the button.
    Text* getTitleRenderer() const { return m_title; }

    // While pressed the button grows by the zoom (0.1: to 110 %). On by default when there is no pressed picture.
    void setPressedActionEnabled(bool enabled) { m_zoomEnabled = enabled; }
    void setZoomScale(float zoom) { m_zoom = zoom; }
    float getZoomScale() const { return m_zoom; }

    void setSizeFollowsContent(bool follows) override;
    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    template <typename>
    friend class Ref;
    Button();

    Ref<Widget> createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget& source) override;
    void onSizeChanged() override;
    void onStateChanged() override;

private:
    void placeAll();
    const ImageSlot& current() const;

    ImageSlot m_normal;
    ImageSlot m_pressed;
    ImageSlot m_disabled;
    Ref<Text> m_title;
    bool m_zoomEnabled = true;
    float m_zoom = kDefaultZoom;
    static constexpr float kDefaultZoom = 0.1f;
};

}  // namespace engine
