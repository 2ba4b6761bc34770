// Plays the background music and the sound effects by their keys in the sound table, and keeps the music and
// effect switches in the settings store, so that they survive restarts. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Singleton.h"
#include "config/rows/SoundItem.h"
#include "engine/platform/AudioEngine.h"

namespace engine {
class Settings;
}

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr std::string_view kSoundTableFile = "data/sound.pb";
    // Stored as "on" or "off"; nothing stored counts as on.
    static constexpr std::string_view kMusicSwitchKey = "musicSound";
    static constexpr std::string_view kEffectSwitchKey = "effectSound";
    // The click of nearly every button, tab and close control, and the sound of every opened layer.
    static constexpr std::string_view kClickSound = "UI_01";
    static constexpr std::string_view kPageOpenSound = "pageopen";
    // What playEffect gives when it played nothing.
    static constexpr engine::AudioId kNothingPlayed = 0;

    // Over the shared settings store and a sound device of its own.
    SoundManager();
    // Over the given store and audio engine, both of which must outlive the manager.
    SoundManager(engine::Settings& settings, engine::AudioEngine& audio);
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Reads the sound table once; a key met again keeps its first row. A missing or damaged file leaves the table
    // empty (with a warning), so every effect then plays nothing.
    void loadData();
    // Empties the table and reads it again (after a hot update replaced the file); the current track is found
    // again by its key, and is forgotten when the new table lacks it. What plays goes on playing.
    void reloadData();
    // Null when the table has no row of that key.
    const SoundItem* getSoundByKey(std::string_view key) const;

    // The id of the started effect, or kNothingPlayed while effects are off or for a key without a row.
    engine::AudioId playEffect(std::string_view key);
    // Starts the key's track looped in place of the music. While music is off nothing changes at all; a key without
    // a row silences the music and keeps the current track for a later switch-on.
    void playSound(std::string_view key);

    // On restarts the current track from its beginning.
    void setSoundSwitch(bool on);
    void setEffectSwitch(bool on);
    bool getSoundSwitch() const { return m_musicOn; }
    bool getEffectSwitch() const { return m_effectOn; }
    // The track that plays, or would play with music on; null before the first.
    const SoundItem* getCurrentMusic() const { return m_currentMusic; }
    engine::AudioId getMusicId() const { return m_musicId; }
    // The engine it plays on: the process has one sound device, and the first engine made holds it.
    engine::AudioEngine& getAudioEngine() { return m_audio; }

    void togglePauseSound(bool pause);
    void togglePauseEffect(bool pause);
    void stopSound();
    // The last effect started, or the one whose id the caller kept.
    void stopEffect();
    void stopEffect(engine::AudioId id);
    // For going to the background and coming back.
    void pauseAll();
    void resumeAll();
    // Restarts the current track after a successful load.
    void loadComplete(bool success);

private:
    // Ids before anything was started; the audio engine ignores them.
    static constexpr engine::AudioId kNoId = -1;

    void readSwitches();
    void startCurrentMusic();

    std::unique_ptr<engine::AudioEngine> m_ownAudio;
    engine::Settings& m_settings;
    engine::AudioEngine& m_audio;
    bool m_musicOn = true;
    bool m_effectOn = true;
    std::unordered_map<std::string, std::unique_ptr<const SoundItem>> m_sounds;
    const SoundItem* m_currentMusic = nullptr;
    engine::AudioId m_musicId = kNoId;
    engine::AudioId m_effectId = kNoId;
};
