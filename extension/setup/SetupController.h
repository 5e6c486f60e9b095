#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/PValueContainer.h"
#include "base/runtime/valueobjects/IPlugTargetHost.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugController3.h"

#include <string>
#include <vector>

namespace Quillmark {
class IValue;
}

// A controller of a hardware-setup window, as the host's skin engine reaches it: its named
// host values (made through the window's service directory, each telling this controller of
// its changes under its tag) and, for a controller that holds pages, its sub-controllers by
// skin controller name. A kind builds its values in its own initialize. Lives as long as
// its references; main thread only.
class SetupController : public Quillmark::FObject,
                        public Quillmark::IPlugController,
                        public Quillmark::IPlugController3,
                        public Quillmark::IPlugTargetHost {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The host's message that asks a page to look at the control room again.
    static constexpr Quillmark::int32 kRefreshMessage = 103;

    SetupController(const SetupController&) = delete;
    SetupController& operator=(const SetupController&) = delete;

    // FUnknown, IPlugController and the value target; IPlugController3 only for a kind
    // that holds sub-controllers.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPlugController: the value of exactly that name, with a reference; kResultFalse and
    // null for a null name or one no value carries.
    Quillmark::tresult getValue(const Quillmark::char8* name, Quillmark::IPlugValue** value) override;
    Quillmark::tresult update(Quillmark::IPlugValue*) override { return Quillmark::kResultOk; }

    // IPlugController3: the sub-controller registered under exactly that name (terminating
    // zero included), with a reference; kResultFalse and null when it is absent.
    Quillmark::tresult getController(const Quillmark::char8* name, Quillmark::IPlugController** controller) override;

    // IPlugTargetHost: a change of one of the values reaches valueChanged(tag, value), while
    // the controller is held.
    void hostOperation() override { }
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 tag) override;

    // The kind's reaction to a change of its value under tag: kResultOk when the tag is its
    // own, kResultFalse otherwise.
    virtual Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) = 0;

    const Quillmark::PValueContainer& getValues() const { return m_values; }
    Quillmark::IHostServiceDirectory* hostContext() const { return m_values.getValueSource(); }

protected:
    // offersSubControllers: whether the kind answers IPlugController3.
    SetupController(Quillmark::IHostServiceDirectory* hostContext, bool offersSubControllers);
    ~SetupController() override = default;

    Quillmark::PValueContainer& values() { return m_values; }
    // The sub-controller of the name, or null; no reference for the caller.
    virtual Quillmark::IPlugController* findSubController(const Quillmark::char8*) { return nullptr; }

    // The value of the tag enabled or disabled; nothing when there is none.
    void enableValue(Quillmark::int32 tag, bool enabled) const;
    // The value of the tag set, telling this controller of it when notify is set; nothing
    // when there is none.
    void setValue(Quillmark::int32 tag, Quillmark::int32 value, bool notify) const;
    // The choices of the list value of the tag replaced by texts, the first one selected;
    // nothing when there is none.
    void setChoices(Quillmark::int32 tag, const std::vector<std::u16string>& texts) const;
    // The text of the value of the tag; empty when there is none.
    std::u16string textOf(Quillmark::int32 tag) const;

private:
    const bool m_offersSubControllers;
    // Declared last so that the values, which tell this object of changes, go first.
    Quillmark::PValueContainer m_values;
};
