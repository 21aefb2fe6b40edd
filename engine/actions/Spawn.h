#pragma once
#include <concepts>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace eng {

/// Runs its actions side by side; it lasts as long as the longest. Holds the actions.
class Spawn : public ActionInterval {
public:
    /// Null entries are skipped.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
        requires(std::convertible_to<Actions, FiniteTimeAction*> && ...)
    static Spawn* create(Actions... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<bool> m_finished;
};

} // namespace eng
