#pragma once
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "support/LogCapture.h"

/// A file a reader must refuse: how to make it at a path, and part of the reason it must give.
struct BadFileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

inline std::ostream& operator<<(std::ostream& out, const BadFileCase& c)
{
    return out << c.name;
}

inline void makeFifo(const std::string& path)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

inline void makeDirectory(const std::string& path)
{
    ASSERT_TRUE(std::filesystem::create_directory(path)) << path;
}

/// `start`, then a hole up to `size` bytes: a file past a size limit that takes no disk.
inline void makeSparse(const std::string& path, const std::string& start, uint64_t size)
{
    std::ofstream(path, std::ios::binary) << start;
    std::filesystem::resize_file(path, size);
}

/// The log holds one line, and it names the path (quoted) and the reason.
inline void expectOneLineNaming(const LogCapture& log, const std::string& path, const std::string& reason)
{
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].second;
    EXPECT_NE(line.find("'" + path + "'"), std::string::npos) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << line;
}
