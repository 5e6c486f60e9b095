/*
 * Keeps a stack of named values and replaces their names in skin texts. Scope objects push and pop
 * the values, so scopes must end in the reverse order of their creation.
 */
#include "ui/skins/holder/UIWizard.h"

#include "base/objects/text/TranslationTable.h"

#include <string>

namespace Quillmark {

// Returns text itself when there is nothing to replace, otherwise a buffer of the holder that the
// next substitution overwrites.
const char8* UIWizard::substituteVariables(const char8* text, bool translate)
{
    if (m_variables.empty() || !text)
        return text;
    std::string buffer(text);
    // Innermost variables come first, so they hide outer ones of the same name.
    for (auto variable = m_variables.rbegin(); variable != m_variables.rend(); ++variable) {
        std::string name(variable->name.narrowText());
        if (name.empty())
            continue;
        String value(variable->value);
        if (translate) {
            value.toWideString();
            if (const char16* translated = TranslationTable::translateText(value.wideText()))
                value = translated;
        }
        std::string replacement(value.narrowText());
        // The search resumes behind the inserted text, so a value containing its own name can't
        // loop forever.
        for (size_t at = buffer.find(name); at != std::string::npos; at = buffer.find(name, at + replacement.size()))
            buffer.replace(at, name.size(), replacement);
    }
    m_substitution = buffer.c_str();
    return m_substitution.narrowText();
}

UIWizard::VariableScope::VariableScope(UIWizard* holder, const char8* name, const char16* value)
    : m_holder(holder)
{
    if (!m_holder)
        return;
    m_index = m_holder->m_variables.size();
    Variable variable;
    variable.name = name;
    variable.value = value;
    m_holder->m_variables.push_back(std::move(variable));
}

void UIWizard::VariableScope::setValue(const char16* value)
{
    if (m_holder && m_index < m_holder->m_variables.size())
        m_holder->m_variables[m_index].value = value;
}

// Removes the last variable, whichever scope pushed it.
UIWizard::VariableScope::~VariableScope()
{
    if (m_holder && !m_holder->m_variables.empty())
        m_holder->m_variables.pop_back();
}

} // namespace Quillmark
