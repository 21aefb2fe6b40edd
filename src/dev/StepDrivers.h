#pragma once
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "dev/StepDriver.h"

/// The drivers of one run and its frame limit, called around each Director step in one order
/// whichever loop steps: before a step, the checks of the step just made (once per frame), then
/// the limit, then each driver's inputs in the order they were added. Owns the drivers.
class StepDrivers {
public:
    /// The run ends before the step that would go past `frameLimit` frames.
    explicit StepDrivers(uint64_t frameLimit) : m_frameLimit(frameLimit) {}

    void add(std::unique_ptr<StepDriver> driver) { m_drivers.push_back(std::move(driver)); }
    [[nodiscard]] bool isEmpty() const { return m_drivers.empty(); }

    /// Before the step that follows `frame` frames; false when the run ends here.
    bool beforeStep(uint64_t frame);
    /// As the run ends after `frame` frames: the last step's checks if not made yet, then each
    /// driver's summary written to `out`. Returns whether every driver succeeded.
    bool finish(uint64_t frame, std::ostream& out);

private:
    void checkStepsUpTo(uint64_t frame);

    uint64_t m_frameLimit;
    uint64_t m_checkedFrame = 0;
    std::vector<std::unique_ptr<StepDriver>> m_drivers;
};
