/*
 * Compares each requested path with the stored one, which starts empty, so a repeat or an early
 * stop is reported as no change.
 */
#include "engine/audio/MusicRequest.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

bool MusicRequest::changeTrack(const std::string& path)
{
    if (path == m_path)
        return false;
    m_path = path;
    return true;
}

void MusicRequest::setVolume(float volume)
{
    if (std::isnan(volume)) {
        Log::warning("audio: music volume NaN ignored");
        return;
    }
    m_volume = std::clamp(volume, 0.f, 1.f);
}

} // namespace eng
