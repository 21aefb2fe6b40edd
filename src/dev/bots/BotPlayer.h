#pragma once
#include <cstdint>
#include <string>

/// A player the program plays itself (--bot). The run asks it once per frame, before the step,
/// to send that frame's inputs the way a player's would arrive: keys and touches through the
/// event dispatcher, so the game cannot tell it from a person. It finds the game through
/// getRunningLayer(), which is null while the logo shows.
class BotPlayer {
public:
    virtual ~BotPlayer() = default;
    /// Sends the inputs of `frame` (frames run so far). Returns false once the bot is done.
    virtual bool playFrame(uint64_t frame) = 0;
    /// Called after each step, with the game as that step left it (checks, statistics).
    virtual void afterStep(uint64_t frame) { (void)frame; }
    /// What the run did, printed when it ends; empty lines are not printed.
    [[nodiscard]] virtual std::string summary() const = 0;
    /// Whether the run found nothing wrong (the exit code follows it).
    [[nodiscard]] virtual bool succeeded() const { return true; }
};
