#pragma once
#include <signal.h>
#include <sys/resource.h>

/// While it lives, this process cannot make a file grow past `bytes` (RLIMIT_FSIZE): a write
/// beyond it fails as it would on a full disk, root's too. SIGXFSZ is ignored meanwhile, so a
/// refused write only fails.
class ScopedFileSizeLimit {
  public:
    explicit ScopedFileSizeLimit(rlim_t bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

  private:
    rlimit m_saved{};
    struct sigaction m_savedAction {};
};
