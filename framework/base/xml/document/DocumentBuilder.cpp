/*
 * Turns the callbacks of one FXmlParser2 run into a tree of Element nodes. build starts the parse;
 * startElement moves m_current down to the new element and endElement moves it back to the parent,
 * while text and comments are appended at m_current. The root's end tag sets m_done, after which
 * further events are ignored.
 */
#include "base/xml/document/DocumentBuilder.h"

#include "base/xml/document/Comment.h"
#include "base/xml/document/ElementData.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/markup/INewXmlParser.h"

#include <cstring>

namespace Quillmark {

namespace {

String utf16Of(const char8* utf8)
{
    String text;
    text.assignUtf8(utf8);
    return text;
}

} // namespace

DocumentBuilder::DocumentBuilder() = default;

tresult DocumentBuilder::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

OPtr<Element> DocumentBuilder::build(IByteStream& stream)
{
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(this));
    bool parsed = parser->parse(&stream);
    // The parser holds this builder; the link is cut so that both can go.
    parser->setHandler(nullptr);
    // m_done is set only by the root's end tag, so a parse that reports success without one still
    // gives null.
    if (!parsed || !m_done)
        return {};
    return std::move(m_root);
}

void DocumentBuilder::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    if (m_done)
        return;
    // The root counts as level 1: an element at level 1000 is accepted, one at 1001 stops the
    // parse before it is added.
    if (++m_depth > kMaxDepth) {
        parser->stop();
        return;
    }
    OPtr<Element> element = adoptRef(new Element(utf16Of(name), m_current));
    for (const char8** pair = attributes; pair && pair[0] && pair[1]; pair += 2)
        element->addAttribute(adoptRef(new Attribute(utf16Of(pair[0]), utf16Of(pair[1]))));
    if (!m_root)
        m_root = element;
    else
        m_current->appendChild(element);
    // m_current holds no reference; the tree under m_root keeps the element alive once the local
    // pointer goes.
    m_current = element;
}

void DocumentBuilder::endElement(INewXmlParser*, const char8*)
{
    if (m_done || !m_current)
        return;
    --m_depth;
    if (m_current == m_root.get())
        m_done = true;
    else
        m_current = m_current->getParent();
}

void DocumentBuilder::characterData(INewXmlParser*, const char8* text, int32 length)
{
    if (m_done || !m_current || length <= 0)
        return;
    // Only the last child is looked at: runs "a" and "b" in a row become "ab", while an element or
    // comment between them keeps them apart.
    const Element::Children& children = m_current->getChildren();
    if (!children.empty()) {
        if (auto* last = dynamic_cast<ElementData*>(children.back().get())) {
            last->appendData(text, uint32(length));
            return;
        }
    }
    m_current->appendChild(adoptRef<Node>(new ElementData(text, uint32(length))));
}

void DocumentBuilder::comment(INewXmlParser*, const char8* text)
{
    if (m_done || !m_current)
        return;
    m_current->appendChild(adoptRef<Node>(new Comment(utf16Of(text))));
}

} // namespace Quillmark
