/*
 * Plays short generated tones through the engine and checks the state and volume it reports for
 * each sound's id. Sound runs in real time, so the tests wait for one-shot sounds to end and loop
 * those that must still be playing later. The remaining tests cover files that cannot be played
 * and engines without a device, where ids are still handed out but nothing sounds.
 */
#include "engine/platform/AudioEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "OggTone.h"
#include "PlatformTestSupport.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Runs with the device that SDL_AUDIODRIVER names (the dummy one, which the tests' main picks unless the
// environment names another), and two tones.
class Audio : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test starts without its two
    // files. The click lasts 0.05 seconds and the tune 0.3.
    void SetUp() override {
        ASSERT_TRUE(test::writeOggTone(m_click, 0.05));
        ASSERT_TRUE(test::writeOggTone(m_tune, 0.3));
    }

    // Has to stay above the two paths, since members are initialised in the order of declaration
    // and both paths are built from it.
    test::TemporaryFolder m_folder;
    const std::string m_click = m_folder / "click.ogg";
    const std::string m_tune = m_folder / "tune.ogg";
};

TEST_F(Audio, PlaysEffectsOnceOrLoopedAndMusicUntilItIsReplaced) {
    // Made before the engine, so that warnings given while the engine starts are caught as well.
    test::Warnings warnings;
    AudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    const AudioId once = audio.playEffect(m_click);
    const AudioId looped = audio.playEffect(m_click, true, 0.25f);
    const AudioId music = audio.playMusic(m_tune);
    // A set drops duplicates, so a size of 3 means that the three ids differ.
    EXPECT_EQ(std::set<AudioId>({once, looped, music}).size(), 3u);
    for (const AudioId id : {once, looped, music}) EXPECT_GT(id, 0);
    EXPECT_EQ(audio.getState(looped), AudioState::playing);
    EXPECT_EQ(audio.getState(music), AudioState::playing);
    EXPECT_FLOAT_EQ(audio.getVolume(music), 1);
    // A volume between 0 and 1 may come back slightly off, while full volume has to read 1.
    EXPECT_NEAR(audio.getVolume(looped), 0.25, 0.01);

    // The single click ends; the looped one and the music, though longer than their files, go on.
    EXPECT_TRUE(test::waitUntil([&] { return audio.getState(once) == AudioState::stopped; }));
    // The condition never holds, so this is a plain wait of 400 ms, longer than either file. Its
    // result is of no interest.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(audio.getState(looped), AudioState::playing);
    EXPECT_EQ(audio.getState(music), AudioState::playing);

    const AudioId next = audio.playMusic(m_tune, false, 0.5f);
    // There is one music at a time: starting the next stops the one before, whose id then reads as
    // stopped.
    EXPECT_EQ(audio.getState(music), AudioState::stopped);
    EXPECT_EQ(audio.getState(next), AudioState::playing);
    EXPECT_NEAR(audio.getVolume(next), 0.5, 0.01);
    // Started without looping, this music ends by itself, unlike the first, which loops by
    // default.
    EXPECT_TRUE(test::waitUntil([&] { return audio.getState(next) == AudioState::stopped; }));
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(Audio, PausesResumesStopsAndSetsTheVolumeOfOneSoundOrAll) {
    AudioEngine audio;
    // Both effects loop because a single click of 0.05 seconds could end between two checks and
    // read as stopped.
    const AudioId effect = audio.playEffect(m_click, true);
    const AudioId paused = audio.playEffect(m_click, true);
    const AudioId music = audio.playMusic(m_tune);

    audio.pause(paused);
    EXPECT_EQ(audio.getState(paused), AudioState::paused);
    audio.setVolume(effect, 0.5f);
    audio.setVolume(music, 2);  // kept within 0 to 1
    EXPECT_NEAR(audio.getVolume(effect), 0.5, 0.01);
    EXPECT_FLOAT_EQ(audio.getVolume(music), 1);

    // Going to the background and back leaves the sound that was paused on its own paused.
    audio.pauseAll();
    for (const AudioId id : {effect, paused, music}) EXPECT_EQ(audio.getState(id), AudioState::paused);
    audio.resumeAll();
    EXPECT_EQ(audio.getState(effect), AudioState::playing);
    EXPECT_EQ(audio.getState(music), AudioState::playing);
    EXPECT_EQ(audio.getState(paused), AudioState::paused);
    audio.resume(paused);
    EXPECT_EQ(audio.getState(paused), AudioState::playing);

    audio.stop(effect);
    audio.stop(music);
    EXPECT_EQ(audio.getState(effect), AudioState::stopped);
    EXPECT_EQ(audio.getState(music), AudioState::stopped);
    // Stopping two sounds by id must leave the third one playing.
    EXPECT_EQ(audio.getState(paused), AudioState::playing);

    // A stopped id stays stopped though its channel plays something new; unknown ids do nothing.
    const AudioId later = audio.playEffect(m_click, true);
    // One id that has been stopped and three that were not handed out here.
    for (const AudioId gone : {effect, 0, -1, 12345}) {
        audio.resume(gone);
        audio.stop(gone);
        // If an old id still reached the channel, this would silence the newer sound; the check
        // below that its volume is 1 would then fail.
        audio.setVolume(gone, 0);
        EXPECT_EQ(audio.getState(gone), AudioState::stopped);
    }
    EXPECT_EQ(audio.getState(later), AudioState::playing);
    EXPECT_FLOAT_EQ(audio.getVolume(later), 1);
    audio.stopAll();
    EXPECT_EQ(audio.getState(later), AudioState::stopped);
    EXPECT_EQ(audio.getState(paused), AudioState::stopped);
}

TEST_F(Audio, AMissingOrDamagedFileIsWarnedAboutOnceAndPlaysAsSilence) {
    const std::string damaged = m_folder / "damaged.ogg";
    // Begins with the mark of an Ogg page but has no valid page after it, so the file opens and
    // only decoding fails.
    std::ofstream(damaged, std::ios::binary) << "OggS but nothing after it";
    const std::string missing = m_folder / "missing.ogg";
    AudioEngine audio;
    for (const std::string& file : {missing, damaged}) {
        test::Warnings warnings;
        const AudioId first = audio.playEffect(file);
        // Looped on purpose: a sound that really played would still be playing at the check, so
        // stopped means silence.
        const AudioId second = audio.playEffect(file, true);
        EXPECT_GT(first, 0) << file;
        EXPECT_NE(first, second) << file;
        EXPECT_EQ(audio.getState(second), AudioState::stopped) << file;
        // Two plays of the same file give one warning, and it contains the file's path.
        EXPECT_THAT(warnings.take(), ElementsAre(HasSubstr(file)));

        const AudioId music = audio.playMusic(file);
        EXPECT_GT(music, 0) << file;
        EXPECT_EQ(audio.getState(music), AudioState::stopped) << file;
        // Playing the file as music gives one warning of its own, even though the effect has
        // already been warned about.
        EXPECT_THAT(warnings.take(), ElementsAre(HasSubstr(file)));
    }
    // The engine still plays what it can.
    EXPECT_EQ(audio.getState(audio.playEffect(m_click, true)), AudioState::playing);
}

TEST_F(Audio, WithoutADeviceEverythingIsASilentNoOpThatStillHandsOutIds) {
    // Set before the engine is made, because the engine already knows whether it has a device once
    // it is constructed.
    const test::ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-device");
    test::Warnings warnings;
    AudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    std::set<AudioId> ids;
    for (int round = 0; round < 3; ++round) {
        // Looped in rounds 0 and 2 and played once in round 1, so both ways are tried without a
        // device.
        const AudioId effect = audio.playEffect(m_click, round % 2 == 0);
        const AudioId music = audio.playMusic(m_tune);
        ids.insert({effect, music});
        audio.pause(effect);
        audio.resume(music);
        audio.setVolume(effect, 0.5f);
        audio.pauseAll();
        audio.resumeAll();
        EXPECT_EQ(audio.getState(music), AudioState::stopped);
        audio.stop(effect);
    }
    audio.stopAll();
    // Three rounds of two ids each, all different although nothing plays.
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_FALSE(ids.contains(0));
    // No device is nothing wrong with the game.
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(Audio, ASecondEngineIsSilentWhileTheFirstHasTheDevice) {
    AudioEngine first;
    {
        test::Warnings warnings;
        AudioEngine second;
        EXPECT_FALSE(second.hasDevice());
        EXPECT_GT(second.playEffect(m_click), 0);
        // One warning in all for making the second engine and playing on it, whereas having no
        // device at all gives none.
        EXPECT_EQ(warnings.take().size(), 1u);
    }
    // Checked after the second engine is destroyed: its end must not close the device that the
    // first still uses.
    EXPECT_TRUE(first.hasDevice());
    EXPECT_EQ(first.getState(first.playEffect(m_click, true)), AudioState::playing);
}

}  // namespace
