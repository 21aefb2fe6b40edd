#include "dev/StepDrivers.h"

void StepDrivers::checkStepsUpTo(uint64_t frame)
{
    // No step has been made before frame 0, and a frame is checked only once however often the
    // host asks before stepping on.
    if (frame <= m_checkedFrame)
        return;
    m_checkedFrame = frame;
    for (const std::unique_ptr<StepDriver>& driver : m_drivers)
        driver->afterStep(frame);
}

bool StepDrivers::beforeStep(uint64_t frame)
{
    checkStepsUpTo(frame);
    if (frame >= m_frameLimit)
        return false;
    for (const std::unique_ptr<StepDriver>& driver : m_drivers)
        if (!driver->playFrame(frame))
            return false;
    return true;
}

bool StepDrivers::finish(uint64_t frame, std::ostream& out)
{
    checkStepsUpTo(frame);
    bool succeeded = true;
    for (const std::unique_ptr<StepDriver>& driver : m_drivers) {
        out << driver->summary();
        succeeded = driver->succeeded() && succeeded;
    }
    return succeeded;
}
