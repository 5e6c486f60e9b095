/*
 * Connects a skin's names to host values and sub-controllers, and passes value changes on to the
 * derived kind. Lookups from the skin engine go by name and hand out a reference, while the
 * helpers for derived kinds go by tag and do nothing when the tag has no value. Changes come in
 * through valueChanged and end in onValueChanged.
 */
#include "ui/skins/plugins/HostValueController.h"

#include "base/core/runtime/Assert.h"
#include "base/modules/host/IHostListItems.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

namespace Quillmark {

HostValueController::HostValueController(IHostServiceDirectory* hostContext, bool offersSubControllers)
    : m_offersSubControllers(offersSubControllers)
    , m_values(hostContext, static_cast<IPlugTargetHost*>(this))
{
}

tresult HostValueController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlugController>(iid, this, obj) || answerInterface<IPlugTargetHost>(iid, this, obj))
        return kResultOk;
    // The class always derives from IPlugController3, so the flag alone decides whether a caller
    // gets to see it.
    if (m_offersSubControllers && answerInterface<IPlugController3>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult HostValueController::getValue(const char8* name, IPlugValue** value)
{
    QM_ASSERT(value, "the skin engine asks for a value with a place for it");
    IHostValue* found = m_values.findValueByName(name);
    *value = nullptr;
    if (!found)
        return kResultFalse;
    // The host's value is a framework value: the skin engine takes it through its object
    // face, whatever interface pointer carries it.
    found->addRef();
    *value = reinterpret_cast<IPlugValue*>(found);
    return kResultOk;
}

tresult HostValueController::getController(const char8* name, IPlugController** controller)
{
    QM_ASSERT(controller, "the skin engine asks for a controller with a place for it");
    *controller = name ? findSubController(name) : nullptr;
    // findSubController lends its pointer without a reference, so the one the caller must release
    // is added below.
    if (!*controller)
        return kResultFalse;
    (*controller)->addRef();
    return kResultOk;
}

void HostValueController::valueChanged(IValue* value, int32 tag)
{
    // A change may run a modal dialog that closes the window, which releases this controller.
    const IPtr<HostValueController> keep(this);
    // A change without a value object is dropped; the result of onValueChanged is not passed on.
    if (value)
        onValueChanged(tag, *value);
}

void HostValueController::enableValue(int32 tag, bool enabled) const
{
    if (IValue* value = valueAt(tag))
        value->setEnabled(enabled);
}

void HostValueController::setValue(int32 tag, int32 value, bool notify) const
{
    if (IValue* object = valueAt(tag))
        object->setValueNotify(value, notify);
}

void HostValueController::setChoices(int32 tag, const std::vector<std::u16string>& texts) const
{
    IHostValue* value = m_values.findValueByTag(tag);
    // A value without IHostListItems counts as absent. The reference from the query is adopted, so
    // it is released on return.
    OPtr<IHostListItems> items = value ? adoptRef(queryInterfaceOf<IHostListItems>(value)) : nullptr;
    if (!items)
        return;
    std::vector<const char16*> list;
    // One extra place for the null that ends the list: two texts make three entries.
    list.reserve(texts.size() + 1);
    // The pointers are borrowed from texts, which must stay unchanged until setItems returns.
    for (const std::u16string& text : texts)
        list.push_back(text.c_str());
    // setItems gets no count, so this null marks the end; without texts it is the only entry.
    list.push_back(nullptr);
    items->setItems(list.data());
}

std::u16string HostValueController::textOf(int32 tag) const
{
    return valueText(valueAt(tag));
}

} // namespace Quillmark
