#include "ui/application/tooltips/TipExReader.h"

#include "base/core/string/String.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/markup/INewXmlParser.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

// The value of an attribute, or null.
const char8* tipAttribute(const char8** attributes, const char8* name)
{
    for (int32 i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) {
        if (std::strcmp(attributes[i], name) == 0)
            return attributes[i + 1];
    }
    return nullptr;
}

// The element of each gathered field, in the order of TipExReader's fields.
constexpr const char8* kFieldNames[] = { "", "title", "brief", "link" };

bool isTipElement(const char8* name, const char8* wanted)
{
    return std::strcmp(name, wanted) == 0;
}

} // namespace

TipExReader::TipExReader(CmContainer& table)
    : m_table(table)
{
}

void TipExReader::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    if (m_dropDepth > 0) {
        ++m_dropDepth;
        return;
    }
    // Elements inside a gathered text add only their text.
    if (m_field != Field::kNone)
        return;
    if (isTipElement(name, "tip"))
        startTip(parser, attributes);
    else if (isTipElement(name, "link"))
        startLink(attributes);
    else if (m_item && isTipElement(name, "title"))
        m_field = Field::kTitle;
    else if (m_item && isTipElement(name, "brief"))
        m_field = Field::kBrief;
    else if (m_item && isTipElement(name, "dynamic")) {
        const char8* style = tipAttribute(attributes, "style");
        if (style && std::strstr(style, "keyCode"))
            m_item->setFlags(UTipExItem::kKeyText, true);
    }
    m_text.clear();
}

void TipExReader::startTip(INewXmlParser* parser, const char8** attributes)
{
    if (m_item) {
        parser->stop();
        return;
    }
    const char8* id = tipAttribute(attributes, "ID");
    if (!id) {
        m_dropDepth = 1;
        return;
    }
    m_item = adoptRef(new UTipExItem(id));
}

void TipExReader::startLink(const char8** attributes)
{
    if (m_item) {
        m_field = Field::kLink;
        return;
    }
    const char8* id = tipAttribute(attributes, "ID");
    if (!id)
        return;
    m_item = adoptRef(new UTipExItem(id));
    m_item->setFlags(UTipExItem::kLinkOnly, true);
    m_field = Field::kLink;
}

void TipExReader::endElement(INewXmlParser*, const char8* name)
{
    if (m_dropDepth > 0) {
        --m_dropDepth;
        return;
    }
    if (m_field != Field::kNone) {
        if (isTipElement(name, kFieldNames[int32(m_field)]))
            endField(std::exchange(m_field, Field::kNone));
        return;
    }
    if (m_item && !m_item->hasFlags(UTipExItem::kLinkOnly) && isTipElement(name, "tip"))
        addItem();
}

void TipExReader::endField(Field field)
{
    if (!m_item)
        return;
    String text;
    text.assignUtf8(m_text.c_str());
    text.trim();
    switch (field) {
    case Field::kTitle:
        m_item->setTitle(text);
        break;
    case Field::kBrief:
        m_item->setBrief(text);
        break;
    case Field::kLink:
        if (!text.isEmpty())
            m_item->setLink(text);
        if (!m_item->hasFlags(UTipExItem::kLinkOnly))
            break;
        if (text.isEmpty())
            m_item = nullptr;
        else
            addItem();
        break;
    case Field::kNone:
        break;
    }
}

void TipExReader::addItem()
{
    m_table.add(m_item.take());
}

void TipExReader::characterData(INewXmlParser*, const char8* text, int32 length)
{
    if (m_field == Field::kNone || length <= 0 || m_text.size() >= kMaxTextBytes)
        return;
    m_text.append(text, std::min(size_t(length), kMaxTextBytes - m_text.size()));
}

} // namespace Quillmark
