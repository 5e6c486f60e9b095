/*
 * Keeps one section's settings in a dictionary and uses it to read and write the section's XML
 * element, to answer lookups by key and to give the host a list of the keys. Settings come in
 * through addItem and shareItems, and the other methods work on what these two left there. A
 * setting's owner decides whether this section writes it and lets it take over the parser.
 */
#include "extension/settings/Model_Setup.h"

#include "base/modules/host/IHostListItems.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/objects/markup/INewXmlParser.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/KIV_Setup.h"

#include <vector>

using namespace Quillmark;

Model_Setup::Model_Setup(KIV_Setup& setup, Model_Setup* common, const char8* name)
    : m_setup(&setup)
    , m_common(common)
    , m_name(name)
{
}

void Model_Setup::addItem(OPtr<KIV_SetupItem> item)
{
    if (item && !m_items.contains(item->name()))
        m_items.add(item->name(), IPtr<KIV_SetupItem>(item.get()));
}

void Model_Setup::shareItems(std::initializer_list<const char8*> keys)
{
    // "Common" has to hold its settings before a unit section shares them: a key it lacks at this
    // moment is skipped without an error.
    for (const char8* key : keys) {
        KIV_SetupItem* shared = m_common ? m_common->findItem(key) : nullptr;
        if (shared && !m_items.contains(key))
            m_items.add(key, IPtr<KIV_SetupItem>(shared));
    }
}

KIV_SetupItem* Model_Setup::findItem(const char8* key) const
{
    // Comparing a std::string with a null pointer is undefined, so a null key ends here.
    if (!key)
        return nullptr;
    for (const Items::Association& entry : m_items) {
        if (entry.key == key)
            return entry.value.get();
    }
    return nullptr;
}

void Model_Setup::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    KIV_SetupItem* item = findItem(name);
    if (!item || !parser)
        return;
    item->readXmlAttributes(attributes);
    // A shared setting would hand the parser back to "Common" at its end tag, and the rest
    // of this section would go unread: this section keeps the parser for it.
    if (item->owner() == static_cast<INewXmlHandler*>(this))
        parser->setHandler(item);
}

void Model_Setup::endElement(INewXmlParser* parser, const char8* name)
{
    // End tags of skipped elements arrive here too; the name check keeps them from ending the
    // section early.
    if (parser && name && m_name == name)
        parser->setHandler(m_setup);
}

void Model_Setup::writeItem(const char8* key, XmlStreamWriter& writer)
{
    if (KIV_SetupItem* item = findItem(key))
        item->writeXml(writer);
}

tresult Model_Setup::listItemNames(IHostServiceDirectory* directory, IPtr<IHostListValue>* out)
{
    if (!out || !directory)
        return kInvalidArgument;
    OPtr<IHostListValue> list = lookupHostService<IHostListValue>(directory);
    OPtr<IHostListItems> listItems = adoptRef(queryInterfaceOf<IHostListItems>(list.get()));
    if (!listItems)
        return kInvalidArgument;
    // All strings are stored and widened before their pointers are collected, because a growing
    // vector moves its elements. The keys also have to outlive the setItems call.
    std::vector<String> keys;
    for (const Items::Association& entry : m_items) {
        keys.emplace_back(entry.key.c_str());
        keys.back().toWideString();
    }
    std::vector<const char16*> texts;
    for (const String& key : keys)
        texts.push_back(key.wideText());
    // The null pointer marks the end of the array, as no count is passed.
    texts.push_back(nullptr);
    listItems->setItems(texts.data());
    *out = list.get();
    return kResultOk;
}

tresult Model_Setup::getSetupItem(const char8* key, IPtr<kiv_setup::IKIV_SetupItem>& out)
{
    KIV_SetupItem* item = findItem(key);
    if (!item)
        return kResultFalse;
    item->getItemInterface(out);
    return kResultOk;
}

void Model_Setup::write(XmlStreamWriter& writer)
{
    writer.startElement(name(), 0);
    for (const Items::Association& entry : m_items) {
        // A shared setting stands once, inside "Common", its owner.
        if (entry.value->owner() != static_cast<INewXmlHandler*>(this))
            continue;
        entry.value->writeXml(writer);
    }
    writer.endElement(name(), true);
}
