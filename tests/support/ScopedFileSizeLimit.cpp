/*
 * Lowers the process's file size limit and undoes it on destruction in reverse order, so SIGXFSZ
 * stays ignored for as long as the limit holds.
 */
#include "support/ScopedFileSizeLimit.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &m_savedAction);
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limited = m_saved;
    // Only the soft limit changes, since an unprivileged process could not raise a lowered hard
    // limit again.
    limited.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
        ADD_FAILURE() << "cannot limit the file size: " << std::strerror(errno);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_saved);
    sigaction(SIGXFSZ, &m_savedAction, nullptr);
}
