#pragma once

#include "extension/tests/support/HostCallRecord.h"
#include "extension/tests/support/Window.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostWindowFactory.h"

namespace ExtensionTest {

using namespace Quillmark;

// The host's window service: the archives registered and the windows asked for go to the
// host's record; each window made is a new Window, the last one kept for the test. With
// refuse set it makes none.
class WindowFactory : public FObject, public IHostWindowFactory {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit WindowFactory(HostCallRecord& record)
        : m_record(record)
    {
    }

    tresult queryInterface(const FUID& iid, void** obj) override;
    tresult registerSkinArchive(void* module, const char16* name) override;
    // A new window with a reference for the caller, or null and kResultFalse when refused.
    tresult createWindow(const char8* templateName, IPlugController* controller, IHostWindow** window) override;
    tresult runDialog(const char8*, IPlugController*) override { return kResultFalse; }

    bool refuse = false;
    IPtr<Window> last;

private:
    HostCallRecord& m_record;
};

} // namespace ExtensionTest
