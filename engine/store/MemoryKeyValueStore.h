#pragma once
#include <map>

#include "engine/store/KeyValueStore.h"

namespace eng {

/// Store kept in memory; for tests and for running without a save directory.
/// `setFailNextFlush` makes the next flush fail, so callers' error paths can be tested.
class MemoryKeyValueStore : public KeyValueStore {
public:
    [[nodiscard]] int getInteger(const std::string& key, int defaultValue) const override;
    void setInteger(const std::string& key, int value) override;
    [[nodiscard]] bool flush() override;

    void setFailNextFlush(bool fail) { m_failNextFlush = fail; }
    /// Values committed by the last successful flush.
    [[nodiscard]] const std::map<std::string, int>& getCommitted() const { return m_committed; }

private:
    std::map<std::string, int> m_committed;
    std::map<std::string, int> m_pending;
    bool m_failNextFlush = false;
};

} // namespace eng
