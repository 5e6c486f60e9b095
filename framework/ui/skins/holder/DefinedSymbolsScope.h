#pragma once

#include <string>
#include <vector>

namespace Quillmark {

class UIWizard;

// Defines the condition symbols of a set or mutable element for the building of its
// content: only those not defined yet, which it undefines again when it ends (also when
// building stops early), so a symbol defined before is still defined after.
class DefinedSymbolsScope {
public:
    DefinedSymbolsScope(UIWizard& holder, const std::vector<std::string>& symbols);
    ~DefinedSymbolsScope();
    DefinedSymbolsScope(const DefinedSymbolsScope&) = delete;
    DefinedSymbolsScope& operator=(const DefinedSymbolsScope&) = delete;

private:
    UIWizard& m_holder;
    std::vector<std::string> m_defined;
};

} // namespace Quillmark
