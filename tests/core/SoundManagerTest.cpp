// The sound manager: the switches in the settings store across restarts, the table and its files, and which track
// plays as music is switched off and on.
#include "core/SoundManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Protocol/tables/sound.pb.h"
#include "core/util/SoundPath.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"

namespace {

struct Row {
    unsigned id;
    const char* key;
    const char* path;
};

// A second of silence as a WAV file, which the mixer plays as music and as an effect.
std::string silentWav() {
    constexpr std::uint32_t rate = 22050;
    const std::vector<std::uint8_t> samples(rate, 0x80);
    std::string bytes;
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    };
    const auto put16 = [&bytes](std::uint16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    };
    bytes += "RIFF";
    put32(static_cast<std::uint32_t>(36 + samples.size()));
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate);
    put16(1);
    put16(8);
    bytes += "data";
    put32(static_cast<std::uint32_t>(samples.size()));
    bytes.append(samples.begin(), samples.end());
    return bytes;
}

class Sounds : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sound-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_searchPaths = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({m_folder.string()});
        settings = std::make_unique<engine::Settings>(settingsPath());
    }
    void TearDown() override {
        engine::FileUtils::shared().setSearchPaths(m_searchPaths);
        std::filesystem::remove_all(m_folder);
    }

    std::string settingsPath() const { return (m_folder / "settings.txt").string(); }
    void write(const std::string& name, const std::string& bytes) const {
        const auto path = m_folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        engine::FileUtils::shared().purgeCachedEntries();
    }
    void writeTable(std::initializer_list<Row> rows) const {
        TableProto::soundvector table;
        for (const Row& row : rows) {
            table.add_m_ids(static_cast<int>(row.id));
            auto* record = table.add_m_datas();
            record->set_m_id(row.id);
            record->set_m_key(row.key);
            record->set_m_path(row.path);
        }
        write("data/sound.pb", table.SerializeAsString());
    }
    // A restart: the store read again from its file, and a new manager over it.
    std::unique_ptr<SoundManager> restart() {
        settings = std::make_unique<engine::Settings>(settingsPath());
        return std::make_unique<SoundManager>(*settings, audio);
    }

    // The device's engine, which the game's sound manager holds once made; a second engine would play nothing.
    engine::AudioEngine& audio = SoundManager::getInstance()->getAudioEngine();
    std::unique_ptr<engine::Settings> settings;

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_searchPaths;
};

TEST_F(Sounds, SwitchesAreStoredAndSurviveARestart) {
    auto sounds = restart();
    // A first start plays both and stores both as on.
    EXPECT_TRUE(sounds->getSoundSwitch());
    EXPECT_TRUE(sounds->getEffectSwitch());
    EXPECT_EQ(settings->getString("musicSound"), "on");
    EXPECT_EQ(settings->getString("effectSound"), "on");

    sounds->setSoundSwitch(false);
    sounds->setEffectSwitch(false);
    sounds.reset();
    sounds = restart();
    EXPECT_FALSE(sounds->getSoundSwitch());
    EXPECT_FALSE(sounds->getEffectSwitch());

    sounds->setEffectSwitch(true);
    sounds = restart();
    EXPECT_FALSE(sounds->getSoundSwitch());
    EXPECT_TRUE(sounds->getEffectSwitch());
}

TEST_F(Sounds, OnlyAnEmptyValueOrExactlyOnReadsAsOn) {
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"", true}, {"on", true}, {"ON", false}, {"On", false}, {"off", false}, {"yes", false}};
    for (const auto& c : cases) {
        settings->setString("musicSound", c.stored);
        settings->setString("effectSound", c.stored);
        SoundManager sounds(*settings, audio);
        EXPECT_EQ(sounds.getSoundSwitch(), c.on) << '"' << c.stored << '"';
        EXPECT_EQ(sounds.getEffectSwitch(), c.on) << '"' << c.stored << '"';
        EXPECT_EQ(settings->getString("musicSound"), c.on ? "on" : "off");
    }
}

TEST_F(Sounds, TheFirstRowOfAKeyWinsAndFilesGetTheirEnding) {
    writeTable({{1, "UI_01", "click"}, {2, "UI_01", "other"}, {3, "Mus_home", "music/boggle"}});
    auto sounds = restart();
    sounds->loadData();
    ASSERT_NE(sounds->getSoundByKey("UI_01"), nullptr);
    EXPECT_EQ(sounds->getSoundByKey("UI_01")->m_id, 1);
    EXPECT_EQ(sounds->getSoundByKey("nothing"), nullptr);
    EXPECT_EQ(Utils::getSoundFullPath(*sounds->getSoundByKey("UI_01")), "sound/click.ogg");
    // "ogg" inside a word counts as well.
    EXPECT_EQ(Utils::getSoundFullPath(*sounds->getSoundByKey("Mus_home")), "sound/music/boggle");
}

TEST_F(Sounds, EffectsPlayOnlyWhileOnAndForKnownKeys) {
    writeTable({{1, "UI_01", "click.wav.ogg"}});
    write("sound/click.wav.ogg", silentWav());
    auto sounds = restart();
    sounds->loadData();
    const engine::AudioId click = sounds->playEffect("UI_01");
    EXPECT_GT(click, 0);
    EXPECT_EQ(audio.getState(click), engine::AudioState::playing);
    EXPECT_EQ(sounds->playEffect("UI_99"), SoundManager::kNothingPlayed);

    // Switching effects off stops the last one, and plays no more.
    sounds->setEffectSwitch(false);
    EXPECT_EQ(audio.getState(click), engine::AudioState::stopped);
    EXPECT_EQ(sounds->playEffect("UI_01"), SoundManager::kNothingPlayed);
}

TEST_F(Sounds, MusicSwitchedOnAgainRestartsTheTrackThatWasCurrent) {
    // "ogg" inside a word: no ending is added, so the mixer reads these as the WAV files they are.
    writeTable({{1, "Mus_home", "boggle_home.wav"}, {2, "Mus_field", "boggle_field.wav"}});
    write("sound/boggle_home.wav", silentWav());
    write("sound/boggle_field.wav", silentWav());
    auto sounds = restart();
    sounds->loadData();
    sounds->playSound("Mus_home");
    const engine::AudioId first = sounds->getMusicId();
    EXPECT_EQ(audio.getState(first), engine::AudioState::playing);

    sounds->setSoundSwitch(false);
    EXPECT_EQ(audio.getState(first), engine::AudioState::stopped);
    // While off, another track changes nothing.
    sounds->playSound("Mus_field");
    EXPECT_EQ(sounds->getCurrentMusic()->m_key, "Mus_home");
    EXPECT_EQ(sounds->getMusicId(), first);

    sounds->setSoundSwitch(true);
    EXPECT_EQ(sounds->getCurrentMusic()->m_key, "Mus_home");
    EXPECT_NE(sounds->getMusicId(), first);
    EXPECT_EQ(audio.getState(sounds->getMusicId()), engine::AudioState::playing);

    // A key without a row silences the music but keeps the track for the next switch-on.
    sounds->playSound("Mus_none");
    EXPECT_EQ(audio.getState(sounds->getMusicId()), engine::AudioState::stopped);
    EXPECT_EQ(sounds->getCurrentMusic()->m_key, "Mus_home");
}

TEST_F(Sounds, AMissingTableLeavesEverythingSilent) {
    auto sounds = restart();
    sounds->loadData();
    EXPECT_EQ(sounds->playEffect("UI_01"), SoundManager::kNothingPlayed);
    sounds->playSound("Mus_home");
    EXPECT_EQ(sounds->getCurrentMusic(), nullptr);
    // Nothing started yet: stopping, pausing and resuming are harmless.
    sounds->stopEffect();
    sounds->togglePauseSound(true);
    sounds->togglePauseSound(false);
    sounds->stopSound();
}

}  // namespace

TEST_F(Sounds, AReloadedTableReplacesTheRowsAndFindsTheCurrentTrackByItsKey) {
    writeTable({{1, "Mus_home", "old_home.wav"}, {2, "UI_01", "old_click"}});
    write("sound/old_home.wav", silentWav());
    auto sounds = restart();
    sounds->loadData();
    sounds->playSound("Mus_home");
    const engine::AudioId playing = sounds->getMusicId();

    writeTable({{7, "Mus_home", "new_home.wav"}, {8, "UI_02", "new_click"}});
    sounds->reloadData();
    ASSERT_NE(sounds->getCurrentMusic(), nullptr);
    EXPECT_EQ(sounds->getCurrentMusic()->m_id, 7);
    EXPECT_EQ(sounds->getSoundByKey("UI_01"), nullptr);
    ASSERT_NE(sounds->getSoundByKey("UI_02"), nullptr);
    // The track that plays is not interrupted.
    EXPECT_EQ(sounds->getMusicId(), playing);

    // A table without the current key forgets the track.
    writeTable({{9, "UI_02", "new_click"}});
    sounds->reloadData();
    EXPECT_EQ(sounds->getCurrentMusic(), nullptr);
}
