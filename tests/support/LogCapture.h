#pragma once
#include "engine/base/Log.h"

#include <string>
#include <utility>
#include <vector>

/// Records every line logged at `atLeast` or above while it lives (installs itself as the log
/// sink, and removes it when it goes).
class LogCapture {
  public:
    explicit LogCapture(eng::LogLevel atLeast = eng::LogLevel::Debug)
    {
        eng::Log::setSink([this, atLeast](eng::LogLevel level, const std::string& line) {
            if (level >= atLeast)
                m_lines.emplace_back(level, line);
        });
    }
    ~LogCapture() { eng::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::pair<eng::LogLevel, std::string>>& lines() const { return m_lines; }
    /// The lines' text alone, in order.
    [[nodiscard]] std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& [level, line] : m_lines)
            texts.push_back(line);
        return texts;
    }
    /// Every line, each ended by a newline: one string to search or print.
    [[nodiscard]] std::string text() const
    {
        std::string text;
        for (const auto& [level, line] : m_lines)
            text += line + "\n";
        return text;
    }
    /// How many lines contain every one of the words.
    [[nodiscard]] size_t count(const std::vector<std::string>& words) const
    {
        size_t count = 0;
        for (const auto& [level, line] : m_lines) {
            bool all = true;
            for (const std::string& word : words)
                all = all && line.find(word) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }
    void clear() { m_lines.clear(); }

  private:
    std::vector<std::pair<eng::LogLevel, std::string>> m_lines;
};
