#pragma once
#include <concepts>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

/// Runs its actions one after another as one timer: each starts at the sum of the lengths
/// before it, so time left over in the step that ends one goes to the next, and instant
/// actions run in the same step as the end of what precedes them. Holds the actions.
class Sequence : public ActionInterval {
public:
    /// Null entries are skipped (a trailing nullptr, as some callers write, is harmless).
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Sequence* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] Sequence* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    /// When each action ends, counted from the start of the sequence.
    std::vector<double> m_ends;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

} // namespace eng
