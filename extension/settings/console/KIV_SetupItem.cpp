/*
 * Provides what the settings share: a message group for announcing changes, the handling of their
 * XML element, and helpers that read attributes. The parser's events come to the item until its
 * own element ends, then go back to the owner. Changes pass through post, which sends to the group
 * chosen at construction.
 */
#include "extension/settings/console/KIV_SetupItem.h"

#include "base/core/object/OPtr.h"
#include "base/objects/markup/INewXmlParser.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/xml/writer/XmlStreamWriter.h"

#include <cstring>
#include <new>

using namespace Quillmark;

KIV_SetupItem::KIV_SetupItem(INewXmlHandler* owner, int32 messageGroup)
    : m_owner(owner)
    , m_messageGroup(messageGroup)
{
    // A group passed in is used as it is; 0 asks for a new one. Without a messenger the group
    // stays 0.
    if (m_messageGroup != 0)
        return;
    FMessenger* messenger = FMessenger::instance();
    m_messageGroup = messenger ? messenger->createGroup() : 0;
    m_groupValid = m_messageGroup != 0;
}

KIV_SetupItem::~KIV_SetupItem()
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    // A group created by the constructor is removed here; one passed in is left to its supplier.
    if (m_groupValid)
        messenger->removeGroup(m_messageGroup);
    // Drops messages still tied to this object before its memory goes.
    messenger->cancelMessages(static_cast<FObject*>(this));
}

void KIV_SetupItem::readXmlAttributes(const char8**)
{
}

void KIV_SetupItem::startElement(INewXmlParser*, const char8*, const char8**)
{
}

void KIV_SetupItem::endElement(INewXmlParser* parser, const char8* name)
{
    // An end tag with another name keeps this item as the handler.
    if (parser && name && std::strcmp(name, this->name()) == 0)
        parser->setHandler(m_owner);
}

void KIV_SetupItem::characterData(INewXmlParser*, const char8*, int32)
{
}

void KIV_SetupItem::comment(INewXmlParser*, const char8*)
{
}

const char8* KIV_SetupItem::findAttribute(const char8** attributes, const char8* name)
{
    if (!attributes || !name)
        return nullptr;
    // Names and values alternate and a null ends the list; the first match wins.
    for (const char8** pair = attributes; pair[0] && pair[1]; pair += 2) {
        if (std::strcmp(pair[0], name) == 0)
            return pair[1];
    }
    return nullptr;
}

int64 KIV_SetupItem::readInteger(const char8** attributes, const char8* name)
{
    // Stays the result if the scan stores nothing.
    int64 value = 0;
    String(findAttribute(attributes, name)).scanInt64(value, 0, true);
    return value;
}

double KIV_SetupItem::readFloat(const char8** attributes, const char8* name)
{
    double value = 0.0;
    String(findAttribute(attributes, name)).scanFloat(value, 0, true);
    return value;
}

void KIV_SetupItem::postChange() const
{
    post(name(), nullptr);
}

void KIV_SetupItem::postChange(int64 value) const
{
    post(name(), &value);
}

void KIV_SetupItem::postChangeNamed(const char8* messageName) const
{
    post(messageName, nullptr);
}

void KIV_SetupItem::post(const char8* messageName, const int64* value) const
{
    FMessenger* messenger = FMessenger::instance();
    // OPtr frees the message if there is no messenger to take it.
    OPtr<FMessage> message = adoptRef(new (std::nothrow) FMessage(messageName));
    if (!messenger || !message)
        return;
    // A null pointer means no value, so a real 0 can still be sent.
    if (value)
        message->setInt("", *value);
    // take() gives up this function's reference to the message as it is posted.
    messenger->postToGroup(m_messageGroup, message.take());
}

void KIV_SetupItem::writeIntegerElement(XmlStreamWriter& writer, const char8* attribute, int64 value) const
{
    writer.openStartTag(name());
    writer.addAttributeInt64(attribute, value);
    writer.closeStartTag(1);
}
