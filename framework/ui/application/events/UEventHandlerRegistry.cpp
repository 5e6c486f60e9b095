/*
 * Fans each global input or window event out to a list of borrowed handlers. Event sources go
 * through the static handler(), and each event method wraps its call in a lambda for askAll, which
 * walks the list with visitEntries. Two file-level pointers publish the same object, once as the
 * registry and once as its handler interface, and are set and cleared together. The registry lives
 * from the first addHandler until the last handler is removed or the term procedure runs.
 */
#include "ui/application/events/UEventHandlerRegistry.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OneTimeProcedure.h"
#include "ui/application/events/VisitEntries.h"

#include <utility>

namespace Quillmark {

namespace {

// Owns the reference that new gave; g_handler is a second view of the same object and holds none.
UEventHandlerRegistry* g_registry = nullptr;
IUIEventHandler* g_handler = nullptr;

// A registry still alive at the end goes with the term procedures.
bool releaseRegistry(OneTimeProcedure&)
{
    // The destructor clears both pointers when this was the last reference. They are cleared again
    // below because a round in askAll may still hold the registry and keep it alive past this
    // release.
    if (UEventHandlerRegistry* registry = g_registry)
        registry->release();
    g_registry = nullptr;
    g_handler = nullptr;
    return true;
}

OneTimeProcedure registryTerm { false, releaseRegistry, "UEventHandlerRegistry", 50 };

} // namespace

UEventHandlerRegistry::UEventHandlerRegistry(const UEventHandlerRegistry& other)
    : CmObject(other)
    , IUIEventHandler()
{
    for (int32 i = 0; i < other.m_handlers.count(); ++i)
        m_handlers.add(const_cast<TArray<IUIEventHandler*>&>(other.m_handlers).at(i));
}

UEventHandlerRegistry::~UEventHandlerRegistry()
{
    // A clone, or a registry that removeHandler has already unpublished, must leave the pointers
    // alone: by then they may name a newer registry.
    if (g_registry == this) {
        g_registry = nullptr;
        g_handler = nullptr;
    }
}

CmObject* UEventHandlerRegistry::clone() const
{
    return new UEventHandlerRegistry(*this);
}

bool UEventHandlerRegistry::addHandler(IUIEventHandler* handler)
{
    if (!g_registry) {
        g_registry = new UEventHandlerRegistry;
        g_handler = g_registry;
    }
    g_registry->m_handlers.add(handler);
    return true;
}

void UEventHandlerRegistry::removeHandler(IUIEventHandler* handler)
{
    if (!g_registry)
        return;
    g_registry->m_handlers.remove(handler);
    if (g_registry->m_handlers.count() > 0)
        return;
    // Unpublished at once: a handler added next, even within a dispatch, starts a new one.
    UEventHandlerRegistry* emptied = std::exchange(g_registry, nullptr);
    g_handler = nullptr;
    emptied->release();
}

UEventHandlerRegistry* UEventHandlerRegistry::instance()
{
    return g_registry;
}

IUIEventHandler* UEventHandlerRegistry::handler()
{
    return g_handler;
}

// The last handler to leave while it is asked releases the registry: it is held for the round.
template<class Ask>
bool UEventHandlerRegistry::askAll(Ask ask)
{
    IPtr<UEventHandlerRegistry> keepAlive(this);
    bool taken = false;
    visitEntries(m_handlers, [&](IUIEventHandler& handler) {
        // The handler is asked before taken is looked at; with the operands swapped, || would skip
        // every handler after the first that answered true. Answers of false, true, false give
        // true after three calls.
        taken = ask(handler) || taken;
        return false;
    });
    return taken;
}

bool UEventHandlerRegistry::onMouseDown(UWindow* window, uint16 modifiers)
{
    return askAll([&](IUIEventHandler& h) { return h.onMouseDown(window, modifiers); });
}

bool UEventHandlerRegistry::onMouseUp(UWindow* window, uint16 modifiers)
{
    return askAll([&](IUIEventHandler& h) { return h.onMouseUp(window, modifiers); });
}

bool UEventHandlerRegistry::onMouseMove(UWindow* window)
{
    return askAll([&](IUIEventHandler& h) { return h.onMouseMove(window); });
}

void UEventHandlerRegistry::onMouseLeave(UWindow* window)
{
    askAll([&](IUIEventHandler& h) {
        h.onMouseLeave(window);
        return false;
    });
}

bool UEventHandlerRegistry::onMouseWheel(UWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical)
{
    return askAll([&](IUIEventHandler& h) { return h.onMouseWheel(window, x, y, horizontal, vertical); });
}

bool UEventHandlerRegistry::onKeyDown(const UKeyCode& key)
{
    return askAll([&](IUIEventHandler& h) { return h.onKeyDown(key); });
}

bool UEventHandlerRegistry::onKeyUp(const UKeyCode& key)
{
    return askAll([&](IUIEventHandler& h) { return h.onKeyUp(key); });
}

void UEventHandlerRegistry::onWindowMoved(UWindow* window)
{
    askAll([&](IUIEventHandler& h) {
        h.onWindowMoved(window);
        return false;
    });
}

void UEventHandlerRegistry::onWindowSized(UWindow* window)
{
    askAll([&](IUIEventHandler& h) {
        h.onWindowSized(window);
        return false;
    });
}

void UEventHandlerRegistry::onWindowShown(UWindow* window, bool shown)
{
    askAll([&](IUIEventHandler& h) {
        h.onWindowShown(window, shown);
        return false;
    });
}

void UEventHandlerRegistry::onApplicationActivated(bool active)
{
    askAll([&](IUIEventHandler& h) {
        h.onApplicationActivated(active);
        return false;
    });
}

} // namespace Quillmark
