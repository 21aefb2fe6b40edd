/*
 * Passes reads, writes and commits to the store it owns, and follows successful commits with
 * copies, one at a time. A flush during a copy only marks that another is due, and onCopyFinished
 * then starts it or answers those waiting. Nothing is locked, so a copy's end must be reported on
 * the thread that uses the store.
 */
#include "engine/store/CopiedKeyValueStore.h"

#include <utility>

#include "engine/base/Log.h"

namespace eng {

CopiedKeyValueStore::CopiedKeyValueStore(std::unique_ptr<KeyValueStore> committing, StartCopy startCopy)
    : m_committing(std::move(committing)), m_startCopy(std::move(startCopy))
{
}

int CopiedKeyValueStore::getInteger(const std::string& key, int defaultValue) const
{
    return m_committing->getInteger(key, defaultValue);
}

void CopiedKeyValueStore::setInteger(const std::string& key, int value)
{
    m_committing->setInteger(key, value);
}

bool CopiedKeyValueStore::flush()
{
    if (!m_committing->flush())
        return false;
    if (m_copying)
        m_copyAgain = true;
    else
        startCopy();
    return true;
}

StoreFailure CopiedKeyValueStore::getLastFailure() const
{
    const StoreFailure committed = m_committing->getLastFailure();
    // The inner store's own failure comes first; a failed copy shows only when the commit itself
    // went through.
    return committed == StoreFailure::None && m_lastCopyFailed ? StoreFailure::NotKept : committed;
}

void CopiedKeyValueStore::whenKept(std::function<void(StoreFailure)> done)
{
    if (!m_copying) {
        done(m_lastCopyFailed ? StoreFailure::NotKept : StoreFailure::None);
        return;
    }
    m_waiting.push_back(std::move(done));
}

void CopiedKeyValueStore::startCopy()
{
    m_copying = true;
    m_copyAgain = false;
    // The copy may finish inside this call; the flags above are set before it can.
    m_startCopy([this](bool copied) { onCopyFinished(copied); });
}

void CopiedKeyValueStore::onCopyFinished(bool copied)
{
    m_lastCopyFailed = !copied;
    if (!copied)
        Log::error("saves: the committed save could not be copied to lasting storage");
    // Waiting callbacks stay queued through the repeat, since the copy just ended may lack the
    // latest flush.
    if (m_copyAgain) {
        startCopy();
        return;
    }
    m_copying = false;
    const StoreFailure result = copied ? StoreFailure::None : StoreFailure::NotKept;
    // The list is emptied before the calls, so a callback that flushes and waits again joins a new
    // list, not the one being walked.
    for (auto& done : std::exchange(m_waiting, {}))
        done(result);
}

} // namespace eng
