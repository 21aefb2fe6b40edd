// SdlAudioEngine's music: the requests are kept as asked and carried out by the music player,
// when there is a device.
#include "engine/backend/sdl/SdlAudioEngine.h"

namespace eng {

void SdlAudioEngine::playMusic(const std::string& path, float fadeSeconds)
{
    if (m_musicRequest.changeTrack(path) && m_musicPlayer)
        m_musicPlayer->play(path, fadeSeconds);
}

void SdlAudioEngine::stopMusic(float fadeSeconds)
{
    playMusic("", fadeSeconds);
}

void SdlAudioEngine::setMusicVolume(float volume)
{
    m_musicRequest.setVolume(volume);
    if (m_musicPlayer)
        m_musicPlayer->setVolume(m_musicRequest.getVolume());
}

void SdlAudioEngine::pauseMusic()
{
    m_musicRequest.setPaused(true);
    if (m_musicPlayer)
        m_musicPlayer->setPaused(true);
}

void SdlAudioEngine::resumeMusic()
{
    m_musicRequest.setPaused(false);
    if (m_musicPlayer)
        m_musicPlayer->setPaused(false);
}

} // namespace eng
