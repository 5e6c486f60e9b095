#pragma once

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/controller/FController.h"

#include <functional>

namespace Quillmark {

class FControllerEntry;

// A controller that keeps named sub-controllers and hands messages and conditions to them
// in order. It keeps the class name of FController. Sub-controllers are found by name, or,
// with resolvePaths, by a dotted path walked from this controller. A message that arrives
// while one is being handed on is answered 0 without reaching any entry.
class FEntryListController : public FController {
public:
    FEntryListController();
    // The entries copied, each with its own reference to its controller.
    FEntryListController(const FEntryListController& other);
    FEntryListController& operator=(const FEntryListController&) = delete;

    // Appends an entry (the controller gains a reference); answers the controller.
    IController* addEntry(const char8* name, IController* controller);
    // The first entry of exactly that controller, released.
    void removeEntry(IController* controller);
    int32 entryCount() const { return m_entries.count(); }
    // Null out of range.
    IController* getEntryController(int32 index) const;
    const char8* getEntryName(int32 index) const;
    // Null for a null or empty name and when nothing has the name.
    IController* findController(const char8* name);
    void setResolvePaths(bool resolve) { m_resolvePaths = resolve; }

    // 1 at the first entry answering 1; else 2 when any answered 2; else 0.
    int32 interpret(FMessage& message) override;
    // True at the first entry whose condition holds.
    bool checkCondition(const char8* name) override;
    // findController, then a named object that is a controller.
    IController* getSubController(const char8* name) override;
    [[nodiscard]] CmObject* clone() const override { return new FEntryListController(*this); }

private:
    FControllerEntry* entryAt(int32 index) const;
    // The first entry in order that matches, or null.
    FControllerEntry* findEntry(const std::function<bool(FControllerEntry&)>& matches) const;
    IController* walkPath(const char8* path);

    CmLinkedList m_entries;
    bool m_resolvePaths = false;
    bool m_dispatching = false;
};

} // namespace Quillmark
