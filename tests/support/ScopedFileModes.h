#pragma once
#include <linux/capability.h>

#include <string>

/// While it lives, file modes bind this thread even when it runs as root: root's permission to
/// ignore them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) is dropped from the thread's effective
/// capabilities, and given back afterwards.
class ScopedFileModes {
  public:
    ScopedFileModes();
    ~ScopedFileModes();
    ScopedFileModes(const ScopedFileModes&) = delete;
    ScopedFileModes& operator=(const ScopedFileModes&) = delete;

    /// Whether a file of mode 000 made in `directory` is really refused to this thread; when it
    /// is not, a test of what modes refuse cannot run here.
    [[nodiscard]] static bool areEnforced(const std::string& directory);

  private:
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool m_changed = false;
};
