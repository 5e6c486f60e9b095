/*
 * Keeps the category, command, repeat flag and label of one assignable entry, reports changes to
 * them and writes them out as XML. The constructor fills the fields directly, while later changes
 * pass through setAssignment, which compares each value with the stored one before it posts a
 * message. Null texts count as empty on both ways in, so the getters and writeXml have no null
 * case of their own.
 */
#include "extension/settings/assign/KIV_UserAssignableItem.h"

#include "base/xml/writer/XmlStreamWriter.h"

#include <string_view>

using namespace Quillmark;

namespace {

// Category and command are 8-bit texts as setup.xml holds them, that is UTF-8: they are
// written as the same characters, not taken for the ANSI code page.
void addUtf8Attribute(XmlStreamWriter& writer, const char8* name, const String& value)
{
    String text;
    text.assignUtf8(value.narrowText());
    writer.addAttributeWide(name, text.wideText());
}

// Stores text (null: empty) when it differs from the stored one, compared in full and
// case-sensitively; true when it did.
bool storeEntryText(String& stored, const char8* text)
{
    const char8* value = text ? text : "";
    // The views compare contents up to the terminator, not pointers, so null over a stored empty
    // text counts as unchanged.
    if (std::string_view(stored.narrowText()) == value)
        return false;
    stored.assign(value);
    return true;
}

bool storeEntryText(String& stored, const char16* text)
{
    const char16* value = text ? text : u"";
    if (std::u16string_view(stored.wideText()) == value)
        return false;
    stored.assign(value);
    return true;
}

} // namespace

KIV_UserAssignableItem::KIV_UserAssignableItem(int32 messageGroup, const char8* name, int32 index,
    const char8* category, const char8* command, bool repeat, const char16* assignName)
    : KIV_SetupItem(nullptr, messageGroup)
    , m_index(index)
    , m_category(category ? category : "")
    , m_command(command ? command : "")
    , m_name(name ? name : "")
    , m_assignName(assignName ? assignName : u"")
    , m_repeat(repeat)
{
    setName("UserAssign:Item");
}

tresult KIV_UserAssignableItem::queryInterface(const FUID& iid, void** obj)
{
    // Both ids are answered through this one interface pointer; other ids go on to CmObject.
    auto* face = static_cast<IKIV_UserAssignItem*>(this);
    if (answerInterface<FUnknown>(iid, face, obj) || answerInterface<IKIV_UserAssignItem>(iid, face, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void KIV_UserAssignableItem::getItemInterface(IPtr<kiv_setup::IKIV_SetupItem>& out)
{
    out = static_cast<IKIV_UserAssignItem*>(this);
}

tresult KIV_UserAssignableItem::setAssignment(const char8* category, const char8* command, bool repeat,
    const char16* assignName)
{
    bool changed = storeEntryText(m_category, category);
    // The store call stands left of || so that it runs even when changed is already true; with the
    // operands swapped, a new category would keep the new command from being stored.
    changed = storeEntryText(m_command, command) || changed;
    changed = storeEntryText(m_assignName, assignName) || changed;
    if (m_repeat != repeat) {
        m_repeat = repeat;
        changed = true;
    }
    // One message covers all four values and goes out after the last is stored; setting the same
    // assignment again posts nothing.
    if (changed)
        postChangeNamed(getName());
    return kResultOk;
}

bool KIV_UserAssignableItem::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag("item");
    writer.addAttributeInt64("index", m_index);
    addUtf8Attribute(writer, "category", m_category);
    addUtf8Attribute(writer, "command", m_command);
    writer.addAttributeInt64("repeat", m_repeat ? 1 : 0);
    writer.addAttributeWide("assignName", m_assignName.wideText());
    writer.closeStartTag(1);
    return true;
}
