#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/PValueContainer.h"
#include "base/objects/object/CmObject.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugController3.h"

#include <string>
#include <vector>

namespace Quillmark {

class IValue;

// A controller of a window built from a skin, as the host's skin engine reaches it: its
// named host values (made through the window's service directory, each telling this
// controller of its changes under its tag) and, for a controller that holds others, its
// sub-controllers by skin controller name. A kind builds its values in its own initialize
// and answers their changes in onValueChanged. A framework object, so that a kind can take
// messages and watch objects. Lives as long as its references; main thread only.
class HostValueController : public CmObject,
                            public IPlugController,
                            public IPlugController3,
                            public IPlugTargetHost {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostValueController(const HostValueController&) = delete;
    HostValueController& operator=(const HostValueController&) = delete;

    // FUnknown, IPlugController and the value target; IPlugController3 only for a kind
    // that holds sub-controllers.
    tresult queryInterface(const FUID& iid, void** obj) override;

    // IPlugController: the value of exactly that name, with a reference; kResultFalse and
    // null for a null name or one no value carries.
    tresult getValue(const char8* name, IPlugValue** value) override;
    tresult update(IPlugValue*) override { return kResultOk; }
    using CmObject::update;

    // IPlugController3: the sub-controller registered under exactly that name (terminating
    // zero included), with a reference; kResultFalse and null when it is absent.
    tresult getController(const char8* name, IPlugController** controller) override;

    // IPlugTargetHost: a change of one of the values reaches onValueChanged(tag, value),
    // while the controller is held.
    void hostOperation() override { }
    void valueChanged(IValue* value, int32 tag) override;

    // The kind's answer to a change of its value under tag: kResultOk when the tag is its
    // own, kResultFalse otherwise.
    virtual tresult onValueChanged(int32 tag, IValue& value) = 0;

    const PValueContainer& getValues() const { return m_values; }
    IHostServiceDirectory* hostContext() const { return m_values.getValueSource(); }

protected:
    // offersSubControllers: whether the kind answers IPlugController3.
    HostValueController(IHostServiceDirectory* hostContext, bool offersSubControllers);
    ~HostValueController() override = default;

    PValueContainer& values() { return m_values; }
    // The sub-controller of the name, or null; no reference for the caller.
    virtual IPlugController* findSubController(const char8*) { return nullptr; }

    // The value of the tag, or null.
    IValue* valueAt(int32 tag) const { return m_values.valueObjectByTag(tag); }
    // The value of the tag enabled or disabled; nothing when there is none.
    void enableValue(int32 tag, bool enabled) const;
    // The value of the tag set, telling this controller of it when notify is set; nothing
    // when there is none.
    void setValue(int32 tag, int32 value, bool notify) const;
    // The choices of the list value of the tag replaced by texts, the first one selected;
    // nothing when there is none.
    void setChoices(int32 tag, const std::vector<std::u16string>& texts) const;
    // The text of the value of the tag; empty when there is none.
    std::u16string textOf(int32 tag) const;

private:
    const bool m_offersSubControllers;
    // Declared last so that the values, which tell this object of changes, go first.
    PValueContainer m_values;
};

} // namespace Quillmark
