/*
 * Test doubles for the host side of a setup window: a service directory that can hand out a window
 * factory, which builds windows that draw nothing. Control runs from lookupService to createWindow
 * and on to the window's show, activate and close. Calls are recorded in public fields that a test
 * reads back, and the refuse flag and the windows pointer decide whether a window can be had at
 * all.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostCloseWindowNotification.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostWindow.h"
#include "base/modules/host/IHostWindowFactory.h"

#include <string>
#include <utility>
#include <vector>

namespace SetupWindowFakes {

using namespace Quillmark;

// A host window that counts what is asked of it; close tells its notifications.
class FakeWindow : public FObject, public IHostWindow {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostWindow>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult activate() override
    {
        ++activated;
        return kResultOk;
    }
    tresult show() override
    {
        ++shown;
        return kResultOk;
    }
    tresult registerCloseNotification(IHostCloseWindowNotification* notification) override
    {
        notifications.push_back(notification);
        return kResultOk;
    }
    tresult close() override
    {
        ++closed;
        // The list is moved out before anyone is told, so a callback that registers or closes
        // again works on the member and not on the vector being walked. A second close finds the
        // list empty and only raises the counter.
        std::vector<IHostCloseWindowNotification*> told = std::move(notifications);
        notifications.clear();
        for (IHostCloseWindowNotification* notification : told)
            notification->onWindowClosed(this);
        return kResultOk;
    }

    int activated = 0;
    int shown = 0;
    int closed = 0;
    // Plain pointers without a reference: whoever registers must still exist when close walks the
    // list.
    std::vector<IHostCloseWindowNotification*> notifications;
};

// The host's window service: records the archives registered and the windows asked for.
class FakeWindowFactory : public FObject, public IHostWindowFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    struct Registration {
        void* module;
        std::u16string name;
    };
    struct Request {
        std::string templateName;
        IPlugController* controller;
    };

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostWindowFactory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult registerSkinArchive(void* module, const char16* name) override
    {
        registrations.push_back({ module, name });
        return kResultOk;
    }
    tresult createWindow(const char8* templateName, IPlugController* controller, IHostWindow** window) override
    {
        // Recorded before the refusal is checked, so a refused call counts as a request too.
        requests.push_back({ templateName, controller });
        *window = nullptr;
        if (refuse)
            return kResultFalse;
        last = adoptRef(new FakeWindow);
        // The first reference belongs to last, this second one to the caller. Without it the
        // caller's release would free a window that last still points to.
        last->addRef();
        *window = last.get();
        return kResultOk;
    }
    tresult runDialog(const char8*, IPlugController*) override { return kResultFalse; }

    bool refuse = false;
    std::vector<Registration> registrations;
    std::vector<Request> requests;
    IPtr<FakeWindow> last;
};

// The host context's service directory, with or without a window service.
class FakeHost : public FObject, public IHostServiceDirectory {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        // A null windows plays a host without the service; the lookup then ends in null and
        // kNoInterface like that of an unknown id.
        if (windows && iid == IHostWindowFactory::iid)
            return windows->queryInterface(iid, obj);
        *obj = nullptr;
        return kNoInterface;
    }

    IPtr<FakeWindowFactory> windows;
};

} // namespace SetupWindowFakes
