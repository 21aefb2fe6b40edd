#pragma once
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace eng {

/// Sound effects and looping background music. The backend supplies the implementation;
/// `getShared()` is the one in use.
class AudioEngine {
public:
    struct PlayedEffect {
        std::string path;
        float pitch = 1.f;
        float pan = 0.f;
        float gain = 1.f;
        bool loop = false;

        bool operator==(const PlayedEffect&) const = default;
    };
    /// A change of the music: a new track (path) or the end of it (empty path).
    struct MusicChange {
        std::string path;
        float fadeSeconds = 0.f;

        bool operator==(const MusicChange&) const = default;
    };

    virtual ~AudioEngine() = default;
    /// Plays the file once, or over and over with `loop`; returns an id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.f,
                                float pan = 0.f, float gain = 1.f) = 0;
    /// Decodes the files ahead of their first play, so that no frame that plays one waits for its
    /// decoding; an engine that decodes nothing ignores it.
    virtual void preloadEffects(const std::vector<std::string>& /*paths*/) {}
    /// 0.0 (silent) to 1.0; applies to effects already playing too.
    virtual void setEffectsVolume(float volume) = 0;
    [[nodiscard]] virtual float getEffectsVolume() const = 0;

    /// Loops `path`, cross-fading from the track that plays over `fadeSeconds` (0: at once; from
    /// silence it fades in). Asking for the track already playing keeps it where it is; an empty
    /// path is `stopMusic`.
    virtual void playMusic(const std::string& path, float fadeSeconds) = 0;
    /// Fades the music out over `fadeSeconds` (0: at once).
    virtual void stopMusic(float fadeSeconds) = 0;
    /// 0.0 (silent) to 1.0, apart from the effects' volume; a silent track still runs on.
    virtual void setMusicVolume(float volume) = 0;
    [[nodiscard]] virtual float getMusicVolume() const = 0;
    /// Holds the music where it is, a track started meanwhile too, until `resumeMusic`.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    [[nodiscard]] virtual bool isMusicPaused() const = 0;
    /// The track last asked to play; empty when none is or after `stopMusic`.
    [[nodiscard]] virtual const std::string& getMusicPath() const = 0;

    /// The engine in use; a HeadlessAudioEngine until the backend installs its own.
    static AudioEngine* getShared();
    /// Takes ownership; replaces (and destroys) the previous engine; null restores a headless one.
    static void setShared(std::unique_ptr<AudioEngine> engine);
};

std::ostream& operator<<(std::ostream& out, const AudioEngine::PlayedEffect& effect);
std::ostream& operator<<(std::ostream& out, const AudioEngine::MusicChange& change);

} // namespace eng
