#pragma once
#include <memory>
#include <string>

namespace eng {

/// The mark that one game uses a data directory: an exclusive lock on `DIR/totembound.lock`,
/// taken without waiting. The system drops the lock when the process ends, however it ends,
/// so a crashed game never locks the directory out. Owns the lock file's descriptor; the lock
/// lasts as long as the object.
class DataDirectoryLock {
  public:
    enum class Outcome {
        Acquired,      ///< this process now uses the directory
        HeldByAnother, ///< another process (or another lock object) uses it
        Failed,        ///< the lock file cannot be made; `error` says why
    };

    /// Null unless Acquired; `outcome` and `error` (when Failed) say what happened.
    [[nodiscard]] static std::unique_ptr<DataDirectoryLock> acquire(const std::string& directory,
                                                                    Outcome& outcome, std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    /// The lock file inside `directory`.
    [[nodiscard]] static std::string lockFile(const std::string& directory);

  private:
    explicit DataDirectoryLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace eng
