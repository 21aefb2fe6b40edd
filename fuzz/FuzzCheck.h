#pragma once
// What the fuzz targets share: a failed property is reported with what was seen, then the run
// stops, so libFuzzer saves the input. The report goes through the sanitizers' channel, which
// libFuzzer keeps open when -close_fd_mask silences the game's own log.
#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>
#include <string>

/// Stops the run with `what` when `holds` is false.
inline void fuzzCheck(bool holds, const std::string& what)
{
    if (holds)
        return;
    __sanitizer_report_error_summary(("property failed: " + what).c_str());
    std::abort();
}

/// Messages may quote what they were given, but only a bounded part of it.
inline constexpr size_t MAX_FUZZ_MESSAGE_BYTES = 600;
