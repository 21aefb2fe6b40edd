#pragma once
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// Diagnostic log. Lines go to stderr (Info and up by default) and to an optional sink that
/// tests install to read what was logged.
namespace Log {
void write(LogLevel level, const std::string& message);
inline void debug(const std::string& m) { write(LogLevel::Debug, m); }
inline void info(const std::string& m) { write(LogLevel::Info, m); }
inline void warning(const std::string& m) { write(LogLevel::Warning, m); }
inline void error(const std::string& m) { write(LogLevel::Error, m); }

/// Lines below this level are not printed to stderr (the sink still sees them).
void setMinimumLevel(LogLevel level);
using Sink = std::function<void(LogLevel, const std::string&)>;
/// Replaces the sink; an empty function removes it.
void setSink(Sink sink);
} // namespace Log

} // namespace eng
