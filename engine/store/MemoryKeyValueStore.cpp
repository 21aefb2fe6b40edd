/*
 * Writes collect in a pending map that reads consult before the committed one, until a flush
 * merges it across or fails on request.
 */
#include "engine/store/MemoryKeyValueStore.h"

#include <utility>

#include "engine/base/Log.h"

namespace eng {

int MemoryKeyValueStore::getInteger(const std::string& key, int defaultValue) const
{
    if (auto it = m_pending.find(key); it != m_pending.end())
        return it->second;
    if (auto it = m_committed.find(key); it != m_committed.end())
        return it->second;
    return defaultValue;
}

void MemoryKeyValueStore::setInteger(const std::string& key, int value) { m_pending[key] = value; }

bool MemoryKeyValueStore::flush()
{
    // Cleared even when the lasting failure wins below, so a one-time failure never outlives this
    // flush.
    const StoreFailure once = std::exchange(m_failNextFlush, StoreFailure::None);
    m_lastFailure = m_failEveryFlush != StoreFailure::None ? m_failEveryFlush : once;
    if (m_lastFailure != StoreFailure::None) {
        Log::error("memory store: flush of " + std::to_string(m_pending.size()) + " writes failed ("
                   + describe(m_lastFailure) + ")");
        return false;
    }
    // Keys not pending keep their values: {a: 2} over {a: 1, b: 5} gives {a: 2, b: 5}.
    for (const auto& [key, value] : m_pending)
        m_committed[key] = value;
    m_pending.clear();
    return true;
}

} // namespace eng
