#pragma once
#include <map>

#include "engine/store/KeyValueStore.h"

namespace eng {

/// Store kept in memory; for tests and for running without a usable save file.
/// Flushes can be made to fail, once or every time, so callers' error paths can be tested and
/// a game without a save file can still tell the player why saving fails.
class MemoryKeyValueStore : public KeyValueStore {
public:
    [[nodiscard]] int getInteger(const std::string& key, int defaultValue) const override;
    void setInteger(const std::string& key, int value) override;
    /// Commits the pending writes, unless a failure was asked for: then it keeps them pending.
    [[nodiscard]] bool flush() override;
    [[nodiscard]] StoreFailure getLastFailure() const override { return m_lastFailure; }
    [[nodiscard]] bool canEverSave() const override { return m_failEveryFlush == StoreFailure::None; }

    /// The next flush fails with Other (false: it does not).
    void setFailNextFlush(bool fail) { m_failNextFlush = fail ? StoreFailure::Other : StoreFailure::None; }
    /// The next flush fails with `reason` (None: it does not).
    void failNextFlush(StoreFailure reason) { m_failNextFlush = reason; }
    /// Every flush fails with `reason` until this is called with None. With Unavailable it is
    /// the store that stands in for one that could not be opened: values are still read and
    /// written in memory, but nothing is ever kept.
    void failEveryFlush(StoreFailure reason) { m_failEveryFlush = reason; }
    /// Values committed by the last successful flush.
    [[nodiscard]] const std::map<std::string, int>& getCommitted() const { return m_committed; }

private:
    std::map<std::string, int> m_committed;
    std::map<std::string, int> m_pending;
    StoreFailure m_failNextFlush = StoreFailure::None;
    StoreFailure m_failEveryFlush = StoreFailure::None;
    StoreFailure m_lastFailure = StoreFailure::None;
};

} // namespace eng
