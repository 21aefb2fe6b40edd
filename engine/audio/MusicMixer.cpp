/*
 * Mixes up to two looping voices into 16-bit frames: m_playing, and m_fading for the track on its
 * way out. crossFadeTo moves the first into the second and starts a new one, and mixInto then
 * advances gains and positions frame by frame. A voice that ends goes through finish, which queues
 * its sample pointer until takeFinished collects it. No method locks, so the caller must keep
 * calls from different threads apart.
 */
#include "engine/audio/MusicMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

/// About 6 ms at 44.1 kHz: quick enough to feel immediate, slow enough not to click.
constexpr float VOLUME_GLIDE_PER_FRAME = 1.f / 256.f;

} // namespace

MusicMixer::MusicMixer(int channels) : m_channels(std::max(1, channels)), m_frame(size_t(m_channels))
{
    // At most the two voices end between two collections; reserved so the audio thread, which
    // finishes them, never allocates.
    m_finished.reserve(4);
}

void MusicMixer::startRamp(Voice& voice, float target, size_t frames)
{
    if (frames == 0) {
        voice.gain = target;
        voice.step = 0.f;
        return;
    }
    // Ramps start from the current gain, so a fade begun midway does not jump: from 0.5 down to 0
    // over 4 frames the step is -0.125.
    voice.step = (target - voice.gain) / float(frames);
}

void MusicMixer::finish(Voice& voice)
{
    if (voice.track.samples)
        m_finished.push_back(voice.track.samples);
    voice = Voice{};
}

void MusicMixer::crossFadeTo(const Track& track, size_t fadeFrames)
{
    if (!track.samples || track.frames == 0)
        return;
    // fadeOut returns early when nothing is playing, which would leave an older fade sounding
    // beside the new track.
    dropFadingOut();
    fadeOut(fadeFrames);
    m_playing = Voice{track, 0, 0.f, 0.f};
    startRamp(m_playing, 1.f, fadeFrames);
}

void MusicMixer::fadeOut(size_t fadeFrames)
{
    if (!isPlaying())
        return;
    // From gain 0 a ramp down would have step 0, which mixFrame takes for a voice that goes on, so
    // it would never finish.
    if (fadeFrames == 0 || m_playing.gain <= 0.f) {
        finish(m_playing);
        return;
    }
    dropFadingOut();
    m_fading = m_playing;
    m_playing = Voice{};
    startRamp(m_fading, 0.f, fadeFrames);
}

void MusicMixer::hurryFadingOut(size_t frames)
{
    if (!isFadingOut())
        return;
    if (frames == 0) {
        dropFadingOut();
        return;
    }
    // Both steps are negative, so the minimum is the steeper: at gain 0.5 with 100 frames, -0.005
    // replaces -0.001, while a fade already at -0.01 keeps its pace.
    m_fading.step = std::min(m_fading.step, -m_fading.gain / float(frames));
}

void MusicMixer::dropFadingOut()
{
    if (isFadingOut())
        finish(m_fading);
}

void MusicMixer::setVolume(float volume)
{
    m_targetVolume = std::isnan(volume) ? m_targetVolume : std::clamp(volume, 0.f, 1.f);
}

bool MusicMixer::mixFrame(Voice& voice, float volume, int32_t* frame)
{
    const float gain = voice.gain * volume;
    const int16_t* sample = voice.track.samples + voice.position * size_t(m_channels);
    for (int c = 0; c < m_channels; ++c)
        frame[c] += int32_t(std::lround(float(sample[c]) * gain));
    if (++voice.position == voice.track.frames)
        voice.position = 0;
    // The step is not reset when a ramp ends; the clamp is what holds a risen gain at 1.
    voice.gain = std::clamp(voice.gain + voice.step, 0.f, 1.f);
    return voice.step >= 0.f || voice.gain > 0.f;
}

void MusicMixer::mixInto(int16_t* out, size_t frames)
{
    if (m_paused)
        return;
    for (size_t f = 0; f < frames; ++f) {
        if (m_volume != m_targetVolume)
            m_volume = m_volume < m_targetVolume
                           ? std::min(m_targetVolume, m_volume + VOLUME_GLIDE_PER_FRAME)
                           : std::max(m_targetVolume, m_volume - VOLUME_GLIDE_PER_FRAME);
        int16_t* outFrame = out + f * size_t(m_channels);
        // Summed in 32 bits and clamped once after both voices: 30000 + 10000 ends as 32767
        // instead of wrapping.
        for (int c = 0; c < m_channels; ++c)
            m_frame[size_t(c)] = outFrame[c];
        if (isPlaying() && !mixFrame(m_playing, m_volume, m_frame.data()))
            finish(m_playing);
        if (isFadingOut() && !mixFrame(m_fading, m_volume, m_frame.data()))
            finish(m_fading);
        for (int c = 0; c < m_channels; ++c)
            outFrame[c] = int16_t(std::clamp<int32_t>(m_frame[size_t(c)], INT16_MIN, INT16_MAX));
    }
}

std::vector<const int16_t*> MusicMixer::takeFinished()
{
    // Copied, not moved, so m_finished keeps its reserved capacity for finish.
    std::vector<const int16_t*> finished = m_finished;
    m_finished.clear();
    return finished;
}

} // namespace eng
