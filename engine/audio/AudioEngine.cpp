/*
 * Keeps the process-wide audio engine in one function-local slot that is never left null, and
 * prints effects and music changes as short braced text.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/HeadlessAudioEngine.h"

namespace eng {
namespace {
std::unique_ptr<AudioEngine>& sharedEngine()
{
    // Built on the first call, so static initialisers elsewhere may already use it.
    static std::unique_ptr<AudioEngine> engine = std::make_unique<HeadlessAudioEngine>();
    return engine;
}
} // namespace

AudioEngine* AudioEngine::getShared() { return sharedEngine().get(); }

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine)
{
    // Pointers got earlier from `getShared` dangle after this.
    sharedEngine() = engine ? std::move(engine) : std::make_unique<HeadlessAudioEngine>();
}

std::ostream& operator<<(std::ostream& out, const AudioEngine::PlayedEffect& effect)
{
    return out << "{\"" << effect.path << "\" pitch " << effect.pitch << " pan " << effect.pan
               << " gain " << effect.gain << (effect.loop ? " loop}" : "}");
}

std::ostream& operator<<(std::ostream& out, const AudioEngine::MusicChange& change)
{
    // A stop prints an empty path: {music "" fade 2s}.
    return out << "{music \"" << change.path << "\" fade " << change.fadeSeconds << "s}";
}

} // namespace eng
