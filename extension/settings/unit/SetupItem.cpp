/*
 * Holds what the setup items share: attaching to a console setting, reference counting, and
 * turning values into document text and back. keepAttached is the way in: it finds the setting,
 * attaches the item, stores it and signs the receiver up for changes. The text methods here treat
 * a value as a decimal number, while wordText and findWord serve items whose values are words.
 */
#include "extension/settings/unit/SetupItem.h"

#include "base/core/object/OPtr.h"
#include "base/core/templates/TDictionary.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "ui/views/controls/UControl.h"

#include <cstring>

using namespace Quillmark;

SetupItem::~SetupItem() = default;

void SetupItem::keepAttached(TDictionary<String, OPtr<SetupItem>>& items, kiv_setup::IKIV_Setup* setup,
    const char8* section, const char8* key, OPtr<SetupItem> item, CmObject* receiver)
{
    if (!setup || !item)
        return;
    IPtr<kiv_setup::IKIV_SetupItem> host;
    setup->getSetupItem(section, key, host);
    if (!host)
        return;
    // Attaching comes first because getName reads the name from the console setting; before that
    // it is empty.
    item->attachHostItem(host);
    const String name(item->getName());
    // A second item of the same name is released on return, and the receiver does not join the
    // group again.
    if (items.contains(name) || !items.add(name, item))
        return;
    if (FMessenger* messenger = FMessenger::instance())
        messenger->addToGroup(host->getMessageGroup(), receiver);
}

tresult SetupItem::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!answerInterface<FUnknown>(iid, this, obj))
        return kNoInterface;
    return kResultOk;
}

uint32 SetupItem::addRef()
{
    return uint32(++m_refCount);
}

uint32 SetupItem::release()
{
    // The count is kept in a local because the member is gone after the delete. It starts at 1,
    // the creator's own reference, which adoptRef takes over.
    const int32 count = --m_refCount;
    if (count == 0)
        delete this;
    return uint32(count);
}

void SetupItem::attachHostItem(kiv_setup::IKIV_SetupItem* hostItem)
{
    m_hostItem = hostItem;
}

const char8* SetupItem::getName()
{
    const char8* name = m_hostItem ? m_hostItem->getName() : nullptr;
    return name ? name : "";
}

String& SetupItem::getValueText(String& out)
{
    out.printInt64(getValue());
    return out;
}

void SetupItem::setValueText(const String& text)
{
    int64 value = 0;
    // Scanned as 64 bits so that the range check can work: 3000000000 is refused here, where a
    // plain cast to int32 would turn it into -1294967296.
    if (!text.scanInt64(value, 0, true))
        return;
    // A number beyond the value's range is no value of the setting.
    if (value < std::numeric_limits<int32>::min() || value > std::numeric_limits<int32>::max())
        return;
    setValue(int32(value));
}

void SetupItem::showValueText(const String& text)
{
    if (m_textView) {
        m_textView->setName(text.wideText());
        return;
    }
    if (!m_control)
        return;
    // A disabled value would not take the text: it is enabled for that moment.
    const bool wasEnabled = m_control->isValueEnabled();
    if (!wasEnabled)
        m_control->setValueEnabled(true);
    m_control->setName(text.wideText());
    if (!wasEnabled)
        m_control->setValueEnabled(false);
}

String SetupItem::getValueName(int32 value)
{
    String name;
    name.printInt64(value);
    return name;
}

String& SetupItem::wordText(String& out, int32 value, const char8* const* words, int32 count)
{
    // With the off/on words, 1 gives "on", while 2 and -1 give an empty text.
    out.assign(value >= 0 && value < count ? words[value] : "");
    return out;
}

int32 SetupItem::findWord(const String& text, const char8* const* words, int32 count)
{
    const char8* given = text.narrowText();
    for (int32 index = 0; index < count; ++index) {
        // "on" gives 1, but "On" gives -1, as the case has to match.
        if (given && std::strcmp(given, words[index]) == 0)
            return index;
    }
    return -1;
}
