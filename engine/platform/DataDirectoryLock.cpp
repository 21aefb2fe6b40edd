#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

std::string DataDirectoryLock::lockFile(const std::string& directory)
{
    return (std::filesystem::path(directory) / "totembound.lock").string();
}

// flock, not fcntl: its lock belongs to the open file, so a second lock object in the same
// process is refused too, and no other descriptor of the file that gets closed drops it.
std::unique_ptr<DataDirectoryLock> DataDirectoryLock::acquire(const std::string& directory, Outcome& outcome,
                                                              std::string& error)
{
    const std::string path = lockFile(directory);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        outcome = Outcome::Failed;
        error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int lockError = errno;
        ::close(fd);
        outcome = lockError == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Failed;
        error = outcome == Outcome::Failed ? "cannot lock " + path + ": " + std::strerror(lockError) : "";
        return nullptr;
    }
    outcome = Outcome::Acquired;
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock()
{
    ::close(m_fd);
}

} // namespace eng
