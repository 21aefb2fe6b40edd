#pragma once
#include <string>
#include <vector>

/// The stored entries that one block of player data could not use while it loaded, each with
/// its key and why; `report` names them all in one log line, so a damaged save says in one
/// place what it lost.
class DroppedSaveEntries {
  public:
    /// `block` starts the log line: "items", "totems".
    explicit DroppedSaveEntries(std::string block) : m_block(std::move(block)) {}

    /// `key` is the full key that condemned the entry; `why` says what was wrong with it.
    void add(const std::string& key, const std::string& why);
    [[nodiscard]] bool isEmpty() const { return m_entries.empty(); }
    /// Logs the line when anything was dropped.
    void report() const;

  private:
    std::string m_block;
    std::vector<std::string> m_entries;
};
