#include "engine/backend/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/backend/sdl/AlsaMessages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {
namespace {

/// Seconds of sound in `bytes` as the decoder tells from its headers, without decoding it;
/// negative when it cannot tell.
double lengthOf(const std::string& bytes)
{
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Music* music = source ? Mix_LoadMUS_RW(source, 0) : nullptr;
    const double seconds = music ? Mix_MusicDuration(music) : -1.0;
    if (music)
        Mix_FreeMusic(music);
    if (source)
        SDL_RWclose(source);
    return seconds;
}

/// Seconds a decoded chunk plays at the device's format.
double lengthOf(const Mix_Chunk& chunk)
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return 0.0;
    return double(chunk.alen) / (double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

std::string describeTooLong(double seconds)
{
    char text[96];
    std::snprintf(text, sizeof text, "lasts %.1f s, longer than the %.0f s limit for sound effects", seconds,
                  SdlAudioEngine::MAX_EFFECT_SECONDS);
    return text;
}

/// The sound in `bytes` decoded to the device's format; null with `reason` set when it cannot be
/// decoded or lasts too long. Its length is read from its headers first, so a long file is
/// refused before a sample of it is decoded; a file whose headers understate it is refused
/// once decoded, the byte limit bounding what that costs.
Mix_Chunk* decodeEffect(const std::string& bytes, std::string& reason)
{
    const double announced = lengthOf(bytes);
    if (announced < 0.0) {
        reason = std::string("its length cannot be read (") + Mix_GetError() + ")";
        return nullptr;
    }
    if (announced > SdlAudioEngine::MAX_EFFECT_SECONDS) {
        reason = describeTooLong(announced);
        return nullptr;
    }
    // The mixer would leak a source it is handed when the sound is too short to decode, so the
    // source is closed here.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 0) : nullptr;
    if (source)
        SDL_RWclose(source);
    if (!chunk) {
        reason = Mix_GetError();
        return nullptr;
    }
    if (const double decoded = lengthOf(*chunk); decoded > SdlAudioEngine::MAX_EFFECT_SECONDS) {
        Mix_FreeChunk(chunk);
        reason = describeTooLong(decoded);
        return nullptr;
    }
    return chunk;
}

} // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::create()
{
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("audio: no sound, SDL audio cannot start: ") + SDL_GetError());
        return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine(false));
    }
    // Missing MP3 support shows up as a decoding failure naming the file, so the result is not checked.
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("audio: no sound, no audio device opens: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine(false));
    }
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioEngine>(new SdlAudioEngine(true));
}

SdlAudioEngine::~SdlAudioEngine()
{
    if (!m_open)
        return;
    m_musicPlayer.reset();
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_chunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& path)
{
    if (auto it = m_chunks.find(path); it != m_chunks.end())
        return it->second;
    std::string reason;
    const std::optional<std::string> bytes = FileUtils::readFile(path, FileUtils::FileKind::Sound, reason);
    Mix_Chunk* chunk = bytes ? decodeEffect(*bytes, reason) : nullptr;
    if (!chunk)
        Log::error("audio: cannot load '" + path + "' (tried " + FileUtils::fullPathFor(path) +
                   "): " + reason);
    return m_chunks[path] = chunk;
}

void SdlAudioEngine::preloadEffects(const std::vector<std::string>& paths)
{
    if (!m_open)
        return;
    for (const std::string& path : paths)
        (void)chunkFor(path);
}

int SdlAudioEngine::mixerVolume(float gain) const
{
    if (m_muted)
        return 0;
    // Gain 0.5 at effect volume 0.5 gives 0.25 × 128 = 32.
    return int(std::lround(std::clamp(gain, 0.f, 1.f) * m_volume * float(MIX_MAX_VOLUME)));
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain)
{
    if (!m_open)
        return 0;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // The index must also fit m_channels, which is written below.
    if (channel < 0 || channel >= CHANNELS) {
        Log::debug("audio: every channel busy, '" + path + "' not played");
        return 0;
    }
    Mix_Volume(channel, mixerVolume(gain));
    // Panning stays on a channel, so set it every time (full both sides when centred).
    const float p = std::clamp(pan, -1.f, 1.f);
    // Only the side away from the pan gets quieter: pan 0.5 gives left 128 and right 255.
    Mix_SetPanning(channel, Uint8(std::lround(255.f * std::min(1.f, 1.f - p))),
                   Uint8(std::lround(255.f * std::min(1.f, 1.f + p))));
    // Ids start at 1 because 0 means nothing plays. Overwriting the slot forgets the effect that
    // used this channel before. The raw gain is kept, not the mixer volume, so the volume can be
    // worked out again later.
    m_channels[size_t(channel)] = Channel{++m_lastId, gain};
    return m_lastId;
}

void SdlAudioEngine::setEffectsVolume(float volume)
{
    m_volume = std::clamp(volume, 0.f, 1.f);
    applyVolumeToPlaying();
}

void SdlAudioEngine::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    // Must change before the volumes are applied, since mixerVolume reads it. Muted effects run on
    // at volume 0.
    m_muted = muted;
    Log::debug(muted ? "audio: muted" : "audio: sound back");
    applyVolumeToPlaying();
}

void SdlAudioEngine::applyVolumeToPlaying()
{
    if (!m_open)
        return;
    for (int channel = 0; channel < CHANNELS; ++channel)
        if (Mix_Playing(channel))
            Mix_Volume(channel, mixerVolume(m_channels[size_t(channel)].gain));
}

int SdlAudioEngine::getPlayingVolume(unsigned id) const
{
    if (!m_open || id == 0)
        return -1;
    // A finished effect leaves its id in the slot until the channel is reused, hence the
    // Mix_Playing test. Passing -1 to Mix_Volume reads the volume without changing it.
    for (int channel = 0; channel < CHANNELS; ++channel)
        if (m_channels[size_t(channel)].id == id)
            return Mix_Playing(channel) ? Mix_Volume(channel, -1) : -1;
    return -1;
}

} // namespace eng
