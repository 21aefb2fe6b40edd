#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace eng {

/// A store whose commits are safe only once a copy of them has been handed on: in the browser
/// the save file lives in memory and the page copies it to the browser's storage. Each
/// successful flush starts a copy; `whenKept` reports when the copy is done. Owns the store
/// that commits.
class CopiedKeyValueStore : public KeyValueStore {
  public:
    /// Reports a copy's end: whether it succeeded.
    using CopyFinished = std::function<void(bool copied)>;
    /// Starts a copy and calls its argument when it is done, at once or later.
    using StartCopy = std::function<void(CopyFinished)>;

    CopiedKeyValueStore(std::unique_ptr<KeyValueStore> committing, StartCopy startCopy);

    [[nodiscard]] int getInteger(const std::string& key, int defaultValue) const override;
    void setInteger(const std::string& key, int value) override;
    [[nodiscard]] bool flush() override;
    [[nodiscard]] StoreFailure getLastFailure() const override;
    [[nodiscard]] bool canEverSave() const override { return m_committing->canEverSave(); }
    void whenKept(std::function<void(StoreFailure)> done) override;

  private:
    void startCopy();
    void onCopyFinished(bool copied);

    std::unique_ptr<KeyValueStore> m_committing;
    StartCopy m_startCopy;
    bool m_copying = false;
    /// A flush came while a copy ran: that copy may have missed it.
    bool m_copyAgain = false;
    bool m_lastCopyFailed = false;
    std::vector<std::function<void(StoreFailure)>> m_waiting;
};

} // namespace eng
