#pragma once
#include <functional>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// Diagnostic log. Lines go to stderr (Info and up by default), to an optional log file (the
/// same lines, each with the time of day) and to an optional sink that tests install to read
/// what was logged.
namespace Log {
void write(LogLevel level, const std::string& message);
inline void debug(const std::string& m) { write(LogLevel::Debug, m); }
inline void info(const std::string& m) { write(LogLevel::Info, m); }
inline void warning(const std::string& m) { write(LogLevel::Warning, m); }
inline void error(const std::string& m) { write(LogLevel::Error, m); }

/// Lines below this level are not printed to stderr or the file (the sink still sees them).
void setMinimumLevel(LogLevel level);
using Sink = std::function<void(LogLevel, const std::string&)>;
/// Replaces the sink; an empty function removes it.
void setSink(Sink sink);

/// Starts a fresh log file `directory`/`name`, keeping the files of the `keep` − 1 runs before
/// as `name`.1 (the last run) … `name`.(keep − 1); older ones are deleted. Returns the file's
/// path, or "" and a log line naming the path and the reason when it cannot be written (the log
/// then goes on without a file).
std::string openRotatedFile(const std::string& directory, const std::string& name, int keep);
/// Closes the log file, if one is open.
void closeFile();
} // namespace Log

} // namespace eng
