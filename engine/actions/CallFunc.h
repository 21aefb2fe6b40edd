/*
 * Holds a function and calls it once per start through the base class's execute() hook; a clone
 * gets its own copy.
 */
#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

/// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    [[nodiscard]] CallFunc* clone() const override;

protected:
    void execute() override;

private:
    std::function<void()> m_function;
};

} // namespace eng
