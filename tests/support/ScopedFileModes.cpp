/*
 * Drops two capabilities from the calling thread through raw capget and capset calls and restores
 * the saved sets on destruction if the drop succeeded. The object has to be destroyed on the
 * thread that made it.
 */
#include "support/ScopedFileModes.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace {
// pid 0: the calling thread only, which is the one the test runs on.
__user_cap_header_struct threadHeader()
{
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}
} // namespace

ScopedFileModes::ScopedFileModes()
{
    auto header = threadHeader();
    if (syscall(SYS_capget, &header, m_saved) != 0)
        return;
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(reduced, m_saved, sizeof reduced);
    // Only the effective bits go; the permitted ones stay, which is what lets the destructor raise
    // them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    header = threadHeader();
    m_changed = syscall(SYS_capset, &header, reduced) == 0;
}

ScopedFileModes::~ScopedFileModes()
{
    if (!m_changed)
        return;
    auto header = threadHeader();
    syscall(SYS_capset, &header, m_saved);
}

bool ScopedFileModes::areEnforced(const std::string& directory)
{
    const std::string probe = directory + "/mode-probe";
    // Mode 0 does not bind the descriptor that creates the file, so the check needs the second
    // open.
    const int created = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0);
    if (created < 0)
        return false;
    ::close(created);
    const int reopened = ::open(probe.c_str(), O_RDONLY);
    if (reopened >= 0)
        ::close(reopened);
    ::unlink(probe.c_str());
    return reopened < 0;
}
