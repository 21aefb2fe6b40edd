#include "engine/scene/ImagePreloader.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/scene/Texture2D.h"

namespace eng {

ImagePreloader::ImagePreloader(unsigned workerCount)
{
    // SDL_image sets its PNG support up on first use; done here, before any worker exists, the
    // decoders only ever read that state.
    IMG_Init(IMG_INIT_PNG);
    for (unsigned i = 0; i < workerCount; ++i)
        m_workers.emplace_back([this] {
            // Decoding ahead must never take a core from the frame loop.
            SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
            runWorker();
            // SDL keeps a failure's message per thread; a thread SDL did not start must free it.
            SDL_TLSCleanup();
        });
}

ImagePreloader::~ImagePreloader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_workAvailable.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
    std::lock_guard lock(m_mutex);
    dropFinished();
}

void ImagePreloader::request(const std::string& fullPath)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || !m_entries.try_emplace(fullPath).second)
            return;
        m_queue.push_back(fullPath);
    }
    m_workAvailable.notify_one();
}

ImagePreloader::Result ImagePreloader::take(const std::string& fullPath)
{
    std::unique_lock lock(m_mutex);
    auto it = m_entries.find(fullPath);
    if (it == m_entries.end())
        return {};
    if (it->second.state == State::Queued) {
        // Not started: decoding it here is quicker than waiting for a worker to reach it.
        m_entries.erase(it);
        std::erase(m_queue, fullPath);
        lock.unlock();
        Result result{true, nullptr, {}};
        result.surface = Texture2D::decodeFile(fullPath, result.error);
        return result;
    }
    // Only this thread inserts or erases while it waits, so the entry stays where it is.
    Entry& entry = it->second;
    m_decoded.wait(lock, [&] { return entry.state == State::Done; });
    Result result{true, entry.surface, std::move(entry.error)};
    m_entries.erase(fullPath);
    return result;
}

void ImagePreloader::waitUntilDecoded()
{
    std::unique_lock lock(m_mutex);
    m_decoded.wait(lock, [&] {
        return m_workers.empty() || std::all_of(m_entries.begin(), m_entries.end(), [](const auto& entry) {
            return entry.second.state == State::Done;
        });
    });
}

void ImagePreloader::clear()
{
    std::unique_lock lock(m_mutex);
    m_queue.clear();
    m_decoded.wait(lock, [&] {
        return std::none_of(m_entries.begin(), m_entries.end(),
                            [](const auto& entry) { return entry.second.state == State::Decoding; });
    });
    dropFinished();
}

size_t ImagePreloader::getPendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void ImagePreloader::dropFinished()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.state == State::Decoding) {
            ++it;
            continue;
        }
        if (it->second.surface)
            SDL_FreeSurface(it->second.surface);
        it = m_entries.erase(it);
    }
}

void ImagePreloader::runWorker()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workAvailable.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const std::string fullPath = std::move(m_queue.front());
        m_queue.pop_front();
        // Entries are erased only when queued (take, clear) or done, never while decoding, and an
        // unordered_map keeps references stable, so the entry outlives the unlocked decode.
        Entry& entry = m_entries.at(fullPath);
        entry.state = State::Decoding;
        lock.unlock();
        std::string error;
        SDL_Surface* surface = Texture2D::decodeFile(fullPath, error);
        lock.lock();
        entry.surface = surface;
        entry.error = std::move(error);
        entry.state = State::Done;
        m_decoded.notify_all();
    }
}

} // namespace eng
