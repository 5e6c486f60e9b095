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
class String;
} // namespace Quillmark

namespace PRAM_HWSetup {

// A controller of the head-amp setup window as the host's skin engine reaches it: its named
// host values (made through the host context, each telling this controller of its changes
// under its tag) and, for the window's root, its page controllers by skin controller name.
// A controller is also a framework object, so that it can take timer messages and watch
// the parameter store's values. Lives as long as its references; main thread only.
class PageController : public Quillmark::CmObject,
                       public Quillmark::IPlugController,
                       public Quillmark::IPlugController3,
                       public Quillmark::IPlugTargetHost {
    QM_REFCOUNT_METHODS(FObject)
public:
    PageController(const PageController&) = delete;
    PageController& operator=(const PageController&) = delete;

    // FUnknown, IPlugController and the value target; IPlugController3 only for the root.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // IPlugController: the value of exactly that name, with a reference; kResultFalse and
    // null for a null name or one no value carries.
    Quillmark::tresult getValue(const Quillmark::char8* name, Quillmark::IPlugValue** value) override;
    Quillmark::tresult update(Quillmark::IPlugValue*) override { return Quillmark::kResultOk; }
    using CmObject::update;
    // IPlugController3: the page controller of exactly that name, with a reference;
    // kResultFalse and null when there is none.
    Quillmark::tresult getController(const Quillmark::char8* name, Quillmark::IPlugController** controller) override;

    // IPlugTargetHost: a change of one of the values reaches onValueChanged(tag, value).
    void hostOperation() override { }
    void valueChanged(Quillmark::IValue* value, Quillmark::int32 tag) override;
    virtual void onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) = 0;

    const Quillmark::PValueContainer& getValues() const { return m_values; }
    Quillmark::IHostServiceDirectory* hostContext() const { return m_values.getValueSource(); }

protected:
    // The entry of a menu that stands for none.
    static constexpr const Quillmark::char16* kNoChoice = u"-----";

    // offersPages: whether the controller answers IPlugController3.
    PageController(Quillmark::IHostServiceDirectory* hostContext, bool offersPages);
    ~PageController() override = default;

    Quillmark::PValueContainer& values() { return m_values; }
    // The page controller of the name, or null; no reference for the caller.
    virtual Quillmark::IPlugController* findPage(const Quillmark::char8*) { return nullptr; }

    // The value of the tag, or null.
    Quillmark::IValue* valueAt(Quillmark::int32 tag) const { return m_values.valueObjectByTag(tag); }
    void enableValue(Quillmark::int32 tag, bool enabled) const;
    void setValue(Quillmark::int32 tag, Quillmark::int32 value, bool notify) const;
    // The choices of the list value of the tag, replaced by the texts.
    void setChoices(Quillmark::int32 tag, const std::vector<std::u16string>& texts) const;
    // The text the value of the tag shows; empty without the value.
    std::u16string textAt(Quillmark::int32 tag) const;
    static std::u16string textOf(Quillmark::IValue* value);
    static std::u16string wideText(const Quillmark::String& text);

private:
    const bool m_offersPages;
    // Declared last so that the values, which tell this object of changes, go first.
    Quillmark::PValueContainer m_values;
};

} // namespace PRAM_HWSetup
