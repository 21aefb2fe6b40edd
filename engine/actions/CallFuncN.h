#pragma once
#include <functional>

#include "engine/actions/ActionInstant.h"

namespace eng {

/// Calls a function once with the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    [[nodiscard]] CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    std::function<void(Node*)> m_function;
};

} // namespace eng
