#pragma once

namespace Quillmark {

class GAction;

// Told by a processor of what happens to its history; attached by the processor's owner.
class IActionHistoryObserver {
public:
    virtual ~IActionHistoryObserver() = default;
    // Before the action is recorded.
    virtual void actionAdded(GAction* action) = 0;
    virtual void actionUndone(GAction* action) = 0;
    virtual void actionRedone(GAction* action) = 0;
};

} // namespace Quillmark
