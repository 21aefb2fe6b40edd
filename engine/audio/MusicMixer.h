#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

/// The arithmetic of looping background music, apart from any device or thread: mixes the
/// track that plays and, during a cross-fade, the one fading out into a stream of interleaved
/// 16-bit frames. Each track loops sample-exactly at its end; its gain ramps linearly frame by
/// frame, and the volume glides to a new value over a few milliseconds so a change never
/// clicks. Does not own the samples: a track that stops sounding is handed back by
/// `takeFinished`, after which the mixer never reads it again.
class MusicMixer {
  public:
    struct Track {
        const int16_t* samples = nullptr; ///< interleaved, `channels` per frame
        size_t frames = 0;
    };

    explicit MusicMixer(int channels);

    /// `track` fades in from silence over `fadeFrames` (0: at full gain at once) while the one
    /// playing fades out over as many; one still fading out from before stops now. An empty
    /// track is refused and changes nothing.
    void crossFadeTo(const Track& track, size_t fadeFrames);
    /// The track playing fades out over `fadeFrames` (0: stops now).
    void fadeOut(size_t fadeFrames);
    /// The track fading out is silent within `frames` from now, or sooner if it was already due.
    void hurryFadingOut(size_t frames);
    /// The track fading out stops now.
    void dropFadingOut();
    /// 0.0 … 1.0 over everything mixed.
    void setVolume(float volume);
    /// A paused mixer adds nothing and holds every position and fade where it is.
    void setPaused(bool paused) { m_paused = paused; }

    /// Adds `frames` frames of music to `out`, saturating at the 16-bit range.
    void mixInto(int16_t* out, size_t frames);

    [[nodiscard]] bool isFadingOut() const { return m_fading.track.samples != nullptr; }
    [[nodiscard]] bool isPlaying() const { return m_playing.track.samples != nullptr; }
    [[nodiscard]] bool hasFinished() const { return !m_finished.empty(); }
    /// The sample buffers that stopped sounding since the last call, oldest first.
    [[nodiscard]] std::vector<const int16_t*> takeFinished();

  private:
    struct Voice {
        Track track;
        size_t position = 0; ///< frame
        float gain = 0.f;
        float step = 0.f; ///< gain change per frame: up to 1 or down to 0
    };

    static void startRamp(Voice& voice, float target, size_t frames);
    void finish(Voice& voice);
    /// Adds one frame of `voice` at `volume`, then moves it on; false once it has faded out.
    bool mixFrame(Voice& voice, float volume, int32_t* frame);

    int m_channels;
    bool m_paused = false;
    float m_volume = 1.f;
    float m_targetVolume = 1.f;
    Voice m_playing;
    Voice m_fading;
    std::vector<const int16_t*> m_finished;
    std::vector<int32_t> m_frame;
};

} // namespace eng
