/*
 * Defines the missing symbols in a holder and records those it added, so that the destructor
 * undoes its own work alone.
 */
#include "ui/skins/holder/DefinedSymbolsScope.h"

#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

DefinedSymbolsScope::DefinedSymbolsScope(UIWizard& holder, const std::vector<std::string>& symbols)
    : m_holder(holder)
{
    for (const std::string& symbol : symbols) {
        // A symbol listed twice is already defined at its second turn, so it is recorded and
        // undefined once.
        if (symbol.empty() || holder.isDefined(symbol.c_str()))
            continue;
        holder.define(symbol.c_str());
        m_defined.push_back(symbol);
    }
}

DefinedSymbolsScope::~DefinedSymbolsScope()
{
    for (const std::string& symbol : m_defined)
        m_holder.undefine(symbol.c_str());
}

} // namespace Quillmark
