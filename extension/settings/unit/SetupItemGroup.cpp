/*
 * Keeps the member items of a group and provides the hexadecimal field helpers its derived classes
 * pack and unpack with. addItem attaches a member and files it for lookup by name. When a message
 * bearing a member's name arrives, handleMessage has the derived class pack all its values and
 * hands the text to the owner.
 */
#include "extension/settings/unit/SetupItemGroup.h"

#include "base/core/string/CharClasses.h"
#include "base/runtime/messages/FMessenger.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/unit/SetupDevice.h"

using namespace Quillmark;

SetupItemGroup::SetupItemGroup(SetupDevice* owner)
    : m_owner(owner)
{
}

SetupItemGroup::~SetupItemGroup()
{
    // The message groups are left while m_members still holds the items, since each group is
    // obtained from a member's host setting.
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    for (const auto& member : m_members) {
        if (kiv_setup::IKIV_SetupItem* host = member.value->hostItem())
            messenger->removeFromGroup(host->getMessageGroup(), this);
    }
    messenger->cancelMessages(static_cast<FObject*>(this));
}

tresult SetupItemGroup::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    // FObject and IDependent come from the second base and are answered here; other interfaces are
    // left to SetupItem.
    if (answerInterface<FObject>(iid, this, obj) || answerInterface<IDependent>(iid, this, obj))
        return kResultOk;
    return SetupItem::queryInterface(iid, obj);
}

void SetupItemGroup::addItem(kiv_setup::IKIV_Setup* setup, const char8* section, const char8* key,
    OPtr<SetupItem> item)
{
    SetupItem::keepAttached(m_members, setup, section, key, std::move(item), this);
}

int32 SetupItemGroup::handleMessage(FMessage& message)
{
    // Messages are matched by name alone; one that names no member sends nothing.
    if (findMember(message.getName()))
        sendToOwner();
    return 0;
}

SetupItem* SetupItemGroup::findMember(const char8* name)
{
    if (!name)
        return nullptr;
    return m_members.lookup(String(name)).value.get();
}

void SetupItemGroup::setNameAndPath(const char8* name, const char8* path)
{
    m_name.assign(name);
    m_path.assign(path);
}

// On failure value stays as it was, which readHexFieldOrZero relies on for its 0.
bool SetupItemGroup::readHexField(const String& text, int32 offset, int32 digits, int32& value)
{
    const char8* characters = text.narrowText();
    if (!characters || offset < 0 || digits < 1 || offset + digits > text.length())
        return false;
    int32 read = 0;
    for (int32 index = offset; index < offset + digits; ++index) {
        const int32 digit = hexDigitValue(characters[index]);
        if (digit < 0)
            return false;
        read = read * 16 + digit;
    }
    value = read;
    return true;
}

int32 SetupItemGroup::readHexFieldOrZero(const String& text, int32 offset, int32 digits)
{
    int32 value = 0;
    return readHexField(text, offset, digits, value) ? value : 0;
}

void SetupItemGroup::writeHexField(std::string& text, int32 offset, int32 digits, int32 value)
{
    // Filled from the last digit backwards; higher digits that do not fit are dropped, so 0x1ff in
    // two digits becomes "ff".
    for (int32 index = offset + digits - 1; index >= offset; --index) {
        text[size_t(index)] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
}

String SetupItemGroup::paddedText(const String& text, int32 length)
{
    String padded(text);
    // A longer text is not cut; the callers read only the fields they know.
    if (padded.length() < length)
        padded.append('0', length - padded.length());
    return padded;
}

void SetupItemGroup::sendToOwner()
{
    if (!m_owner)
        return;
    String text;
    getValueText(text);
    m_owner->sendHardwareSetup(m_path, text, String(getUnit()), true, true);
}
