/*
 * Stands in for a real engine by appending each effect to one list and each real change of track
 * to another; MusicRequest decides what counts as a change.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

unsigned HeadlessAudioEngine::playEffect(const std::string& path, bool loop, float pitch,
                                         float pan, float gain)
{
    m_played.push_back({path, pitch, pan, gain, loop});
    return ++m_lastId;
}

void HeadlessAudioEngine::setEffectsVolume(float volume)
{
    // NaN compares false with both bounds, so the clamp below would let it through into m_volume.
    if (std::isnan(volume)) {
        Log::warning("audio: effects volume NaN ignored");
        return;
    }
    m_volume = std::clamp(volume, 0.f, 1.f);
}

void HeadlessAudioEngine::playMusic(const std::string& path, float fadeSeconds)
{
    if (m_music.changeTrack(path))
        m_musicChanges.push_back({path, fadeSeconds});
}

void HeadlessAudioEngine::stopMusic(float fadeSeconds) { playMusic("", fadeSeconds); }

void HeadlessAudioEngine::clear()
{
    m_played.clear();
    m_musicChanges.clear();
}

} // namespace eng
