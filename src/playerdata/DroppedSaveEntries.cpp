/*
 * Gathers key and reason pairs one by one, then joins them into a single warning on request.
 */
#include "playerdata/DroppedSaveEntries.h"

#include "engine/base/Log.h"

void DroppedSaveEntries::add(const std::string& key, const std::string& why)
{
    m_entries.push_back(key + " " + why);
}

void DroppedSaveEntries::report() const
{
    if (m_entries.empty())
        return;
    // Two entries in "items" give "items: dropped 2 stored entries: first; second".
    std::string line = m_block + ": dropped " + std::to_string(m_entries.size()) +
                       (m_entries.size() == 1 ? " stored entry: " : " stored entries: ");
    for (size_t i = 0; i < m_entries.size(); ++i)
        line += (i == 0 ? "" : "; ") + m_entries[i];
    eng::Log::warning(line);
}
