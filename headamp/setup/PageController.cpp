#include "headamp/setup/PageController.h"

#include "base/core/runtime/Assert.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostListItems.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/ValueText.h"

using namespace Quillmark;

namespace PRAM_HWSetup {

PageController::PageController(IHostServiceDirectory* hostContext, bool offersPages)
    : m_offersPages(offersPages)
    , m_values(hostContext, static_cast<IPlugTargetHost*>(this))
{
}

tresult PageController::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPlugController>(iid, this, obj) || answerInterface<IPlugTargetHost>(iid, this, obj))
        return kResultOk;
    if (m_offersPages && answerInterface<IPlugController3>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

tresult PageController::getValue(const char8* name, IPlugValue** value)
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

tresult PageController::getController(const char8* name, IPlugController** controller)
{
    QM_ASSERT(controller, "the skin engine asks for a controller with a place for it");
    *controller = name ? findPage(name) : nullptr;
    if (!*controller)
        return kResultFalse;
    (*controller)->addRef();
    return kResultOk;
}

void PageController::valueChanged(IValue* value, int32 tag)
{
    if (value)
        onValueChanged(tag, *value);
}

void PageController::enableValue(int32 tag, bool enabled) const
{
    if (IValue* value = valueAt(tag))
        value->setEnabled(enabled);
}

void PageController::setValue(int32 tag, int32 value, bool notify) const
{
    if (IValue* object = valueAt(tag))
        object->setValueNotify(value, notify);
}

void PageController::setChoices(int32 tag, const std::vector<std::u16string>& texts) const
{
    IHostValue* value = m_values.findValueByTag(tag);
    OPtr<IHostListItems> items = adoptRef(value ? queryInterfaceOf<IHostListItems>(value) : nullptr);
    if (!items)
        return;
    std::vector<const char16*> list;
    list.reserve(texts.size() + 1);
    for (const std::u16string& text : texts)
        list.push_back(text.c_str());
    list.push_back(nullptr);
    items->setItems(list.data());
}

std::u16string PageController::textAt(int32 tag) const
{
    return textOf(valueAt(tag));
}

std::u16string PageController::textOf(IValue* value)
{
    return valueText(value);
}

std::u16string PageController::wideText(const String& text)
{
    String copy(text);
    copy.toWideString();
    return copy.wideText() ? std::u16string(copy.wideText()) : std::u16string();
}

} // namespace PRAM_HWSetup
