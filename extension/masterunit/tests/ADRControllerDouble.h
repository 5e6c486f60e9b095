/*
 * Gives tests a controller with five named mode values and a list of the receivers that registered
 * for its closing. Code under test asks getInstance() for the controller, then getValue() for a
 * value and addNotification() for the closing message. The test works from the other side: value()
 * reaches the same objects, receivers shows who is registered, and close() tells them all.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IADRController.h"
#include "base/modules/host/IADRNotification.h"
#include "base/modules/host/IHostControllerInstances.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <map>
#include <string>
#include <vector>

namespace MasterUnitTest {

using namespace Quillmark;

// The host's ADR controller, the one controller instance: its values and its receivers.
class ADRControllerDouble final : public FObject, public IHostControllerInstances, public IADRController {
    QM_REFCOUNT_METHODS(FObject)
public:
    ADRControllerDouble()
    {
        for (const char* name : { "freerun", "preActive", "rehearse", "review", "record" })
            m_values[name] = adoptRef(new UIntValue(0, 1));
        for (auto& [name, value] : m_values)
            value->setImmediate(true);
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The two host interfaces are tried first; other ids go on to FObject.
        if (answerInterface<IHostControllerInstances>(iid, this, obj) || answerInterface<IADRController>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    FUnknown* getInstance(const char8* category, const char8* name) override
    {
        // Both names must match; another request gets null, as from a host without this
        // controller.
        const bool adr = std::string(category) == kCategory && std::string(name) == kName;
        return adr ? static_cast<IADRController*>(this) : nullptr;
    }
    FUnknown* getValue(const char8* name) override
    {
        const auto found = m_values.find(name);
        // The pointer is lent without an added reference; the map keeps the value alive.
        return found == m_values.end() ? nullptr : static_cast<IValue*>(found->second.get());
    }
    tresult addNotification(IADRNotification* receiver) override
    {
        receivers.push_back(receiver);
        return kResultOk;
    }
    tresult removeNotification(IADRNotification* receiver) override
    {
        // Removes each entry equal to the receiver, so one call also undoes a double registration.
        std::erase(receivers, receiver);
        return kResultOk;
    }
    // The name must be one of the five from the constructor, since operator[] adds an empty entry
    // for an unknown one.
    UIntValue& value(const std::string& name) { return *m_values[name]; }
    void close()
    {
        // Told from a copy, because a receiver may call removeNotification() in its callback and
        // change the list during the loop.
        const std::vector<IADRNotification*> told = receivers;
        for (IADRNotification* receiver : told)
            receiver->adrControllerClosed();
    }

    std::vector<IADRNotification*> receivers;

private:
    std::map<std::string, OPtr<UIntValue>> m_values;
};

} // namespace MasterUnitTest
