/*
 * Saves each variable's value before its first change and writes the saved values back on
 * destruction, unsetting those that did not exist.
 */
#include "support/ScopedEnvironment.h"

#include <cstdlib>

ScopedEnvironment::~ScopedEnvironment()
{
    for (const auto& [name, value] : m_original) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

void ScopedEnvironment::set(const std::string& name, const std::string& value)
{
    remember(name);
    setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name)
{
    remember(name);
    unsetenv(name.c_str());
}

void ScopedEnvironment::remember(const std::string& name)
{
    // Only the first value counts: after set(A, 1) and set(A, 2), the original A is restored, not
    // 1.
    if (m_original.count(name))
        return;
    const char* value = std::getenv(name.c_str());
    m_original[name] = value ? std::optional<std::string>(value) : std::nullopt;
}
