#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/audio/MusicMixer.h"

struct Mix_Chunk;

namespace eng {

/// Looping background music on SDL_mixer's music hook. A worker thread reads each track (a
/// regular file within the music size limit, at most MAX_SECONDS long), decodes it whole into
/// the mixer's format and hands it to a MusicMixer, which the audio thread runs: the loop is
/// sample-exact and a cross-fade is two tracks sounding at once. At most those two tracks are
/// held: before the next is decoded, one still fading out is hurried out. A track that cannot be
/// read or decoded is logged and leaves silence. The browser, which has no threads, decodes inside
/// play() instead, and a track still fading out is cut. Owns the decoded tracks and the worker; the
/// mixer's device must stay open while it lives.
class SdlMusicPlayer {
  public:
    /// Longer than any theme; bounds what one track may take once decoded.
    static constexpr double MAX_SECONDS = 240.0;
    /// How long a track still fading out may take when the next must be decoded.
    static constexpr double HURRY_SECONDS = 0.05;

    /// Hooks the open mixer; null (logged) when its sample format is not 16-bit.
    static std::unique_ptr<SdlMusicPlayer> create();
    ~SdlMusicPlayer();
    SdlMusicPlayer(const SdlMusicPlayer&) = delete;
    SdlMusicPlayer& operator=(const SdlMusicPlayer&) = delete;

    /// Cross-fades to `path` once it is decoded; an empty path fades the music out.
    void play(const std::string& path, float fadeSeconds);
    void setVolume(float volume);
    void setPaused(bool paused);

    /// Returns once the worker has no request left to read, decode or hand over.
    void waitUntilIdle();
    /// The track the mixer plays (decoded and handed over), empty when none.
    [[nodiscard]] std::string getSoundingPath() const;
    /// How many decoded tracks are held now.
    [[nodiscard]] size_t getHeldTrackCount() const;

  private:
    struct Request {
        std::string path;
        float fadeSeconds = 0.f;
    };

    SdlMusicPlayer(int frequency, int channels);
    static void mixHook(void* player, uint8_t* stream, int bytes);
    void runWorker();
    /// Takes the pending request and carries it out; the lock is held on entry and on return.
    void servePending(std::unique_lock<std::mutex>& lock);
    /// Carries out one request; the lock is held on entry and on return.
    void handle(const Request& request, std::unique_lock<std::mutex>& lock);
    /// Leaves at most one track sounding, so a decoded one can join it.
    void makeRoomForATrack(std::unique_lock<std::mutex>& lock);
    /// Frees the tracks the mixer has let go; the lock is released while freeing, since freeing
    /// waits for the audio thread, which may be waiting for the lock.
    void releaseFinished(std::unique_lock<std::mutex>& lock);
    [[nodiscard]] size_t framesFor(float seconds) const;

    const int m_frequency;
    const int m_channels;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed; ///< a request, a track the mixer let go, or the end
    std::condition_variable m_idle;
    MusicMixer m_mixer;               ///< shared with the audio thread, under m_mutex
    std::optional<Request> m_pending; ///< only the latest request matters
    bool m_busy = false;
    bool m_stopping = false;
    std::string m_soundingPath;
    std::unordered_map<const int16_t*, std::pair<Mix_Chunk*, std::string>> m_held; ///< by samples
    std::thread m_worker;
};

} // namespace eng
