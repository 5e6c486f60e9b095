/*
 * Stores the entries of one bank, announces their changes and moves them to and from XML. Callers
 * and the XML reader both go through setItem, so an item read from the file replaces the default
 * entry of its index, and defaults without an item stay. Subclass constructors use addDefaultEntry
 * instead, which announces nothing. A bank either belongs to a tree or, with a null m_parent, is a
 * tree itself; endElement depends on that difference.
 */
#include "extension/settings/assign/KIV_UserAssignableBank.h"

#include "base/objects/markup/INewXmlParser.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/assign/KIV_UserAssignable.h"

#include <cstring>

using namespace Quillmark;

// The tree holds its banks by counted pointers, so the pointer back to it is a plain one; a
// counted one would close a reference cycle.
KIV_UserAssignableBank::KIV_UserAssignableBank(KIV_UserAssignable& parent, int32 bankNo)
    : KIV_SetupItem(nullptr, parent.getMessageGroup())
    , m_parent(&parent)
    , m_bankNo(bankNo)
{
    setName(parent.getName());
}

KIV_UserAssignableBank::KIV_UserAssignableBank(INewXmlHandler* owner, const char8* name, int32 messageGroup,
    int32 bankNo)
    : KIV_SetupItem(owner, messageGroup)
    , m_parent(nullptr)
    , m_bankNo(bankNo)
{
    setName(name);
}

KIV_UserAssignableBank::~KIV_UserAssignableBank()
{
    m_entries.removeAll();
}

tresult KIV_UserAssignableBank::queryInterface(const FUID& iid, void** obj)
{
    // Picks one of the paths to FUnknown, so that the object has a single identity for callers.
    auto* face = static_cast<IKIV_UserAssignBank*>(this);
    if (answerInterface<FUnknown>(iid, face, obj) || answerInterface<IKIV_UserAssignBank>(iid, face, obj))
        return kResultOk;
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void KIV_UserAssignableBank::getItemInterface(IPtr<kiv_setup::IKIV_SetupItem>& out)
{
    out = static_cast<IKIV_UserAssignBank*>(this);
}

kiv_setup::IKIV_UserAssignItem* KIV_UserAssignableBank::getItem(int32 position)
{
    if (position < 0 || position >= m_entries.count())
        return nullptr;
    return m_entries.at(position).get();
}

int32 KIV_UserAssignableBank::positionOf(int32 index)
{
    // The entries are not sorted by index, hence the linear search.
    for (int32 position = 0; position < m_entries.count(); ++position) {
        if (m_entries.at(position)->getIndex() == index)
            return position;
    }
    return -1;
}

tresult KIV_UserAssignableBank::setItem(int32 index, const char8* category, const char8* command, bool repeat,
    const char16* assignName)
{
    // Looked up before the add, since the new entry has the same index. With indices 0, 1, 2,
    // setting 1 gives 0, 1, 2, 1 and then 0, 2, 1.
    int32 old = positionOf(index);
    OPtr<KIV_UserAssignableItem> entry = adoptRef(
        new KIV_UserAssignableItem(messageGroup(), getName(), index, category, command, repeat, assignName));
    if (!m_entries.add(entry))
        return kResultFalse;
    postChange();
    // removeItem takes the first match, which is the old entry because the new one stands last. It
    // posts a change too, so a replacement posts two.
    if (old >= 0)
        removeItem(index);
    return kResultOk;
}

tresult KIV_UserAssignableBank::removeItem(int32 index)
{
    int32 position = positionOf(index);
    if (position < 0)
        return kResultFalse;
    // Later entries move down one position but keep their index.
    m_entries.removeAt(position);
    postChange();
    return kResultOk;
}

void KIV_UserAssignableBank::addDefaultEntry(int32 index, const char8* category, const char8* command,
    const char16* assignName)
{
    // Does not look for an entry with the same index, so a constructor must pass each index once.
    m_entries.add(adoptRef(
        new KIV_UserAssignableItem(messageGroup(), getName(), index, category, command, false, assignName)));
}

void KIV_UserAssignableBank::startElement(INewXmlParser*, const char8* name, const char8** attributes)
{
    if (std::strcmp(name, "item") != 0)
        return;
    // Lives until setItem returns, as wideText points into it. Without the attribute the label
    // stays empty.
    String assignName;
    if (const char8* label = findAttribute(attributes, "assignName"))
        assignName.assignUtf8(label);
    const char8* category = findAttribute(attributes, "category");
    const char8* command = findAttribute(attributes, "command");
    setItem(int32(readInteger(attributes, "index")), category, command, readInteger(attributes, "repeat") != 0,
        assignName.wideText());
}

void KIV_UserAssignableBank::endElement(INewXmlParser* parser, const char8* name)
{
    // Without a tree there is no m_parent to hand the parser to; the base returns it to the owner.
    if (!m_parent) {
        KIV_SetupItem::endElement(parser, name);
        return;
    }
    // End tags of the items arrive here as well and must not end the bank.
    if (std::strcmp(name, "bank") == 0)
        parser->setHandler(m_parent);
}

bool KIV_UserAssignableBank::writeXml(XmlStreamWriter& writer)
{
    writer.openStartTag("bank");
    writer.addAttributeInt64("bankNo", m_bankNo);
    // Reading does not use this count; it takes the items as they come.
    writer.addAttributeInt64("num", m_entries.count());
    writer.closeStartTag(0);
    writeEntries(writer);
    writer.endElement("bank", true);
    return true;
}

void KIV_UserAssignableBank::writeEntries(XmlStreamWriter& writer)
{
    for (const OPtr<KIV_UserAssignableItem>& entry : m_entries)
        entry->writeXml(writer);
}
