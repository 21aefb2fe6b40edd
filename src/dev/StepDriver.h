#pragma once
#include <cstdint>
#include <string>

/// Plays a run from outside the game, one Director step at a time: a script, a bot or the stress
/// scenario. StepDrivers calls it in the same order in the headless loop and the window's.
class StepDriver {
public:
    virtual ~StepDriver() = default;
    /// Sends the inputs due before the step that follows `frame` frames. Returns false once the
    /// driver is done, which ends the run.
    virtual bool playFrame(uint64_t frame) = 0;
    /// Called once for each frame the steps reach, with the game as that step left it (checks,
    /// statistics).
    virtual void afterStep(uint64_t frame) { (void)frame; }
    /// Called once the run has ended: what the run did, printed on standard output (empty for
    /// nothing); what the driver left undone goes to the log here.
    [[nodiscard]] virtual std::string summary() const = 0;
    /// Whether the run found nothing wrong (the exit code follows it).
    [[nodiscard]] virtual bool succeeded() const { return true; }
};
