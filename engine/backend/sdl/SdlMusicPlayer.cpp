#include "engine/backend/sdl/SdlMusicPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

/// The browser build has no threads: there a request is carried out inside play(), on the thread
/// that also runs the audio callback, which therefore cannot run while it waits.
#ifdef __EMSCRIPTEN__
constexpr bool HAS_WORKER = false;
#else
constexpr bool HAS_WORKER = true;
#endif

void logRefused(const std::string& path, const std::string& reason)
{
    Log::error("music: cannot play '" + path + "' (tried " + FileUtils::fullPathFor(path) + "): " + reason +
               "; the music stays silent");
}

/// How long the stream of `bytes` lasts, by the decoder's own reckoning (−1: it cannot tell).
double durationOf(const std::string& bytes)
{
    // The mixer is not handed the source to close: it leaks one it fails to decode.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Music* music = source ? Mix_LoadMUS_RW(source, 0) : nullptr;
    if (!music) {
        if (source)
            SDL_RWclose(source);
        return -1.0;
    }
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    SDL_RWclose(source);
    return seconds;
}

/// The track at `path` decoded whole into the mixer's format, or null (logged). Its length is
/// checked before it is decoded, so a short file that would decode to hours is never expanded.
Mix_Chunk* decodeTrack(const std::string& path, int frequency, int channels)
{
    std::string reason;
    const std::optional<std::string> bytes = FileUtils::readFile(path, FileUtils::FileKind::Music, reason);
    if (!bytes) {
        logRefused(path, reason);
        return nullptr;
    }
    const double seconds = durationOf(*bytes);
    if (seconds <= 0.0 || seconds > SdlMusicPlayer::MAX_SECONDS) {
        logRefused(path, seconds <= 0.0
                             ? std::string("not a sound the mixer can decode (") + Mix_GetError() + ")"
                             : "lasts " + std::to_string(int(seconds)) + " s, longer than the " +
                                   std::to_string(int(SdlMusicPlayer::MAX_SECONDS)) + " s limit");
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source)
        SDL_RWclose(source);
    const size_t frameBytes = size_t(channels) * sizeof(int16_t);
    const double maxBytes = (SdlMusicPlayer::MAX_SECONDS + 1.0) * frequency * double(frameBytes);
    if (chunk && (chunk->alen < frameBytes || double(chunk->alen) > maxBytes)) {
        Mix_FreeChunk(chunk);
        logRefused(path, "decodes to no sound or to more than its stated length");
        return nullptr;
    }
    if (!chunk)
        logRefused(path, std::string("cannot be decoded (") + Mix_GetError() + ")");
    return chunk;
}

} // namespace

std::unique_ptr<SdlMusicPlayer> SdlMusicPlayer::create()
{
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        Log::warning("music: the mixer is not open; no music");
        return nullptr;
    }
    if (format != AUDIO_S16SYS || channels < 1) {
        Log::warning("music: the mixer runs in a sample format other than 16-bit; no music");
        return nullptr;
    }
    std::unique_ptr<SdlMusicPlayer> player(new SdlMusicPlayer(frequency, channels));
    Mix_HookMusic(&SdlMusicPlayer::mixHook, player.get());
    return player;
}

SdlMusicPlayer::SdlMusicPlayer(int frequency, int channels)
    : m_frequency(frequency), m_channels(channels), m_mixer(channels)
{
    if (HAS_WORKER)
        m_worker = std::thread([this] {
            runWorker();
            // SDL keeps a failure's message per thread; a thread SDL did not start must free it.
            SDL_TLSCleanup();
        });
}

SdlMusicPlayer::~SdlMusicPlayer()
{
    // Unhooked first: once this returns the audio thread never calls back into the player.
    Mix_HookMusic(nullptr, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    for (auto& [samples, held] : m_held)
        Mix_FreeChunk(held.first);
}

void SdlMusicPlayer::mixHook(void* player, uint8_t* stream, int bytes)
{
    auto* self = static_cast<SdlMusicPlayer*>(player);
    bool letGo = false;
    {
        std::lock_guard lock(self->m_mutex);
        self->m_mixer.mixInto(reinterpret_cast<int16_t*>(stream),
                              size_t(bytes) / (sizeof(int16_t) * size_t(self->m_channels)));
        letGo = self->m_mixer.hasFinished();
    }
    // The worker frees what the mixer let go; this thread must not, it would wait for itself.
    if (letGo)
        self->m_changed.notify_all();
}

void SdlMusicPlayer::play(const std::string& path, float fadeSeconds)
{
    {
        std::unique_lock lock(m_mutex);
        m_pending = Request{path, fadeSeconds};
        if (!HAS_WORKER) {
            servePending(lock);
            return;
        }
    }
    m_changed.notify_all();
}

void SdlMusicPlayer::setVolume(float volume)
{
    std::lock_guard lock(m_mutex);
    m_mixer.setVolume(volume);
}

void SdlMusicPlayer::setPaused(bool paused)
{
    std::lock_guard lock(m_mutex);
    m_mixer.setPaused(paused);
}

void SdlMusicPlayer::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

std::string SdlMusicPlayer::getSoundingPath() const
{
    std::lock_guard lock(m_mutex);
    return m_soundingPath;
}

size_t SdlMusicPlayer::getHeldTrackCount() const
{
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

size_t SdlMusicPlayer::framesFor(float seconds) const
{
    return std::isfinite(seconds) && seconds > 0.f ? size_t(double(seconds) * m_frequency) : 0;
}

void SdlMusicPlayer::runWorker()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_pending || m_mixer.hasFinished(); });
        if (m_stopping)
            return;
        if (!m_pending) {
            releaseFinished(lock);
            continue;
        }
        servePending(lock);
    }
}

void SdlMusicPlayer::servePending(std::unique_lock<std::mutex>& lock)
{
    const Request request = std::move(*m_pending);
    m_pending.reset();
    m_busy = true;
    handle(request, lock);
    releaseFinished(lock);
    m_busy = false;
    m_idle.notify_all();
}

void SdlMusicPlayer::handle(const Request& request, std::unique_lock<std::mutex>& lock)
{
    if (request.path.empty()) {
        m_mixer.fadeOut(framesFor(request.fadeSeconds));
        m_soundingPath.clear();
        return;
    }
    makeRoomForATrack(lock);
    lock.unlock();
    Mix_Chunk* chunk = decodeTrack(request.path, m_frequency, m_channels);
    lock.lock();
    // A newer request or the end makes this track stale; it is dropped unheard.
    if (m_pending || m_stopping) {
        if (chunk) {
            lock.unlock();
            Mix_FreeChunk(chunk);
            lock.lock();
        }
        return;
    }
    if (!chunk) {
        m_mixer.fadeOut(framesFor(request.fadeSeconds));
        m_soundingPath.clear();
        return;
    }
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    m_held[samples] = {chunk, request.path};
    m_mixer.crossFadeTo({samples, chunk->alen / (sizeof(int16_t) * size_t(m_channels))},
                        framesFor(request.fadeSeconds));
    m_soundingPath = request.path;
}

void SdlMusicPlayer::makeRoomForATrack(std::unique_lock<std::mutex>& lock)
{
    if (m_mixer.isFadingOut()) {
        m_mixer.hurryFadingOut(framesFor(float(HURRY_SECONDS)));
        // Paused, the mixer holds its fades; a stalled device never calls back: then it is cut.
        if (HAS_WORKER)
            m_changed.wait_for(lock, std::chrono::duration<double>(HURRY_SECONDS * 4),
                               [this] { return m_stopping || !m_mixer.isFadingOut(); });
        m_mixer.dropFadingOut();
    }
    releaseFinished(lock);
}

void SdlMusicPlayer::releaseFinished(std::unique_lock<std::mutex>& lock)
{
    std::vector<Mix_Chunk*> chunks;
    for (const int16_t* samples : m_mixer.takeFinished())
        if (auto it = m_held.find(samples); it != m_held.end()) {
            chunks.push_back(it->second.first);
            m_held.erase(it);
        }
    if (chunks.empty())
        return;
    lock.unlock();
    for (Mix_Chunk* chunk : chunks)
        Mix_FreeChunk(chunk);
    lock.lock();
}

} // namespace eng
