/*
 * Keeps the holder's list of defined symbols and evaluates condition texts against that list and a
 * controller. evaluateCondition splits a text at white space and folds its terms from left to
 * right; a term is first asked of the controller through checkConditionPath and, when that is not
 * true, looked up with isDefined. Defining or removing a symbol can therefore change the outcome
 * of the same text.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/views/controller/IController.h"

#include <cstring>
#include <vector>

namespace Quillmark {

namespace {

// The symbol every holder has defined.
constexpr const char8* kAlwaysDefined = "WINDOWS";

void appendOnce(std::vector<FString>& symbols, const char8* symbol)
{
    for (const FString& known : symbols) {
        if (known.compare(ConstString(symbol), ConstString::kCaseSensitive) == 0)
            return;
    }
    symbols.emplace_back();
    symbols.back() = symbol;
}

} // namespace

void UIWizard::define(const char8* symbol)
{
    // The fixed symbol is not stored, so undefine and undefineAll have nothing to remove and
    // isDefined goes on answering true for it.
    if (!symbol || std::strcmp(symbol, kAlwaysDefined) == 0)
        return;
    appendOnce(m_symbols, symbol);
}

void UIWizard::undefine(const char8* symbol)
{
    for (auto known = m_symbols.begin(); symbol && known != m_symbols.end(); ++known) {
        if (known->compare(ConstString(symbol), ConstString::kCaseSensitive) == 0) {
            // erase invalidates the loop's iterator, so the method returns at once; one removal is
            // enough because appendOnce stores no symbol twice.
            m_symbols.erase(known);
            return;
        }
    }
}

bool UIWizard::isDefined(const char8* symbol) const
{
    if (!symbol)
        return false;
    if (std::strcmp(symbol, kAlwaysDefined) == 0)
        return true;
    for (const FString& known : m_symbols) {
        if (known.compare(ConstString(symbol), ConstString::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

void UIWizard::undefineAll() { m_symbols.clear(); }

// No operator binds tighter than another: with a true and b and c false, "a OR b AND c" is read as
// (a OR b) AND c and gives false. A text without terms gives false.
bool UIWizard::evaluateCondition(const char8* text, IController* controller)
{
    enum Operator { kNone,
        kAnd,
        kOr,
        kXor };
    bool result = false;
    Operator pending = kNone;
    bool negate = false;
    const char8* cursor = text ? text : "";
    while (*cursor) {
        while (*cursor == ' ' || *cursor == '\t' || *cursor == '\r' || *cursor == '\n')
            ++cursor;
        const char8* start = cursor;
        while (*cursor && *cursor != ' ' && *cursor != '\t' && *cursor != '\r' && *cursor != '\n')
            ++cursor;
        if (cursor == start)
            break;
        String word(start, static_cast<int32>(cursor - start));
        if (word.compare(ConstString("NOT")) == 0) {
            negate = !negate;
            continue;
        }
        if (word.compare(ConstString("AND")) == 0 || word.compare(ConstString("OR")) == 0
            || word.compare(ConstString("XOR")) == 0) {
            pending = word.compare(ConstString("AND")) == 0 ? kAnd : word.compare(ConstString("OR")) == 0 ? kOr
                                                                                                          : kXor;
            continue;
        }
        // Variables are replaced after the operator words are recognised, so a variable whose
        // value is AND or NOT still counts as a term.
        String term(substituteVariables(word.narrowText(), false));
        // A term the controller does not answer true may still be a defined symbol ("set",
        // "impose", "WINDOWS").
        bool value = (controller && checkConditionPath(term.narrowText(), controller)) || isDefined(term.narrowText());
        if (negate) {
            value = !value;
            negate = false;
        }
        switch (pending) {
        case kAnd:
            result = result && value;
            break;
        case kOr:
            result = result || value;
            break;
        case kXor:
            result = result != value;
            break;
        // The first term enters the result here; a later term without an operator before it
        // replaces the result so far.
        case kNone:
            result = value;
            break;
        }
        pending = kNone;
    }
    return result;
}

bool UIWizard::checkConditionPath(const char8* path, IController* controller)
{
    if (!controller || !path)
        return false;
    if (!std::strchr(path, '/'))
        return controller->checkCondition(path);
    String last;
    IController* owner = walkObjectPath(path, controller, last);
    return owner && owner->checkCondition(last.narrowText());
}

} // namespace Quillmark
