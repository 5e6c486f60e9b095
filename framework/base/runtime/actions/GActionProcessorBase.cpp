/*
 * Runs an action and passes it to the concrete processor's addAction only if it worked, and keeps
 * the default processor, the edit menu receiver and the destroy hook as file-wide pointers.
 * performTarget wraps one target in a new action and sends it down the same path.
 */
#include "base/runtime/actions/GActionProcessorBase.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/Assert.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/actions/GActionTarget.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"

#include <new>

namespace Quillmark {

namespace {

// The class is abstract: its creator by name makes a plain object.
FUnknown* createPlainObject()
{
    return static_cast<FObject*>(new CmObject);
}

// Main thread only, like the processors.
GActionProcessorBase* defaultProcessor = nullptr;
CmObject* editMenuReceiver = nullptr;
GActionProcessorBase::DestroyHook destroyHook = nullptr;

} // namespace

MetaClass GActionProcessorBase::metaClassRecord { "GActionProcessorBase", createPlainObject, nullptr,
    &CmObject::metaClassRecord };

GActionProcessorBase::~GActionProcessorBase()
{
    // Clearing the pointer here keeps getDefault from handing out a destroyed processor.
    if (defaultProcessor == this)
        defaultProcessor = nullptr;
    // Derived parts are already gone at this point, so the hook must not call the pure virtual
    // methods on the pointer.
    if (destroyHook)
        destroyHook(this);
}

bool GActionProcessorBase::perform(GAction* action, const char16* title)
{
    QM_ASSERT(action);
    if (title)
        action->setTitle(ConstString(title));
    // A failed action never reaches addAction. False can also mean that the action ran but was not
    // added.
    return action->execute() && addAction(action);
}

void GActionProcessorBase::setLocked(bool lock)
{
    // Two locks and two unlocks take the count through 1, 2, 1, 0, and the menus refresh at the
    // first 1 and at 0. Each unlock needs an earlier lock.
    if (lock) {
        if (++m_lockCount == 1)
            postUpdateEditMenus();
        return;
    }
    if (--m_lockCount == 0)
        postUpdateEditMenus();
}

GActionProcessorBase* GActionProcessorBase::getDefault()
{
    return defaultProcessor;
}

void GActionProcessorBase::setDefault(GActionProcessorBase* processor)
{
    defaultProcessor = processor;
}

void GActionProcessorBase::setEditMenuReceiver(CmObject* receiver)
{
    editMenuReceiver = receiver;
}

void GActionProcessorBase::setDestroyHook(DestroyHook hook)
{
    destroyHook = hook;
}

void GActionProcessorBase::postUpdateEditMenus()
{
    FMessenger* messenger = FMessenger::instance();
    if (!editMenuReceiver || !messenger)
        return;
    messenger->postMessage(editMenuReceiver, new (std::nothrow) FMessage("UpdateEditMenus"), true);
}

bool performTarget(GActionTarget* target, const char16* title, GActionProcessorBase* processor)
{
    QM_ASSERT(target);
    if (!processor)
        processor = GActionProcessorBase::getDefault();
    if (!processor)
        return false;
    // The local pointer gives up its reference on return, so the action lives on only if someone
    // else holds it.
    OPtr<GAction> action = adoptRef(new GAction);
    action->addTarget(static_cast<IActionTarget*>(target), true);
    return processor->perform(action, title);
}

} // namespace Quillmark
