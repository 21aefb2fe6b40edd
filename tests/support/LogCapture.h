#pragma once
#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

/// Records every line logged while it lives (installs itself as the log sink).
class LogCapture {
  public:
    LogCapture()
    {
        eng::Log::setSink(
            [this](eng::LogLevel level, const std::string& line) { m_lines.emplace_back(level, line); });
    }
    ~LogCapture() { eng::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::pair<eng::LogLevel, std::string>>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

  private:
    std::vector<std::pair<eng::LogLevel, std::string>> m_lines;
};
