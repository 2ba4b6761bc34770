/*
 * Plays effects on SDL_mixer's channels and music on its separate music stream, and maps both to
 * ids. A play draws its id first and returns it even when nothing can be heard. On success the id
 * is stored in m_playing under its channel, or under kMusic, and the later calls find the channel
 * again through channelOf(). The mixer itself is asked whether a sound still runs, since nothing
 * here is told when one ends. Without an open device m_playing stays empty, so the calls by id do
 * nothing.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The device's rate in Hz, its output channels, the sample frames in one buffer (1024 / 44100 is
// about 23 ms), and the mixing channels to begin with. A larger buffer would delay the start of
// effects.
constexpr int kFrequency = 44100;
constexpr int kStereo = 2;
constexpr int kBufferFrames = 1024;
constexpr int kFirstChannels = 32;
// Beyond this many effects at once, the next one is dropped.
constexpr int kMostChannels = 256;
// The loop count that both SDL_mixer play calls take as endless.
constexpr int kForever = -1;

// SDL_mixer has one device for the whole process.
std::atomic<bool> deviceTaken = false;

// Maps 0..1 to 0..MIX_MAX_VOLUME (128), rounded to the nearest step: 0.7 gives 89.6 + 0.5, cut to
// 90. The clamp also keeps negative numbers from the mixer, which takes -1 as a question for the
// volume and not as a new one.
int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void AudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void AudioEngine::MusicDeleter::operator()(Mix_Music* music) const {
    Mix_FreeMusic(music);
}

AudioEngine::AudioEngine() {
    // exchange() tests and takes the flag in one step, so two engines cannot both get the device.
    if (deviceTaken.exchange(true)) {
        logWarning("a second audio engine plays nothing");
        return;
    }
    // Set before the device is opened: an engine that fails to open it still holds the flag, and
    // gives it back in its destructor.
    m_ownsDevice = true;
    // No device is nothing wrong with the game, so these are no warnings.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo("no sound device (", SDL_GetError(), "): playing without sound");
        return;
    }
    // Only warned about, since sounds in other formats can still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) logWarning("no Ogg Vorbis decoder: ", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kStereo, kBufferFrames) != 0) {
        logInfo("cannot open the sound device (", Mix_GetError(), "): playing without sound");
        // What was started is shut down here, because the destructor does so only when m_open is
        // set.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kFirstChannels);
    m_open = true;
}

AudioEngine::~AudioEngine() {
    if (m_open) {
        // Halted before they are freed, since the mixer's thread may be reading them.
        stopAll();
        // The sounds have to be freed while the mixer is still open. Left to the members' own
        // destructors, they would be freed after Mix_CloseAudio() and Mix_Quit().
        m_chunks.clear();
        m_music.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // A second, silent engine must not release the flag that the first one still holds.
    if (m_ownsDevice) deviceTaken = false;
}

AudioId AudioEngine::nextId() {
    // After INT_MAX the count goes back to 1, which skips 0 and avoids signed overflow.
    m_lastId = m_lastId == INT_MAX ? 1 : m_lastId + 1;
    return m_lastId;
}

// Returns a pointer that m_chunks goes on owning; chunks are freed only in the destructor, so none
// goes away while a channel plays it. The key is the name as asked for, not the path found, so one
// file under two names is decoded twice.
Mix_Chunk* AudioEngine::chunk(std::string_view file) {
    const std::string key(file);
    if (const auto found = m_chunks.find(key); found != m_chunks.end()) return found->second.get();
    Mix_Chunk* loaded = nullptr;
    if (const std::string path = FileUtils::shared().fullPathForFilename(file); path.empty()) {
        logWarning("no sound file ", file);
    } else if (loaded = Mix_LoadWAV(path.c_str()); !loaded) {
        logWarning("cannot play the sound file ", path, ": ", Mix_GetError());
    }
    // A failure is kept too, so that it is warned about once.
    m_chunks.emplace(key, loaded);
    return loaded;
}

int AudioEngine::startOnChannel(Mix_Chunk* sound, bool loop, float volume) {
    // The channel is chosen here, so that its volume is set before the first sample is mixed.
    while (true) {
        // An argument of -1 changes nothing and returns the number of channels.
        const int channels = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < channels; ++channel) {
            // A paused channel counts as playing too, so its sound is not overwritten.
            if (Mix_Playing(channel)) continue;
            Mix_Volume(channel, mixerVolume(volume));
            // The count is of repeats for channels: 0 plays the sound once.
            return Mix_PlayChannel(channel, sound, loop ? kForever : 0);
        }
        if (channels >= kMostChannels) return -1;
        // Doubles the channels and searches again: 32, 64, 128, 256. With all 256 busy the
        // function returns -1.
        Mix_AllocateChannels(std::min(channels * 2, kMostChannels));
    }
}

AudioId AudioEngine::playEffect(std::string_view file, bool loop, float volume) {
    const AudioId id = nextId();
    if (!m_open) return id;
    Mix_Chunk* sound = chunk(file);
    if (!sound) return id;
    const int channel = startOnChannel(sound, loop, volume);
    if (channel < 0) {
        logInfo("cannot play ", file, ": ", Mix_GetError());
        return id;
    }
    // Overwrites the id of the sound that had this channel before; from then on that id is not
    // found and counts as stopped.
    m_playing[channel] = id;
    return id;
}

AudioId AudioEngine::playMusic(std::string_view file, bool loop, float volume) {
    const AudioId id = nextId();
    if (!m_open) return id;
    // The old music is halted and freed before the new file is looked up, so a play that fails
    // leaves silence and not the former piece.
    Mix_HaltMusic();
    m_music.reset();
    m_playing.erase(kMusic);
    const std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) {
        logWarning("no music file ", file);
        return id;
    }
    m_music.reset(Mix_LoadMUS(path.c_str()));
    if (!m_music) {
        logWarning("cannot play the music file ", path, ": ", Mix_GetError());
        return id;
    }
    Mix_VolumeMusic(mixerVolume(volume));
    // Music plays once for 0 or 1 and loops for -1.
    if (Mix_PlayMusic(m_music.get(), loop ? kForever : 1) != 0) {
        logInfo("cannot play ", file, ": ", Mix_GetError());
        return id;
    }
    m_playing[kMusic] = id;
    return id;
}

// The map is keyed by channel, so an id is found by going through the entries, at most 256
// channels and the music. An entry outlasts its sound until the channel is used again; that is why
// getState() asks the mixer as well.
std::optional<int> AudioEngine::channelOf(AudioId id) const {
    const auto found = std::ranges::find(m_playing, id, &std::pair<const int, AudioId>::second);
    if (found == m_playing.end()) return std::nullopt;
    return found->first;
}

AudioState AudioEngine::getState(AudioId id) const {
    const std::optional<int> channel = channelOf(id);
    if (!channel) return AudioState::stopped;
    if (*channel == kMusic) {
        if (!Mix_PlayingMusic()) return AudioState::stopped;
        return Mix_PausedMusic() ? AudioState::paused : AudioState::playing;
    }
    if (!Mix_Playing(*channel)) return AudioState::stopped;
    return Mix_Paused(*channel) ? AudioState::paused : AudioState::playing;
}

void AudioEngine::stop(AudioId id) {
    const std::optional<int> channel = channelOf(id);
    if (!channel) return;
    if (*channel == kMusic) {
        Mix_HaltMusic();
    } else {
        Mix_HaltChannel(*channel);
    }
    m_playing.erase(*channel);
}

void AudioEngine::pause(AudioId id) {
    // Also makes sure that the id has a channel, so the optional in the next line is never empty.
    if (getState(id) != AudioState::playing) return;
    const int channel = *channelOf(id);
    if (channel == kMusic) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(channel);
    }
}

void AudioEngine::resume(AudioId id) {
    if (getState(id) != AudioState::paused) return;
    const int channel = *channelOf(id);
    if (channel == kMusic) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(channel);
    }
}

void AudioEngine::setVolume(AudioId id, float volume) {
    const std::optional<int> channel = channelOf(id);
    if (!channel) return;
    if (*channel == kMusic) {
        Mix_VolumeMusic(mixerVolume(volume));
    } else {
        Mix_Volume(*channel, mixerVolume(volume));
    }
}

float AudioEngine::getVolume(AudioId id) const {
    const std::optional<int> channel = channelOf(id);
    if (!channel) return 0;
    // -1 asks for the volume without changing it. The answer comes in steps of 1/128, so 0.7 is
    // read back as 90/128, about 0.703.
    const int volume = *channel == kMusic ? Mix_VolumeMusic(-1) : Mix_Volume(*channel, -1);
    return static_cast<float>(volume) / MIX_MAX_VOLUME;
}

void AudioEngine::pauseAll() {
    for (const auto& [channel, id] : m_playing) {
        // Leaves out sounds that were paused before, so that resumeAll() does not start them.
        if (getState(id) != AudioState::playing) continue;
        pause(id);
        m_pausedByAll.insert(id);
    }
}

void AudioEngine::resumeAll() {
    // The set is emptied as it is taken. Ids stopped since then are passed over by resume(), which
    // acts on paused sounds only.
    for (const AudioId id : std::exchange(m_pausedByAll, {})) resume(id);
}

void AudioEngine::stopAll() {
    // The destructor relies on this call before it frees the sounds; without a device there is no
    // mixer to halt.
    if (!m_open) return;
    // -1 stands for all channels, but not for the music, which is halted by its own call.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_playing.clear();
    m_pausedByAll.clear();
}

}  // namespace engine
