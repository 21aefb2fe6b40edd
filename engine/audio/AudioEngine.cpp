/*
 * Keeps one owned engine in a function-local static, which getShared() lends as a raw pointer and
 * setShared() replaces.
 */
#include "engine/audio/AudioEngine.h"

namespace eng {
namespace {
std::unique_ptr<AudioEngine>& sharedEngine()
{
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
} // namespace

AudioEngine* AudioEngine::getShared() { return sharedEngine().get(); }

void AudioEngine::setShared(std::unique_ptr<AudioEngine> engine) { sharedEngine() = std::move(engine); }

} // namespace eng
