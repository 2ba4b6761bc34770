// Every widget in one calm screen, drawn offscreen and saved as gallery/widgets.png in the build folder, so that
// a person can look at it. The pictures it uses are painted here, so the test needs no resources.
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/BitmapFont.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The palette: deep space, dark blue panels, light text, one accent.
constexpr Color kSpace = Color::fromRgb(0x060B18);
constexpr Color kPanel = Color::fromRgb(0x101C33);
constexpr Color kPanelEdge = Color::fromRgb(0x263C63);
constexpr Color kWell = Color::fromRgb(0x0A1428);
constexpr Color kText = Color::fromRgb(0xDCE6F5);
constexpr Color kMuted = Color::fromRgb(0x8495B4);
constexpr Color kAccent = Color::fromRgb(0x4CC3F0);
constexpr Color kAccentDark = Color::fromRgb(0x2E8DB8);
constexpr Color kInk = Color::fromRgb(0x061020);

// At part 0 the result is `one`, at 1 it is `other`. Channels are widened to int, so a falling
// channel works too: from 200 to 100 at 0.25 gives 175. Part has to stay within 0 and 1, or the
// cast back to eight bits would wrap.
Color mix(Color one, Color other, float part) {
    const auto channel = [part](int a, int b) { return static_cast<std::uint8_t>(std::lround(a + (b - a) * part)); };
    return {channel(one.r, other.r), channel(one.g, other.g), channel(one.b, other.b), channel(one.a, other.a)};
}

// Paints every pixel by its centre's signed distance to a shape (negative inside), smoothed over one pixel.
template <typename Distance>
Image paint(int width, int height, Color fill, Color edge, float edgeWidth, Distance distance) {
    Image image{width, height, {}};
    // Pixels are appended row by row from the top, four bytes each in the order r, g, b, a, so
    // pixel (x, y) starts at (y * width + x) * 4. planet() relies on this layout.
    image.pixels.reserve(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // Despite its name this is how much of the pixel the shape covers: 1 from half a pixel
            // inside the outline, 0.5 on it, 0 from half a pixel outside. It scales only the
            // alpha, so the colour does not darken towards the rim.
            const float outside = std::clamp(0.5f - d, 0.f, 1.f);
            // The same ramp moved inwards by the edge width. With a width of 2, the pixel at d =
            // -1 is pure edge, at -2 half and half, and from -2.5 on pure fill.
            const float inside = std::clamp(0.5f - (d + edgeWidth), 0.f, 1.f);
            Color color = mix(edge, fill, inside);
            color.a = static_cast<std::uint8_t>(std::lround(color.a * outside));
            image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, color.a});
        }
    }
    return image;
}

// The corners are circles round an inner box that is smaller by the radius on each side. For 48 x
// 48 with radius 14, the point (0, 24) gives qx = 14 and qy = -10, so a distance of 0; the centre
// gives -24, and the corner (0, 0) about 5.8, which is transparent. The radius must not exceed
// half the shorter side.
Image roundedBox(int width, int height, float radius, Color fill, Color edge, float edgeWidth) {
    return paint(width, height, fill, edge, edgeWidth, [=](float x, float y) {
        const float qx = std::abs(x - width / 2.f) - (width / 2.f - radius);
        const float qy = std::abs(y - height / 2.f) - (height / 2.f - radius);
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    });
}

// The added 1 makes the radius one pixel less than half the side, 14 for a side of 30, so the
// smoothed rim fits within the picture instead of being cut off at its borders.
Image disc(int side, Color fill, Color edge, float edgeWidth) {
    return paint(side, side, fill, edge, edgeWidth,
                 [=](float x, float y) { return std::hypot(x - side / 2.f, y - side / 2.f) - side / 2.f + 1; });
}

// Distance from (x, y) to the nearest point of the segment from a to b. Clamping t keeps that
// point between the ends, which gives strokes round caps. The ends must differ, since the squared
// length is the divisor.
float toSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

Image tick(int side, Color color) {
    return paint(side, side, color, color, 0, [=](float x, float y) {
        const float s = static_cast<float>(side);
        // The smaller of two distances joins both strokes into one shape, and they share the point
        // (0.42, 0.72), so no gap shows. Subtracting 0.08 of the side gives the stroke its half
        // width, 2.88 pixels for a side of 36.
        return std::min(toSegment(x, y, s * 0.22f, s * 0.52f, s * 0.42f, s * 0.72f),
                        toSegment(x, y, s * 0.42f, s * 0.72f, s * 0.78f, s * 0.3f)) -
               s * 0.08f;
    });
}

// A planet: a shaded disc with a ring of the accent.
Image planet(int side) {
    Image image = disc(side, Color::fromRgb(0x3A6EA5), kAccent, 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>((y * side + x) * 4)];
            // Lit from the top left.
            const float light = std::clamp(1.2f - std::hypot(x - side * 0.35f, y - side * 0.35f) / side, 0.3f, 1.f);
            // Only the three colour bytes are dimmed. The alpha stays as disc() left it, so the
            // smooth rim survives.
            for (int channel = 0; channel < 3; ++channel) {
                pixel[channel] = static_cast<std::uint8_t>(pixel[channel] * light);
            }
        }
    }
    return image;
}

// Digits and a few signs in DejaVu Sans Bold, white, as a bitmap font of one page.
bool writeDigitFont(const fs::path& folder) {
    const std::string characters = "0123456789,+";
    if (TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 34);
    if (font == nullptr) return false;
    const int cell = 40;
    // One row of 40 pixel cells, one for each character: twelve characters make a page of 480 x
    // 40. It starts fully transparent, so whatever a glyph does not cover stays empty.
    Image page{cell * static_cast<int>(characters.size()), cell, {}};
    page.pixels.assign(static_cast<std::size_t>(page.width * page.height * 4), 0);
    // The stream is flushed and closed when the function returns, so the description is complete
    // before buildGallery() loads it.
    std::ofstream fnt(folder / "digits.fnt");
    fnt << "info face=\"digits\" size=34\ncommon lineHeight=" << TTF_FontLineSkip(font)
        << " base=" << TTF_FontAscent(font) << " scaleW=" << page.width << " scaleH=" << page.height
        << " pages=1\npage id=0 file=\"digits.png\"\nchars count=" << characters.size() << "\n";
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const char text[] = {characters[index], 0};
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text, {255, 255, 255, 255});
        // On a little-endian machine this format lies in memory as r, g, b, a, the byte order the
        // page uses, so whole rows can be copied. The conversion makes a new surface, which is why
        // both are freed separately.
        SDL_Surface* glyph = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(drawn);
        // A glyph larger than its cell is cut, or its rows would run into the next character's
        // cell or past the end of the page.
        const int width = std::min(glyph->w, cell);
        const int height = std::min(glyph->h, cell);
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by the surface's pitch, which may be larger than width * 4 because
            // of padding.
            const auto* row = static_cast<const std::uint8_t*>(glyph->pixels) + y * glyph->pitch;
            // For the character at index 3 and row 2 the target is pixel 2 * 480 + 3 * 40 = 1080,
            // so byte 4320.
            std::copy_n(row, width * 4, &page.pixels[static_cast<std::size_t>((y * page.width + index * cell) * 4)]);
        }
        int advance = 0;
        // The advance, not the picture's width, tells how far the pen moves on, so the spacing
        // between digits is the font's own.
        TTF_GlyphMetrics(font, static_cast<Uint16>(characters[index]), nullptr, nullptr, nullptr, nullptr, &advance);
        fnt << "char id=" << static_cast<int>(characters[index]) << " x=" << index * cell << " y=0 width=" << width
            << " height=" << height << " xoffset=0 yoffset=0 xadvance=" << advance << " page=0\n";
        SDL_FreeSurface(glyph);
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return page.savePng((folder / "digits.png").string());
}

// Called like a function, it turns a bare file name into the full path in the asset folder. The
// test saves and buildGallery() loads through it, so both sides agree on the place.
struct Assets {
    fs::path folder;
    std::string operator()(const char* name) const { return (folder / name).string(); }
};

// The default anchor is the middle of the left edge, so captions of any length start at the same
// x. Headings and the planets' names pass {0.5, 0.5} to be centred on their point.
Ref<Text> label(const std::string& text, float size, Color color, Vec2 at, Vec2 anchor = {0, 0.5f}) {
    Ref<Text> made = Text::create(text, "", size);
    made->setTextColor(color);
    made->setAnchorPoint(anchor);
    made->setPosition(at);
    return made;
}

Ref<ImageView> well(const Assets& asset, Size size, Vec2 at) {
    Ref<ImageView> made = ImageView::create(asset("field.png"));
    made->setNineSliceEnabled(true);
    // The insets equal the picture's corner radius of 10, so the rounded corners keep their shape
    // and only the straight parts stretch.
    made->setCapInsets({10, 10, 10, 10});
    made->setContentSize(size);
    made->setPosition(at);
    return made;
}

Ref<TextField> field(const std::string& placeholder, Vec2 at) {
    Ref<TextField> made = TextField::create(placeholder, "", 20);
    // Smaller than the 320 x 48 well it is laid over by 24 and 4, so the text keeps clear of the
    // well's edge. The well has to be added first to lie behind the field.
    made->setContentSize({296, 44});
    made->setTextVerticalAlignment(Text::VAlign::center);
    made->setTextColor(kText);
    made->setPlaceHolderColor(kMuted);
    made->setPosition(at);
    return made;
}

// Builds the whole tree and hands it over without a scene. The root is as large as the test's
// window, so its points are also screenshot pixels. Everything added to `main` is placed from the
// inner panel's own corner, not the window's.
Ref<Panel> buildGallery(const Assets& asset) {
    Ref<Panel> root = Panel::create();
    root->setContentSize({640, 960});
    root->setBackgroundColor(kSpace);
    root->addChild(label("FLEET COMMAND", 34, kText, {320, 916}, {0.5f, 0.5f}));
    root->addChild(label("Hangar controls", 18, kMuted, {320, 880}, {0.5f, 0.5f}));

    Ref<Panel> main = Panel::create();
    main->setBackgroundImage(asset("panel.png"));
    main->setBackgroundImageNineSlice(true);
    // The corner radius is 14, so insets of 16 hold the whole curve and leave 16 of the 48 pixels
    // in the middle to stretch.
    main->setBackgroundImageCapInsets({16, 16, 16, 16});
    main->setContentSize({580, 840});
    main->setPosition({30, 20});
    main->setClippingEnabled(true);
    root->addChild(main);
    constexpr float kLeft = 30;
    constexpr float kRight = 400;

    main->addChild(label("Call sign", 20, kMuted, {kLeft, 790}));
    main->addChild(well(asset, {320, 48}, {kRight, 790}));
    main->addChild(field("Enter a call sign", {kRight, 790}));
    main->addChild(label("Access code", 20, kMuted, {kLeft, 728}));
    main->addChild(well(asset, {320, 48}, {kRight, 728}));
    // The second field is filled and in password mode, so the picture shows an entered value as
    // well as the first field's placeholder.
    Ref<TextField> code = field("Code", {kRight, 728});
    code->setPasswordEnabled(true);
    code->setString("orbit77");
    main->addChild(code);

    // The tuples of a braced list must all have one type, hence the float suffix on both
    // positions. The captions decay to plain character pointers, so their lengths may differ.
    for (const auto& [caption, x, enabled] : {std::tuple{"Launch", 150.f, true}, std::tuple{"Docked", 420.f, false}}) {
        Ref<Button> button = Button::create(asset("button.png"), asset("button_pressed.png"));
        button->setNineSliceEnabled(true);
        button->setCapInsets({14, 14, 14, 14});
        button->setContentSize({220, 60});
        button->setTitleText(caption);
        button->setTitleFontSize(24);
        button->setTitleColor(kInk);
        button->setPosition({x, 650});
        button->setEnabled(enabled);
        // The test finds the two buttons by these names to sample their colours, so a changed
        // caption needs the same change there.
        button->setName(caption);
        main->addChild(button);
    }

    for (const auto& [caption, x, selected] :
         {std::tuple{"Auto-repair", kLeft, true}, std::tuple{"Silent running", 310.f, false}}) {
        Ref<CheckBox> box = CheckBox::create({asset("check.png"), {}, asset("tick.png"), {}, {}});
        box->setAnchorPoint({0, 0.5f});
        box->setPosition({x, 572});
        box->setSelected(selected);
        main->addChild(box);
        // The box picture is 36 wide and starts at x, which leaves a gap of 12 before its caption.
        main->addChild(label(caption, 20, kText, {x + 48, 572}));
    }

    main->addChild(label("Shields", 20, kMuted, {kLeft, 505}));
    Ref<Slider> slider = Slider::create();
    slider->loadBarTexture(asset("track.png"));
    slider->loadProgressBarTexture(asset("fill.png"));
    slider->loadThumbTextures(asset("thumb.png"), {}, {});
    slider->setNineSliceEnabled(true);
    // Caps of 7 take the full height of the 20 x 14 pictures and leave 6 pixels of width to
    // stretch. The bar therefore stays 14 high and grows only sideways, with round ends.
    slider->setCapInsets({7, 7, 7, 7}, {7, 7, 7, 7});
    slider->setContentSize({300, 14});
    slider->setPercent(60);
    slider->setPosition({kRight, 505});
    main->addChild(slider);

    for (const auto& [caption, y, percent, direction] :
         {std::tuple{"Hyperdrive", 450.f, 35.f, LoadingBar::Direction::left},
          std::tuple{"Cargo hold", 400.f, 72.5f, LoadingBar::Direction::right}}) {
        main->addChild(label(caption, 20, kMuted, {kLeft, y}));
        Ref<ImageView> track = ImageView::create(asset("track.png"));
        track->setNineSliceEnabled(true);
        track->setCapInsets({7, 7, 7, 7});
        track->setContentSize({300, 14});
        track->setPosition({kRight, y});
        main->addChild(track);
        // The bar has the size and place of the track and is added after it, so the unfilled part
        // shows the track. The two rows cover both directions and a fractional percent.
        Ref<LoadingBar> bar = LoadingBar::create(asset("fill.png"));
        bar->setNineSliceEnabled(true);
        bar->setCapInsets({7, 7, 7, 7});
        bar->setContentSize({300, 14});
        bar->setDirection(direction);
        bar->setPercent(percent);
        bar->setPosition({kRight, y});
        main->addChild(bar);
    }

    const char* planets[] = {"Vega", "Vega, mirrored", "Offline"};
    for (int index = 0; index < 3; ++index) {
        const float x = 110 + 180.f * static_cast<float>(index);
        Ref<ImageView> image = ImageView::create(asset("planet.png"));
        image->setPosition({x, 320});
        // The planet is lit from the top left, so the mirrored one can be told apart by its light
        // on the right. The centres fall at 110, 290 and 470, even about the middle of the 580
        // wide panel.
        image->setFlippedX(index == 1);
        image->setGrey(index == 2);
        main->addChild(image);
        main->addChild(label(planets[index], 18, kMuted, {x, 256}, {0.5f, 0.5f}));
    }

    Ref<RichText> rich = RichText::create();
    rich->pushBackElement(RichText::Element::makeText(1, kText, 255, "Crystal ", "", 22));
    rich->pushBackElement(RichText::Element::makeText(2, kAccent, 255, "+1,200", "", 26));
    rich->pushBackElement(RichText::Element::makeText(3, kMuted, 255, " (+15%) ", "", 20));
    Ref<ImageView> gem = ImageView::create(asset("gem.png"));
    rich->pushBackElement(RichText::Element::makeNode(4, colors::kWhite, 255, gem));
    rich->pushBackElement(
        RichText::Element::makeText(5, kText, 255, " arrived at the vault; the refinery runs at full speed.", "", 22));
    // The width is what the text wraps to. With the anchor at the top left, further lines go down
    // from y = 228 and the first stays in place.
    rich->setContentSize({520, 0});
    rich->setAnchorPoint({0, 1});
    rich->setPosition({kLeft, 228});
    rich->formatText();
    main->addChild(rich);

    // Only characters that writeDigitFont() drew can be used here. They are white on the page, so
    // the colour set below tints them to the accent.
    Ref<TextBMFont> credits = TextBMFont::create("12,480", asset("digits.fnt"));
    credits->setColor(kAccent);
    credits->setAnchorPoint({0, 0.5f});
    credits->setPosition({kLeft, 140});
    main->addChild(credits);
    // The caption follows the measured width of the number, so the number must be made first.
    main->addChild(label("credits", 20, kMuted, {kLeft + credits->getContentSize().width + 12, 135}));

    Ref<EditBox> message = EditBox::create({520, 48}, asset("field.png"));
    message->setFontSize(20);
    message->setFontColor(kText);
    message->setMaxRows(3);
    message->setAnchorPoint({0, 0});
    message->setPosition({kLeft, 20});
    message->setText("Hold position near the relay beacon and wait for the signal.");
    main->addChild(message);
    return root;
}

TEST(WidgetGallery, EveryWidgetInOneScreen) {
    const fs::path folder = fs::current_path() / "gallery";
    const Assets asset{folder / "widget-assets"};
    fs::create_directories(asset.folder);
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this lambda: the test
    // is marked as failed, but goes on to the next picture.
    const auto save = [&](const Image& image, const char* name) { ASSERT_TRUE(image.savePng(asset(name))); };
    save(roundedBox(48, 48, 14, kPanel, kPanelEdge, 2), "panel.png");
    save(roundedBox(40, 40, 10, kWell, kPanelEdge, 1.5f), "field.png");
    save(roundedBox(48, 48, 14, kAccent, kAccentDark, 2), "button.png");
    save(roundedBox(48, 48, 14, kAccentDark, kAccentDark, 2), "button_pressed.png");
    save(roundedBox(36, 36, 8, kWell, kAccentDark, 2), "check.png");
    save(tick(36, kAccent), "tick.png");
    save(roundedBox(20, 14, 7, kWell, kPanelEdge, 1), "track.png");
    save(roundedBox(20, 14, 7, kAccent, kAccent, 0), "fill.png");
    save(disc(30, kText, kAccent, 3), "thumb.png");
    save(planet(96), "planet.png");
    save(disc(20, kAccent, kText, 2), "gem.png");
    ASSERT_TRUE(writeDigitFont(asset.folder));

    Director& director = Director::get();
    ASSERT_TRUE(director.openWindow({.title = "gallery", .frameSize = {640, 960}, .headless = true}));
    {
        // This block limits the life of the local references, so the scene and its widgets can go
        // before the caches are emptied and the window is closed below.
        const Ref<Scene> scene = Scene::create();
        const Ref<Panel> gallery = buildGallery(asset);
        scene->addChild(gallery);
        director.runWithScene(scene);
        const std::string picture = (folder / "widgets.png").string();
        ASSERT_TRUE(director.saveScreenshot(picture));

        const std::optional<Image> shot = Image::load(picture);
        ASSERT_TRUE(shot);
        // Rows from the top: the enabled button shows the accent, the disabled one grey, space round the panel.
        const auto at = [&](Node* node) {
            // The point lies 60 left of the button's centre and 18 above it, clear of the title
            // and the edge. For Launch that is world (120, 688). World y goes up while picture
            // rows count down, so row 272 is read.
            const Vec2 world = node->convertToWorldSpace(node->getContentSize().center() + Vec2(-60, 18));
            return shot->at(static_cast<int>(world.x), 960 - static_cast<int>(world.y));
        };
        EXPECT_EQ(at(gallery->findDescendant("Launch")), kAccent);
        // Equal channels prove a grey without fixing its shade.
        const Color docked = at(gallery->findDescendant("Docked"));
        EXPECT_EQ(docked.r, docked.g);
        EXPECT_EQ(docked.g, docked.b);
        EXPECT_EQ(shot->at(10, 10), kSpace);
        // An empty scene takes the gallery's place, so the director does not keep the old one
        // while the shared caches are cleared.
        director.runWithScene(Scene::create());
    }
    TextureCache::shared().removeAllTextures();
    SpriteFrameCache::shared().removeSpriteFrames();
    BitmapFont::removeAll();
    Font::releaseAtlases();
    director.closeWindow();
}

}  // namespace
