// The files that the resource build writes into res/ beside the test program load and draw.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/SceneFixture.h"
#include "engine/layout/LayoutFiles.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/ResourcePath.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TextureAtlas.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Follows the link to the running program, so the folder is found whatever the working directory
// is. This relies on Linux's /proc.
fs::path builtResources() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "res";
}

// Near enough for a colour that went through filtering and blending.
void expectNear(Color seen, Color expected) {
    // Each channel may be off by up to 6 steps; alpha is not compared.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 6; };
    EXPECT_TRUE(close(seen.r, expected.r) && close(seen.g, expected.g) && close(seen.b, expected.b))
        << "seen " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << " expected " << int(expected.r) << ","
        << int(expected.g) << "," << int(expected.b);
}

class ResourceBuildTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Remembered before the test touches sound, so that the teardown switches off only what
        // the test itself switched on.
        m_audioWasOn = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        // The test's own layouts first, then the built resources.
        const std::string res = builtResources().string() + "/";
        // Replaces the resolver that the files member installed when the fixture was constructed.
        // It reads m_own through the fixture, which is sound because the same member clears the
        // resolver when it is destroyed with the fixture.
        setResourceResolver([this, res](std::string_view name) {
            const std::string own = m_own + std::string(name);
            if (fs::exists(own)) return own;
            const std::string built = res + std::string(name);
            return fs::exists(built) ? built : std::string();
        });
    }
    void TearDown() override {
        // The mixer turns the sound system on when it opens and leaves it on when it closes; an audio engine made
        // later would then find a device whatever driver it asks for.
        if (!m_audioWasOn && SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // These caches are shared by the whole program, and what they hold was found through this
        // fixture's resolver.
        LayoutLoader::shared().purge();
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        SceneFixture::TearDown();
    }

    testing::LayoutFiles files;
    bool m_audioWasOn = false;
    // A folder of this process for layouts that a test writes itself. Nothing creates it in
    // advance, so without it every name falls through to the built resources.
    std::string m_own = (fs::temp_directory_path() / ("resource-test-" + std::to_string(::getpid()) + "/")).string();
};

TEST_F(ResourceBuildTest, APackedFrameDrawsThroughTheSharedStyles) {
    // Only the layout is written here. The styles, the sheet, the picture and the font are not in
    // this folder, so the resolver finds them among the built resources.
    fs::create_directories(m_own + "csd");
    std::ofstream(m_own + "csd/Sample.xml") << R"(<layout sheets="art/ui.plist">
      <panel name="panel_middle" style="dialog" size="400,400" pos="50%,50%">
        <image name="img_button" image="btn_primary.png" pos="200,100"/>
      </panel>
      <bmtext name="word_count" font="fonts/figures.fnt" text="12:30" pos="50%,10%"/>
    </layout>)";
    // GL objects made in an earlier test's context are no good in this one.
    ShaderCache::shared().clear();
    ASSERT_TRUE(director().openWindow({.title = "test", .frameSize = {64, 96}, .headless = true}));
    const Ref<LayoutRoot> root = LayoutLoader::shared().load("csd/Sample.csb");
    ASSERT_TRUE(root);
    // The element gives no size, so this is the size of the packed frame itself.
    EXPECT_EQ(root->findDescendant("img_button")->getContentSize(), Size(96, 64));
    // The figure font: five glyphs of the 32-point font on one line.
    const Size count = root->findDescendant("word_count")->getContentSize();
    EXPECT_GT(count.width, 5 * 10.f);
    EXPECT_GT(count.height, 30.f);
    runScene()->addChild(root);
    // The frame has to be drawn before its pixels can be read back.
    director().stepFrame(0.1f, true);
    const auto frame = director().readFrame();
    ASSERT_TRUE(frame.has_value());
    // The design space is shown at a tenth: the dialog's middle is at (32, 48), the button at (32, 58).
    expectNear(frame->at(32, 44), Color::fromRgb(0x14213D));
    // The dialog is centred on (320, 480) and 400 wide and high, so its lower left corner is at
    // (120, 280) and the button at (320, 380). Divided by ten and counted from the top of the 96
    // rows, that is (32, 96 - 38 = 58). The point (32, 44) is on the dialog above the button, and
    // (5, 5) lies outside both.
    expectNear(frame->at(32, 58), Color::fromRgb(0x3FA7FF));
    expectNear(frame->at(5, 5), colors::kBlack);
    EXPECT_TRUE(files.warnings.empty()) << files.warnings.front();

    // The scene goes before the window that its pictures were drawn in. The frame size is then set
    // back from 64 x 96 to 640 x 960.
    director().popScene();
    director().closeWindow();
    director().setFrameSize({640, 960});
    fs::remove_all(m_own);
}

TEST_F(ResourceBuildTest, TheFigureFontDescribesGlyphsInsideItsPicture) {
    std::ifstream file(builtResources() / "fonts/figures.fnt");
    ASSERT_TRUE(file);
    const auto picture = Image::load((builtResources() / "fonts/figures.png").string());
    ASSERT_TRUE(picture.has_value());
    std::map<char, int> advances;
    for (std::string line; std::getline(file, line);) {
        // The space after "char" matters: it leaves out the line that starts with "chars" and
        // gives their number.
        if (!line.starts_with("char ")) continue;
        std::map<std::string, int> fields;
        std::istringstream words(line.substr(5));
        for (std::string word; words >> word;) {
            const auto equals = word.find('=');
            // Splits words such as "xadvance=18" into a name and a whole number. A value that is
            // not a number makes stoi throw, which fails the test.
            fields[word.substr(0, equals)] = std::stoi(word.substr(equals + 1));
        }
        // A glyph's rectangle may touch the right and lower edges of the picture but not cross
        // them.
        EXPECT_LE(fields["x"] + fields["width"], picture->width);
        EXPECT_LE(fields["y"] + fields["height"], picture->height);
        advances[static_cast<char>(fields["id"])] = fields["xadvance"];
    }
    // Looking up a character that the font lacks inserts a 0, so a missing glyph fails here just
    // as one without width does.
    for (const char digit : std::string_view("0123456789+-%:")) EXPECT_GT(advances[digit], 0) << digit;
}

TEST_F(ResourceBuildTest, EveryListedSkeletonIsWrittenFromItsTemplateAndLoads) {
    std::ifstream list(builtResources() / "spine/skeletons.txt");
    ASSERT_TRUE(list) << "the list of skeletons was not copied";
    int loaded = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line.front() == '#') continue;
        // The name ends at the first space or tab; a line with neither is taken whole.
        const std::string name = line.substr(0, line.find_first_of(" \t"));
        const Ref<SkeletonAnimation> animation =
            SkeletonAnimation::createWithFiles("spine/" + name + ".json", "spine/" + name + ".atlas");
        ASSERT_TRUE(animation) << name;
        EXPECT_FALSE(animation->getSkeletonData().animations.empty()) << name;
        ++loaded;
    }
    // Without this an empty list would pass, as the loop would check nothing.
    EXPECT_GT(loaded, 0);
    EXPECT_TRUE(files.warnings.empty()) << files.warnings.front();
}

// The animations' pictures come from one sheet, so that animations of different pictures draw together; each
// picture's place holds its pixels as drawn alone, with its edge repeated round it as a lone texture clamps it.
TEST_F(ResourceBuildTest, EverySkeletonTakesItsPictureFromTheOneSheetOfPictures) {
    // The source drawings are found relative to this source file, so the source tree has to be
    // where it was when the test was compiled.
    const fs::path pictures = fs::path(__FILE__).parent_path() / "../../../sample/res/spine/templates/pictures";
    const auto sheet = Image::load((builtResources() / "spine/templates/pictures.png").string());
    ASSERT_TRUE(sheet.has_value());
    std::ifstream list(builtResources() / "spine/skeletons.txt");
    std::set<std::string> pages;
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line);
        std::string name, templateName, picture;
        // Skips lines with fewer than three words, blank ones included, and those that start with
        // "#". The words are read first, so front() is not called on an empty name.
        if (!(words >> name >> templateName >> picture) || name.front() == '#') continue;
        const Ref<TextureAtlas> atlas = TextureAtlas::createFromFile("spine/" + name + ".atlas");
        ASSERT_TRUE(atlas) << name;
        ASSERT_EQ(atlas->getPages().size(), 1u) << name;
        ASSERT_EQ(atlas->getRegions().size(), 1u) << name;
        // Gathers the page that each atlas names. One distinct path at the end means that they
        // share a sheet; none at all, from an empty list, fails too.
        pages.insert(atlas->getPages().front()->path);
        const AtlasRegion& region = atlas->getRegions().front();
        const auto alone = Image::load((pictures / (picture + ".svg")).string());
        ASSERT_TRUE(alone.has_value()) << picture;
        // The sizes must agree before pixels are compared, because the loops below run over the
        // lone picture's size and use it to index the sheet.
        ASSERT_EQ(region.width, alone->width) << name;
        ASSERT_EQ(region.height, alone->height) << name;
        // Differing pixels are counted and checked once, so a misplaced picture gives one message
        // and not thousands.
        int wrong = 0;
        // Runs one pixel beyond the picture on each side. For a picture 10 wide, x -1 is compared
        // with column 0 and x 10 with column 9, which is the repeated edge.
        for (int y = -1; y <= alone->height; ++y) {
            for (int x = -1; x <= alone->width; ++x) {
                const Color own = alone->at(std::clamp(x, 0, alone->width - 1), std::clamp(y, 0, alone->height - 1));
                wrong += !(sheet->at(region.x + x, region.y + y) == own);
            }
        }
        EXPECT_EQ(wrong, 0) << name << " (" << picture << ")";
    }
    EXPECT_EQ(pages.size(), 1u);
}

TEST_F(ResourceBuildTest, TheGeneratedSoundsAreOggVorbis) {
    // The mixer needs an open device before it can decode a file, and without one the test cannot
    // go on.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024), 0) << Mix_GetError();
    for (const char* name : {"ui_click", "ui_02", "music_home", "startFight"}) {
        Mix_Chunk* chunk = Mix_LoadWAV((builtResources() / "sound" / (std::string(name) + ".ogg")).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        // The check above does not end the test on failure, so a null chunk is kept from being
        // read while the other sounds are still tried.
        if (chunk) {
            // The length is in bytes of decoded sound, so a file that opens but holds next to
            // nothing fails.
            EXPECT_GT(chunk->alen, 1000u);
            Mix_FreeChunk(chunk);
        }
    }
    // Closes the mixer only; the sound system under it is shut down in TearDown.
    Mix_CloseAudio();
}

}  // namespace
}  // namespace engine
