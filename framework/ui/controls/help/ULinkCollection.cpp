/*
 * Reads a list of links from an XML document and keeps those that suit the UI language. Loading
 * first sorts the root's children into entries and the languages element, then picks one language
 * code, and only then turns the entries into link objects. The language is settled during the
 * load, so a later change of it shows only after another load.
 */
#include "ui/controls/help/ULinkCollection.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/objects/text/FLanguage.h"
#include "base/xml/document/Document.h"
#include "ui/controls/help/ULinkCollectionEntry.h"

#include <vector>

namespace Quillmark {

namespace {

// Null for nodes of other kinds, such as text between the tags, so that callers can skip them.
const Element* asLinkElement(const IPtr<Node>& node)
{
    return node && node->isTypeOf("Element", true) ? static_cast<const Element*>(node.get()) : nullptr;
}

// The text of the first child element of that name; empty without one.
String linkChildText(const Element& element, const char8* name)
{
    String text;
    for (const IPtr<Node>& node : element.getChildren()) {
        const Element* child = asLinkElement(node);
        if (child && child->getName() == name) {
            child->getText(text);
            break;
        }
    }
    return text;
}

// The UI language's code when the languages element lists it, else "us".
String chosenLanguageCode(const Element* languages)
{
    String code(FLanguage::languageCode(FLanguage::uiLanguageIndex()));
    // Without a languages element the UI language is not considered at all.
    if (!languages)
        return String("us");
    for (const IPtr<Node>& node : languages->getChildren()) {
        const Element* child = asLinkElement(node);
        if (child && child->getName().compare(code) == 0)
            return code;
    }
    return String("us");
}

} // namespace

ULinkCollection::ULinkCollection()
{
    // The list owns its links, so emptying it in load also lets go of them. Pointers from
    // findEntry do not outlast a reload.
    m_entries.setOwnership(CmContainer::kOwned);
}

bool ULinkCollection::load(IByteStream& stream)
{
    // Emptied before reading, so a load that fails leaves no links, not the old ones.
    m_entries.removeAll();
    OPtr<Document> document = adoptRef(new Document);
    document->load(stream);
    Element* root = document->getRoot();
    if (!root || root->getName() != "LinkCollection")
        return false;
    // Entries are only collected in this pass, because the languages element may stand after them
    // and the code must be known first.
    std::vector<const Element*> entries;
    const Element* languages = nullptr;
    for (const IPtr<Node>& node : root->getChildren()) {
        const Element* child = asLinkElement(node);
        if (child && child->getName() == "entry")
            entries.push_back(child);
        else if (child && child->getName() == "languages")
            languages = child;
    }
    String code = chosenLanguageCode(languages);
    for (const Element* entry : entries)
        addEntries(*entry, code);
    return true;
}

void ULinkCollection::addEntries(const Element& entry, const String& code)
{
    Attribute* id = entry.findAttribute(String("id"));
    if (!id)
        return;
    String idText(id->getValue());
    idText.toMultiByte(kCodePageUtf8);
    for (const IPtr<Node>& node : entry.getChildren()) {
        const Element* child = asLinkElement(node);
        // With code "de", an entry with the children us, de and all gives two links of the same
        // id, from de and all, in document order. findEntry then finds the one that stands first.
        if (!child || (child->getName().compare(code) != 0 && child->getName() != "all"))
            continue;
        m_entries.add(new ULinkCollectionEntry(idText.narrowText(), linkChildText(*child, "title").wideText(),
            linkChildText(*child, "url").wideText(), linkChildText(*child, "category").wideText()));
    }
}

ULinkCollectionEntry* ULinkCollection::findEntry(const char8* id) const
{
    for (CmObject* item : m_entries) {
        auto* entry = static_cast<ULinkCollectionEntry*>(item);
        if (id && entry->getId() == id)
            return entry;
    }
    return nullptr;
}

} // namespace Quillmark
