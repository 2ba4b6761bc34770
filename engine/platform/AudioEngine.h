// Plays sound effects and the background music. Every play hands out an id by which that sound is stopped,
// paused, resumed or made louder. Without a sound device everything still answers, silently, so the game runs.
// UI thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// Never 0, so that 0 can mean "nothing was played".
using AudioId = int;

enum class AudioState { stopped, playing, paused };

class AudioEngine {
public:
    // Opens the sound device. One engine at a time: a second one is silent.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool hasDevice() const { return m_open; }

    // Files are found through the search paths and decoded once, then kept. A file that cannot be loaded is
    // warned about once and plays as silence; the id is handed out all the same. Volumes run from 0 to 1.
    AudioId playEffect(std::string_view file, bool loop = false, float volume = 1);
    // Streamed; it takes the place of the music that was playing. A file that cannot be loaded is warned about at
    // each play.
    AudioId playMusic(std::string_view file, bool loop = true, float volume = 1);

    // Ids that are unknown, or whose sound has ended, are ignored.
    void stop(AudioId id);
    void pause(AudioId id);
    void resume(AudioId id);
    void setVolume(AudioId id, float volume);
    // 0 for a sound that is not there.
    float getVolume(AudioId id) const;
    AudioState getState(AudioId id) const;

    // For going to the background and coming back: resumeAll() resumes what pauseAll() paused, and nothing that was
    // paused on its own before.
    void pauseAll();
    void resumeAll();
    void stopAll();

private:
    // A channel of the mixer, or the music.
    static constexpr int kMusic = -1;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* music) const;
    };

    AudioId nextId();
    Mix_Chunk* chunk(std::string_view file);
    int startOnChannel(Mix_Chunk* sound, bool loop, float volume);
    // The channel of a sound that is still there, or nothing.
    std::optional<int> channelOf(AudioId id) const;

    bool m_ownsDevice = false;
    bool m_open = false;
    AudioId m_lastId = 0;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::unique_ptr<_Mix_Music, MusicDeleter> m_music;
    // The id that each channel, and the music, plays now; an id whose channel went to another sound has ended.
    std::map<int, AudioId> m_playing;
    std::set<AudioId> m_pausedByAll;
};

}  // namespace engine
