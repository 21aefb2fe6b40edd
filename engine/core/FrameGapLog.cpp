/*
 * Compares each shown frame's time with the one before and logs the difference when it exceeds the
 * threshold. Each call ends by storing its time and activity, which the next call reads as the
 * earlier side of the gap.
 */
#include "engine/core/FrameGapLog.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

FrameGapLog::FrameGapLog(double thresholdSeconds, std::function<std::string()> describe)
    : m_thresholdSeconds(thresholdSeconds), m_describe(std::move(describe))
{
}

void FrameGapLog::onFrameShown(double seconds)
{
    std::string activity = m_describe ? m_describe() : std::string();
    // On the first call this is measured from the initial 0.0 and means nothing, so the branch
    // below leaves it unused.
    const double gap = seconds - m_lastSeconds;
    if (!m_hasShown)
        m_firstSeconds = seconds;
    else if (gap > m_thresholdSeconds) {
        char ms[32];
        std::snprintf(ms, sizeof ms, "%.1f", gap * 1000.0);
        char since[32];
        std::snprintf(since, sizeof since, "%.2f", seconds - m_firstSeconds);
        const std::string event = activity == m_lastActivity ? activity : m_lastActivity + " -> " + activity;
        Log::info(std::string("frame gap: ") + ms + " ms at " + event + ", " + since + " s in");
    }
    m_hasShown = true;
    m_lastSeconds = seconds;
    m_lastActivity = std::move(activity);
}

} // namespace eng
