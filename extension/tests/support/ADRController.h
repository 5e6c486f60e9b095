#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IADRNotification.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/runtime/valueobjects/UValue.h"

#include <map>
#include <string>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The host's ADR controller, its one controller instance (offer it as the host's
// IHostControllerInstances): the mode switches (0 or 1), the take's values (the roll times,
// start, end and length as texts, "takeID" and "takeNumber" from 0 to 9999, the character
// and dialogue texts), the guide and M&E tracks that a test names, and the receivers it
// tells, with close() and change(). Every value tells its dependents at once.
class ADRController final : public FObject, public IHostControllerInstances, public IADRController {
    QM_REFCOUNT_METHODS(FObject)
public:
    ADRController();
    ~ADRController() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    FUnknown* getInstance(const char8* category, const char8* name) override;
    FUnknown* getValue(const char8* name) override;
    FUnknown* getObject(const char8* name) override;
    tresult addNotification(IADRNotification* receiver) override;
    tresult removeNotification(IADRNotification* receiver) override;

    // The named value; asserts that the controller has it.
    UValue& value(const std::string& name);
    // The object getObject answers for the name from now on (null for none); not referenced.
    void setObject(const std::string& name, FUnknown* object);
    // Tells the receivers that the controller closes, or that it changed.
    void close();
    void change();

    std::vector<IADRNotification*> receivers;

private:
    std::map<std::string, OPtr<UValue>> m_values;
    std::map<std::string, FUnknown*> m_objects;
};

} // namespace ExtensionTest
