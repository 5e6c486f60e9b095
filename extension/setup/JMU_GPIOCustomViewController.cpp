#include "extension/setup/JMU_GPIOCustomViewController.h"

#include "extension/setup/JMU_GPIOSettings.h"

#include "extension/settings/gpio/IKIV_GPIOCustomControlItem.h"

#include "base/runtime/valueobjects/IValue.h"

#include <string>
#include <vector>

using namespace Quillmark;
using kiv_setup::IKIV_GPIOCustomControlItem;

namespace JMU_HardwareSetup {

namespace {

constexpr const char16* kControlTypes[] { u"Momentary", u"Alternate", u"Pulse", u"- - -", nullptr };
constexpr const char16* kNoTrigger = u"- - -";
// The type settings' values and the menu's positions of them.
constexpr int32 kTypeNone = 0;
constexpr int32 kTypeAlternate = 2;
constexpr int32 kTypePulse = 3;
constexpr int32 kTypeNonePosition = 3;

String controlKey(int32 control, const char8* kind)
{
    return String().printf("GPIOCustomControl%d%s", control + 1, kind);
}

std::string numberedValue(const char8* prefix, int32 control)
{
    return prefix + std::to_string(control + 1);
}

// Position 0 Momentary = 1, 1 Alternate = 2, 2 Pulse = 3, "- - -" = 0.
int32 typeOfPosition(int32 position)
{
    return position >= kTypeNonePosition || position < 0 ? kTypeNone : position + 1;
}
int32 positionOfType(int32 type)
{
    return type == kTypeNone || type > kTypePulse ? kTypeNonePosition : type - 1;
}

std::vector<std::u16string> triggerChoices(int32 type)
{
    if (type == kTypeAlternate)
        return { u"On", u"Off" };
    if (type == kTypePulse)
        return { u"On", u"Off", u"Both" };
    return { kNoTrigger };
}

} // namespace

GPIOCustomViewController::GPIOCustomViewController(IHostServiceDirectory* hostContext)
    : SetupController(hostContext, false)
    , m_listener([this](FMessage&) {
        reload();
        return int32(1);
    })
{
}

GPIOCustomViewController::~GPIOCustomViewController()
{
    m_listener.leave();
}

tresult GPIOCustomViewController::initialize()
{
    const char16* noTrigger[] { kNoTrigger, nullptr };
    for (int32 control = 0; control < kControlCount; ++control) {
        String start;
        start.printf(u"Control %d", control + 1);
        values().addStringValue(tagOf(control, kName), numberedValue("name", control).c_str(), start.wideText());
        values().addListValue(tagOf(control, kType), numberedValue("type", control).c_str(), kControlTypes, nullptr);
        values().addListValue(tagOf(control, kTrigger), numberedValue("trigger", control).c_str(), noTrigger, nullptr);
    }
    reload();
    for (int32 control = 0; control < kControlCount; ++control) {
        for (const char8* kind : { "Name", "Type", "Trigger" })
            m_listener.join(GPIOSettings::find(hostContext(), controlKey(control, kind)));
    }
    m_ready = true;
    return kResultOk;
}

void GPIOCustomViewController::showTrigger(int32 control, int32 type, int32 position)
{
    const int32 tag = tagOf(control, kTrigger);
    setChoices(tag, triggerChoices(type));
    const bool choosable = type == kTypeAlternate || type == kTypePulse;
    enableValue(tag, choosable);
    setValue(tag, choosable ? position : 0, true);
}

void GPIOCustomViewController::reload()
{
    m_refreshing = true;
    IHostServiceDirectory* directory = hostContext();
    for (int32 control = 0; control < kControlCount; ++control) {
        auto name = GPIOSettings::readText<IKIV_GPIOCustomControlItem>(directory, controlKey(control, "Name"));
        auto type = GPIOSettings::readByte<IKIV_GPIOCustomControlItem>(directory, controlKey(control, "Type"));
        auto trigger = GPIOSettings::readByte<IKIV_GPIOCustomControlItem>(directory, controlKey(control, "Trigger"));
        if (!name || !type || !trigger)
            continue;
        if (IValue* field = getValues().valueObjectByTag(tagOf(control, kName)))
            field->setTextNotify(name->c_str(), true);
        setValue(tagOf(control, kType), positionOfType(*type), true);
        showTrigger(control, *type, *trigger);
    }
    m_refreshing = false;
}

void GPIOCustomViewController::setControlType(int32 control, int32 position)
{
    const int32 type = typeOfPosition(position);
    GPIOSettings::writeByte<IKIV_GPIOCustomControlItem>(hostContext(), controlKey(control, "Type"), type);
    // The trigger menu starts again at its first choice, which is written as a choice of
    // the user's would be (the setting refuses it for a type without triggers).
    m_refreshing = true;
    showTrigger(control, type, 0);
    m_refreshing = false;
    GPIOSettings::writeByte<IKIV_GPIOCustomControlItem>(hostContext(), controlKey(control, "Trigger"), 0);
}

tresult GPIOCustomViewController::onValueChanged(int32 tag, IValue& value)
{
    if (!m_ready || tag < 0 || tag >= tagOf(kControlCount, kName))
        return kResultFalse;
    if (m_refreshing)
        return kResultOk;
    const int32 control = tag / kColumnCount;
    switch (tag % kColumnCount) {
    case kName:
        GPIOSettings::writeText<IKIV_GPIOCustomControlItem>(hostContext(), controlKey(control, "Name"), textOf(tag));
        break;
    case kType:
        setControlType(control, value.getValue());
        break;
    default:
        GPIOSettings::writeByte<IKIV_GPIOCustomControlItem>(hostContext(), controlKey(control, "Trigger"), value.getValue());
        break;
    }
    return kResultOk;
}

} // namespace JMU_HardwareSetup
