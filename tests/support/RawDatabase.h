#pragma once
#include <map>
#include <string>

struct sqlite3;

/// A second connection to a store's file, to look at it (or lock it) behind the store's back.
class RawDatabase {
public:
    /// Opens `path` for reading and writing, creating it if needed.
    explicit RawDatabase(const std::string& path);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    /// Runs statements without parameters; a failure fails the current test.
    void exec(const std::string& sql);
    /// The committed rows of the store's table, as this connection sees them.
    [[nodiscard]] std::map<std::string, int> readAll();

private:
    sqlite3* m_db = nullptr;
};
