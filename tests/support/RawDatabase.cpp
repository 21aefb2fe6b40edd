/*
 * Opens its own SQLite handle and reports errors through gtest as non-fatal failures, so the test
 * runs on after one.
 */
#include "support/RawDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

RawDatabase::RawDatabase(const std::string& path)
{
    // On most failures SQLite still hands back a handle, which is what sqlite3_errmsg reads and
    // the destructor closes.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(m_db);
}

RawDatabase::~RawDatabase() { sqlite3_close_v2(m_db); }

void RawDatabase::exec(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    // The message is allocated by sqlite3_exec and freed here; freeing null does nothing.
    sqlite3_free(error);
}

std::map<std::string, int> RawDatabase::readAll()
{
    std::map<std::string, int> rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM kv", -1, &select, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read kv: " << sqlite3_errmsg(m_db);
        return rows;
    }
    while (sqlite3_step(select) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
            sqlite3_column_int(select, 1);
    sqlite3_finalize(select);
    return rows;
}
