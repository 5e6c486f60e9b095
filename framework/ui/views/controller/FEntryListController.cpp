/*
 * Keeps an ordered list of named controllers and routes messages, conditions and lookups through
 * it. Nearly all searches share findEntry, which stops at the first match, so the order of
 * addEntry calls decides who is asked first and which of two equal names wins. Dotted names are
 * resolved step by step through getSubController, which lets each controller on the way apply its
 * own lookup.
 */
#include "ui/views/controller/FEntryListController.h"

#include "base/core/object/OPtr.h"
#include "ui/views/controller/FControllerEntry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quillmark {

FEntryListController::FEntryListController()
{
    // addEntry allocates entries and keeps no other pointer to them, so the list has to own them.
    m_entries.setOwnership(CmContainer::kOwned);
}

// m_dispatching is not copied: a copy made while a message is being handed on starts free to
// dispatch.
FEntryListController::FEntryListController(const FEntryListController& other)
    : FController(other)
    , m_entries(other.m_entries)
    , m_resolvePaths(other.m_resolvePaths)
{
}

IController* FEntryListController::addEntry(const char8* name, IController* controller)
{
    m_entries.append(new FControllerEntry(name, controller));
    return controller;
}

FControllerEntry* FEntryListController::findEntry(const std::function<bool(FControllerEntry&)>& matches) const
{
    std::unique_ptr<CmIterator> entries = m_entries.newIterator();
    while (!entries->done()) {
        // The cast is unchecked, so nothing but FControllerEntry objects may be put in m_entries.
        auto* entry = static_cast<FControllerEntry*>(entries->next());
        if (matches(*entry))
            return entry;
    }
    return nullptr;
}

void FEntryListController::removeEntry(IController* controller)
{
    // Controllers are compared by address; one added twice keeps its second entry.
    if (FControllerEntry* entry = findEntry([controller](FControllerEntry& e) { return e.controller() == controller; }))
        m_entries.remove(entry);
}

FControllerEntry* FEntryListController::entryAt(int32 index) const
{
    if (index < 0 || index >= m_entries.count())
        return nullptr;
    return static_cast<FControllerEntry*>(m_entries.at(index));
}

IController* FEntryListController::getEntryController(int32 index) const
{
    FControllerEntry* entry = entryAt(index);
    return entry ? entry->controller() : nullptr;
}

const char8* FEntryListController::getEntryName(int32 index) const
{
    FControllerEntry* entry = entryAt(index);
    return entry ? entry->name().narrowText() : nullptr;
}

IController* FEntryListController::walkPath(const char8* path)
{
    IController* current = this;
    std::string rest(path);
    for (size_t dot; current;) {
        dot = rest.find('.');
        // For "a.b" this asks the controller itself for "a", then the result for "b". A step
        // without a dot cannot lead back into walkPath here, so the lookup ends.
        current = current->getSubController(rest.substr(0, dot).c_str());
        if (dot == std::string::npos)
            return current;
        rest.erase(0, dot + 1);
    }
    return nullptr;
}

IController* FEntryListController::findController(const char8* name)
{
    if (!name || !*name)
        return nullptr;
    if (m_resolvePaths && std::string_view(name).find('.') != std::string_view::npos) {
        // A path that leads nowhere falls through, so an entry whose own name contains a dot can
        // still be found.
        if (IController* found = walkPath(name))
            return found;
    }
    const ConstString wanted(name);
    FControllerEntry* entry = findEntry([&wanted](FControllerEntry& e) { return e.name() == wanted; });
    return entry ? entry->controller() : nullptr;
}

int32 FEntryListController::interpret(FMessage& message)
{
    // An entry may send the message back here while handling it; without this check that would
    // recurse endlessly.
    if (m_dispatching)
        return 0;
    // Cleared however the hand-on ends.
    struct Dispatch {
        bool& flag;
        // The initializer below sets m_dispatching and binds flag to it, so this resets the member
        // on return or exception.
        ~Dispatch() { flag = false; }
    } dispatch { m_dispatching = true };
    int32 result = 0;
    findEntry([&message, &result](FControllerEntry& e) {
        const int32 answer = e.controller() ? e.controller()->interpret(message) : 0;
        // Answers 2, 0 give 2 and 2, 1 give 1; a later 0 or any other number leaves the result
        // alone.
        result = answer == 1 || answer == 2 ? answer : result;
        return answer == 1;
    });
    return result;
}

bool FEntryListController::checkCondition(const char8* name)
{
    // Entries after the first whose condition holds are not asked.
    return findEntry([name](FControllerEntry& e) { return e.controller() && e.controller()->checkCondition(name); }) != nullptr;
}

IController* FEntryListController::getSubController(const char8* name)
{
    if (IController* found = findController(name))
        return found;
    CmObject* object = getObject(name);
    IController* controller = object ? queryInterfaceOf<IController>(object) : nullptr;
    if (!controller)
        return nullptr;
    // The object holds the controller; no reference is handed on.
    controller->release();
    return controller;
}

} // namespace Quillmark
