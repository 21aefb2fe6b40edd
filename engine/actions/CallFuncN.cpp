#include "engine/actions/CallFuncN.h"

namespace eng {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) { return createRef<CallFuncN>(std::move(function)); }

bool CallFuncN::init(std::function<void(Node*)> function)
{
    m_function = std::move(function);
    return true;
}

void CallFuncN::execute()
{
    // A copy: the call may stop this action, and even release it, while it runs.
    if (const auto function = m_function)
        function(getTarget());
}

CallFuncN* CallFuncN::clone() const { return create(m_function); }

} // namespace eng
