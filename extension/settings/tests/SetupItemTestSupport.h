#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/XmlHandler.h"
#include "base/objects/tests/MemoryStreamContent.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/xml/writer/XmlStreamWriter.h"
#include "extension/settings/console/KIV_SetupItem.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// A section as the setup model reads and writes one: it hands the parser to the item whose
// element starts, after the item applied the element's attributes, and writes its items'
// elements inside its own element. Items are borrowed.
class TestSection : public Quillmark::XmlHandler {
public:
    void add(KIV_SetupItem* item) { m_items.push_back(item); }

    void startElement(Quillmark::INewXmlParser* parser, const Quillmark::char8* name,
        const Quillmark::char8** attributes) override
    {
        for (KIV_SetupItem* item : m_items) {
            if (std::strcmp(item->name(), name) != 0)
                continue;
            item->readXmlAttributes(attributes);
            parser->setHandler(item);
            return;
        }
    }

    // Parses a document with this section as the first handler.
    bool read(const std::string& document)
    {
        Quillmark::OPtr<Quillmark::FXmlParser2> parser = Quillmark::adoptRef(new Quillmark::FXmlParser2(this));
        return parser->parse(Quillmark::streamOf(document));
    }

    // The items' elements inside "Section", as the setup model writes them.
    std::string write()
    {
        Quillmark::OPtr<Quillmark::FMemoryStream> stream = Quillmark::adoptRef(new Quillmark::FMemoryStream);
        {
            Quillmark::XmlStreamWriter writer(stream);
            writer.writeHeader(true);
            writer.startElement("Section", 0);
            for (KIV_SetupItem* item : m_items)
                item->writeXml(writer);
            writer.endElement("Section", true);
        }
        return Quillmark::contentOf(*stream);
    }

private:
    std::vector<KIV_SetupItem*> m_items;
};

// A receiver that logs the messages it gets: their names and the value they carry.
class MessageLog : public Quillmark::CmObject {
public:
    struct Entry {
        std::string name;
        std::optional<Quillmark::int64> value;
    };

    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override
    {
        Entry entry { message.getName(), std::nullopt };
        if (message.hasAttribute(""))
            entry.value = message.getInt("");
        entries.push_back(entry);
        return 1;
    }

    // Joins the item's group for the lifetime of the log's use in a test.
    void watch(KIV_SetupItem& item) { Quillmark::FMessenger::instance()->addToGroup(item.messageGroup(), this); }
    void unwatch(KIV_SetupItem& item)
    {
        Quillmark::FMessenger::instance()->removeFromGroup(item.messageGroup(), this);
    }

    // Runs the messenger's dispatch round and answers what arrived in it.
    std::vector<Entry> deliver()
    {
        entries.clear();
        Quillmark::FMessenger::instance()->dispatchMessages();
        return entries;
    }

    std::vector<Entry> entries;
};
