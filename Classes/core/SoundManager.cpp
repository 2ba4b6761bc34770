/*
 * Looks up sounds by key in a table loaded from a file and plays them through the audio engine, as
 * far as the two switches allow. Music and effects each have a switch, which is written to the
 * settings whenever it is set, and one remembered id, which the stop and pause calls act on. The
 * current track is a bare pointer into the table, so the table must not be emptied without
 * resetting it. No key is found before loadData has run.
 */
#include "core/SoundManager.h"

#include "Protocol/tables/sound.pb.h"
#include "config/ConfigFiles.h"
#include "core/util/SoundPath.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

constexpr std::string_view kOn = "on";
constexpr std::string_view kOff = "off";
constexpr float kFullVolume = 1.0f;

// Exactly "on", or nothing stored yet.
bool readSwitch(const engine::Settings& settings, std::string_view key) {
    // Any other stored text, such as "ON" or "1", reads as off, and readSwitches then stores it as
    // "off".
    const std::string value = settings.getString(key);
    return value.empty() || value == kOn;
}

}  // namespace

// m_ownAudio is declared before m_audio in the class and so is built first; the reference needs
// the engine to exist.
SoundManager::SoundManager()
    : m_ownAudio(std::make_unique<engine::AudioEngine>()),
      m_settings(engine::Settings::shared()),
      m_audio(*m_ownAudio) {
    readSwitches();
}

SoundManager::SoundManager(engine::Settings& settings, engine::AudioEngine& audio)
    : m_settings(settings), m_audio(audio) {
    readSwitches();
}

void SoundManager::readSwitches() {
    // Writing back what was read stores "on" or "off" from the first start on; nothing plays yet.
    setSoundSwitch(readSwitch(m_settings, kMusicSwitchKey));
    setEffectSwitch(readSwitch(m_settings, kEffectSwitchKey));
}

SoundManager::~SoundManager() = default;

void SoundManager::loadData() {
    const std::vector<std::uint8_t> bytes = ConfigFiles::read(kSoundTableFile);
    if (bytes.empty()) return;  // the read has said why
    TableProto::soundvector table;
    if (!table.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        engine::logWarning("the sound table ", kSoundTableFile, " is damaged; playing no sounds");
        return;
    }
    for (const TableProto::sound& record : table.m_datas()) {
        auto row = std::make_unique<const SoundItem>(record);
        const std::string key = row->m_key;
        // A repeated key leaves row unmoved, and the duplicate is freed at the end of this pass.
        m_sounds.try_emplace(key, std::move(row));
    }
}

void SoundManager::reloadData() {
    // The key is copied before the table is cleared, because clearing frees the row that
    // m_currentMusic points to.
    const std::string currentKey = m_currentMusic ? m_currentMusic->m_key : std::string();
    m_currentMusic = nullptr;
    m_sounds.clear();
    loadData();
    if (!currentKey.empty()) m_currentMusic = getSoundByKey(currentKey);
}

const SoundItem* SoundManager::getSoundByKey(std::string_view key) const {
    const auto found = m_sounds.find(std::string(key));
    return found == m_sounds.end() ? nullptr : found->second.get();
}

engine::AudioId SoundManager::playEffect(std::string_view key) {
    if (!m_effectOn) return kNothingPlayed;
    const SoundItem* row = getSoundByKey(key);
    if (!row) return kNothingPlayed;
    // Only the newest id is kept, so stopEffect() without an id and togglePauseEffect act on the
    // last effect started.
    m_effectId = m_audio.playEffect(Utils::getSoundFullPath(*row), false, kFullVolume);
    return m_effectId;
}

void SoundManager::playSound(std::string_view key) {
    if (!m_musicOn) return;
    // Stopped while m_musicId still names the old track; startCurrentMusic overwrites the id.
    m_audio.stop(m_musicId);
    const SoundItem* row = getSoundByKey(key);
    if (!row) return;
    m_currentMusic = row;
    startCurrentMusic();
}

void SoundManager::startCurrentMusic() {
    if (m_currentMusic) m_musicId = m_audio.playMusic(Utils::getSoundFullPath(*m_currentMusic), true, kFullVolume);
}

void SoundManager::setSoundSwitch(bool on) {
    m_musicOn = on;
    if (on) {
        startCurrentMusic();
    } else {
        // The current track stays remembered, so switching on later starts it again.
        m_audio.stop(m_musicId);
    }
    m_settings.setString(kMusicSwitchKey, on ? kOn : kOff);
}

void SoundManager::setEffectSwitch(bool on) {
    m_effectOn = on;
    if (!on) m_audio.stop(m_effectId);
    m_settings.setString(kEffectSwitchKey, on ? kOn : kOff);
}

void SoundManager::togglePauseSound(bool pause) {
    if (pause) {
        m_audio.pause(m_musicId);
    } else {
        m_audio.resume(m_musicId);
    }
}

void SoundManager::togglePauseEffect(bool pause) {
    if (pause) {
        m_audio.pause(m_effectId);
    } else {
        m_audio.resume(m_effectId);
    }
}

void SoundManager::stopSound() {
    m_audio.stop(m_musicId);
}

void SoundManager::stopEffect() {
    m_audio.stop(m_effectId);
}

void SoundManager::stopEffect(engine::AudioId id) {
    m_audio.stop(id);
}

void SoundManager::pauseAll() {
    m_audio.pauseAll();
}

void SoundManager::resumeAll() {
    m_audio.resumeAll();
}

void SoundManager::loadComplete(bool success) {
    if (success) startCurrentMusic();
}
