/*
 * Saves a variable's old value on construction and puts it back on destruction.
 */
#include "platform/tests/support/ScopedVariable.h"

#include <cstdlib>

namespace TestSupport {

// Only the pointer to the name is kept, so its characters must outlive the object.
ScopedVariable::ScopedVariable(const char* name, const std::string& value)
    : m_name(name)
{
    if (const char* old = std::getenv(name))
        m_old = old;
    setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable()
{
    if (m_old)
        setenv(m_name, m_old->c_str(), 1);
    else
        unsetenv(m_name);
}

} // namespace TestSupport
