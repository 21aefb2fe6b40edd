#include "engine/actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) { return createRef<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function)
{
    m_function = std::move(function);
    return true;
}

void CallFunc::execute()
{
    // A copy: the call may stop this action, and even release it, while it runs.
    if (const auto function = m_function)
        function();
}

CallFunc* CallFunc::clone() const { return create(m_function); }

} // namespace eng
