#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

namespace eng {

/// Decodes image files into ARGB surfaces on worker threads, ahead of the frame that needs them.
/// Only pixels are made here; textures stay the main thread's business. Whatever thread decodes
/// a file, the pixels are the same, so nothing a game computes depends on the workers' timing.
/// Owns the decoded surfaces until they are taken.
class ImagePreloader {
public:
    /// What `take` found for a key.
    struct Result {
        bool requested = false;          ///< false: never requested, or already taken
        SDL_Surface* surface = nullptr;  ///< the caller owns it; null when decoding failed
        std::string error;               ///< why decoding failed
    };

    explicit ImagePreloader(unsigned workerCount);
    ~ImagePreloader();
    ImagePreloader(const ImagePreloader&) = delete;
    ImagePreloader& operator=(const ImagePreloader&) = delete;

    /// Queues the file for decoding unless it is queued or decoded already.
    void request(const std::string& fullPath);
    /// The decoded image of the file, now: one still queued is decoded on the calling thread, one a
    /// worker is decoding is waited for.
    [[nodiscard]] Result take(const std::string& fullPath);
    /// Returns once every requested file is decoded (and waits for nothing when none is left).
    void waitUntilDecoded();
    /// Drops every queued and decoded image (waits for those being decoded).
    void clear();
    /// Files requested and not yet taken.
    [[nodiscard]] size_t getPendingCount() const;

private:
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
        std::string error;
    };

    void runWorker();
    /// Frees the surfaces of decoded entries and forgets every entry not being decoded; the lock
    /// must be held.
    void dropFinished();

    mutable std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_decoded;
    std::unordered_map<std::string, Entry> m_entries; ///< by full path
    std::deque<std::string> m_queue;
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace eng
