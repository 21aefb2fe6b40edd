#include "engine/backend/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/AlsaMessages.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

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
    const std::string fullPath = FileUtils::fullPathFor(path);
    // The mixer would leak a file it is handed when the file is too short to decode, so the
    // file is opened and closed here.
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file)
        SDL_RWclose(file);
    if (!chunk)
        Log::error("audio: cannot load '" + path + "' (tried " + fullPath +
                   "): " + (FileUtils::isFileExist(path) ? Mix_GetError() : "no such file"));
    return m_chunks[path] = chunk;
}

int SdlAudioEngine::mixerVolume(float gain) const
{
    if (m_muted)
        return 0;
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
    if (channel < 0 || channel >= CHANNELS) {
        Log::debug("audio: every channel busy, '" + path + "' not played");
        return 0;
    }
    Mix_Volume(channel, mixerVolume(gain));
    // Panning stays on a channel, so set it every time (full both sides when centred).
    const float p = std::clamp(pan, -1.f, 1.f);
    Mix_SetPanning(channel, Uint8(std::lround(255.f * std::min(1.f, 1.f - p))),
                   Uint8(std::lround(255.f * std::min(1.f, 1.f + p))));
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
    for (int channel = 0; channel < CHANNELS; ++channel)
        if (m_channels[size_t(channel)].id == id)
            return Mix_Playing(channel) ? Mix_Volume(channel, -1) : -1;
    return -1;
}

} // namespace eng
