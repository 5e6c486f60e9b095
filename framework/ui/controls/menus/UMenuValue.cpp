#include "ui/controls/menus/UMenuValue.h"

#include "base/core/object/MetaClass.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValueProxy.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"

#include <algorithm>
#include <climits>

namespace Quillmark {

namespace {

FUnknown* createMenuValue()
{
    return static_cast<IValue*>(new UMenuValue);
}

bool isSeparatorEntry(const UMenuItem& item)
{
    return item.getTitle().compare(ConstString(UCommandMenuItem::kSeparatorTitle)) == 0;
}

// The smallest and largest tag of the entries of menu and its sub-menus.
void collectTagRange(const UMenu& menu, int32& smallest, int32& largest)
{
    for (int32 index = 0; index < menu.countItems(); ++index) {
        UMenuItem* item = menu.getItem(index);
        if (UMenu* subMenu = item->getSubMenu()) {
            collectTagRange(*subMenu, smallest, largest);
            continue;
        }
        smallest = std::min(smallest, item->getTag());
        largest = std::max(largest, item->getTag());
    }
}

} // namespace

// Known by class id only.
MetaClass UMenuValue::metaClassRecord { nullptr, createMenuValue, &UMenuValue::kClassId,
    &UIntValue::metaClassRecord };

UMenuValue::UMenuValue(UMenu* menu, uint32 flags)
    : UIntValue(0, 1)
    , m_menu(menu)
    , m_flags(flags)
{
    if (!m_menu)
        m_menu = adoptRef(new UMenu(nullptr, 0));
    m_menu->setFlags(UMenuItem::kNoMnemonic, true);
    updateRange();
}

UMenuValue::UMenuValue(const UMenuValue& other)
    : UIntValue(other)
    , IMenuValue()
    , m_menu(other.m_menu)
    , m_flags(other.m_flags)
{
}

UMenuValue::~UMenuValue() = default;

tresult UMenuValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IMenuValue>(iid, this, obj))
        return kResultOk;
    return UIntValue::queryInterface(iid, obj);
}

UMenuValue* UMenuValue::fromValue(UValue* value)
{
    if (auto* menuValue = dynamic_cast<UMenuValue*>(value))
        return menuValue;
    auto* proxy = dynamic_cast<UValueProxy*>(value);
    return proxy ? dynamic_cast<UMenuValue*>(proxy->getValueObject()) : nullptr;
}

int32 UMenuValue::constrain(int32 value)
{
    return usesTags() ? value : UIntValue::constrain(value);
}

void UMenuValue::decrement()
{
    step(-1);
}

void UMenuValue::increment()
{
    step(1);
}

void UMenuValue::step(int32 direction)
{
    int32 position = positionOf(getValue());
    if (position < 0)
        return;
    int32 count = m_menu->countItemsFlat();
    for (position += direction; position >= 0 && position < count; position += direction) {
        if (!isSeparatorEntry(*m_menu->getItemFlat(position))) {
            applyValue(valueAt(position));
            return;
        }
    }
}

void UMenuValue::toText(String& text)
{
    if (formatText(text))
        return;
    UMenuItem* entry = getCurrentEntry();
    if (!entry || isSeparatorEntry(*entry))
        text.assign(kNoEntryText);
    else
        text.assign(entry->getTitle());
}

void UMenuValue::setText(const char16* text)
{
    if (!text || formatParse(text) || getMax() == -1)
        return;
    ConstString wanted(text);
    int32 count = m_menu->countItemsFlat();
    for (int32 position = 0; position < count; ++position) {
        if (m_menu->getItemFlat(position)->getTitle().compare(wanted, ConstString::kCaseSensitive) == 0) {
            applyValue(valueAt(position));
            return;
        }
    }
}

void UMenuValue::beforePopup()
{
    sendPopupMessage(kBeforePopupMessage);
    if (m_flags & kRefreshBeforePopup)
        m_menu->canSelect();
}

void UMenuValue::afterPopup()
{
    sendPopupMessage(kAfterPopupMessage);
}

void UMenuValue::sendPopupMessage(const char8* name)
{
    CmObject* target = getTarget();
    if (!(m_flags & kPopupMessages) || !target)
        return;
    IPtr<UMenuValue> keepAlive(this);
    OPtr<FMessage> message = adoptRef(new FMessage(name));
    message->setObject(kValueAttribute, this, false);
    target->handleMessage(*message);
    updateRange();
}

void UMenuValue::setUseTags(bool useTags)
{
    m_flags = useTags ? (m_flags | kUseTags) : (m_flags & ~kUseTags);
}

IMenuContainer* UMenuValue::getMenu()
{
    return m_menu->asContainer();
}

void UMenuValue::updateRange()
{
    int32 minimum = 0;
    int32 maximum = 0;
    if (usesTags()) {
        if (m_menu->countItemsFlat() > 0) {
            minimum = INT_MAX;
            maximum = INT_MIN;
            collectTagRange(*m_menu, minimum, maximum);
        }
    } else {
        maximum = m_menu->countItemsFlat() - 1;
    }
    if (minimum == getMin() && maximum == getMax())
        return;
    storeRange(minimum, maximum);
    if (!usesTags() && maximum >= minimum && getValue() < minimum)
        setValue(minimum);
    else
        changed(kChanged);
}

UMenuItem* UMenuValue::getCurrentEntry()
{
    int32 value = getValue();
    return usesTags() ? m_menu->findItemByTag(value) : m_menu->getItemFlat(value);
}

int32 UMenuValue::positionOf(int32 value)
{
    if (!usesTags())
        return value >= 0 && value < m_menu->countItemsFlat() ? value : -1;
    UMenuItem* entry = m_menu->findItemByTag(value);
    return entry ? m_menu->getFlatIndex(entry) : -1;
}

int32 UMenuValue::valueAt(int32 position)
{
    return usesTags() ? m_menu->getItemFlat(position)->getTag() : position;
}

} // namespace Quillmark
