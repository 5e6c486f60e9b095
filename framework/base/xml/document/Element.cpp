/*
 * Keeps the elements of the tree and copies, edits, lays out and writes them. A child list mixes
 * elements, comments and text runs, so the methods tell the kinds apart with dynamic_cast.
 * appendChild, removeChild and the copy constructor keep a child element's parent link in step
 * with the list. indent edits that list by erasing and inserting text runs, and write then emits
 * the children recursively as they stand.
 */
#include "base/xml/document/Element.h"

#include "base/core/templates/Buffer.h"
#include "base/core/object/OPtr.h"
#include "base/xml/document/Comment.h"
#include "base/xml/document/ElementData.h"
#include "platform/locale/TextCodec.h"

#include <algorithm>

namespace Quillmark {

namespace {

// A run of a line break and tabs tabs.
OPtr<Node> lineBreak(int32 tabs)
{
    String text("\n");
    if (tabs > 0)
        text.append('\t', tabs);
    return adoptRef<Node>(new ElementData(text.narrowText(), uint32(text.length())));
}

} // namespace

Element::Element(const String& name, Element* parent)
    : Node(name)
    , m_parent(parent)
{
}

// Copies child elements by calling itself, one level of recursion per level of nesting. The copy
// shares no node with other, so either tree can be changed alone.
Element::Element(const Element& other)
    : Node(other.m_name)
    , m_parent(nullptr)
{
    for (const IPtr<Attribute>& attribute : other.m_attributes)
        m_attributes.push_back(adoptRef(new Attribute(attribute->getName(), attribute->getValue())));
    for (const IPtr<Node>& child : other.m_children) {
        if (auto* element = dynamic_cast<const Element*>(child.get())) {
            OPtr<Element> copy = adoptRef(new Element(*element));
            // The nested copy starts without a parent, so the link to this element is set here.
            copy->m_parent = this;
            m_children.push_back(copy.get());
        } else if (auto* comment = dynamic_cast<const Comment*>(child.get())) {
            m_children.push_back(adoptRef<Node>(new Comment(comment->getText())));
        } else if (auto* data = dynamic_cast<const ElementData*>(child.get())) {
            m_children.push_back(adoptRef<Node>(new ElementData(data->getData(), data->getLength())));
        }
    }
}

Attribute* Element::findAttribute(const String& name) const
{
    for (const IPtr<Attribute>& attribute : m_attributes) {
        if (attribute->getName().compare(name) == 0)
            return attribute.get();
    }
    return nullptr;
}

bool Element::getText(String& text) const
{
    // The raw bytes of the runs are joined before conversion, so a UTF-8 sequence split between
    // two runs is still decoded whole. A blank run, then "ab", a comment and "cd " give "abcd".
    Buffer bytes;
    for (const IPtr<Node>& child : m_children) {
        auto* data = dynamic_cast<const ElementData*>(child.get());
        if (data && !data->isWhitespace() && !bytes.put(data->getData(), data->getLength()))
            return false;
    }
    text.assign(reinterpret_cast<const char8*>(bytes.getData()), int32(bytes.getFillSize()), false);
    text.toWideString(platform::kCodePageUtf8);
    text.trim();
    return !text.isEmpty();
}

bool Element::appendChild(Node* child)
{
    if (!child)
        return false;
    m_children.push_back(child);
    if (auto* element = dynamic_cast<Element*>(child))
        element->m_parent = this;
    return true;
}

bool Element::removeChild(Node* child)
{
    auto position = std::find(m_children.begin(), m_children.end(), child);
    if (position == m_children.end())
        return false;
    // The link is cut before the erase, which may release the last reference to child.
    if (auto* element = dynamic_cast<Element*>(child))
        element->m_parent = nullptr;
    m_children.erase(position);
    return true;
}

bool Element::removeChildAt(int32 index)
{
    if (index < 0 || size_t(index) >= m_children.size())
        return false;
    return removeChild(std::next(m_children.begin(), index)->get());
}

bool Element::addAttribute(Attribute* attribute)
{
    if (!attribute)
        return false;
    // Names are not compared: a second attribute of the same name is kept and written too, but
    // findAttribute returns the first.
    m_attributes.push_back(attribute);
    return true;
}

bool Element::removeAttribute(Attribute* attribute)
{
    auto position = std::find(m_attributes.begin(), m_attributes.end(), attribute);
    if (position == m_attributes.end())
        return false;
    m_attributes.erase(position);
    return true;
}

bool Element::indent(int32 level)
{
    bool hadChildren = !m_children.empty();
    bool lastTextWasBlank = false;
    // Inserting into a std::list leaves position valid and on the same child, so the line breaks
    // put in before it are not visited again. At level 0, the children blank, a, blank, b, blank
    // become "\n\t", a, "\n\t", b, "\n".
    for (auto position = m_children.begin(); position != m_children.end();) {
        Node* child = position->get();
        if (auto* data = dynamic_cast<ElementData*>(child)) {
            // Read before the erase, which may free the node. The flag keeps its value across the
            // elements and comments that follow, until the next text run.
            lastTextWasBlank = data->isWhitespace();
            position = lastTextWasBlank ? m_children.erase(position) : std::next(position);
            continue;
        }
        if (dynamic_cast<Comment*>(child)) {
            m_children.insert(position, lineBreak(level + 1));
        } else if (auto* element = dynamic_cast<Element*>(child)) {
            m_children.insert(position, lineBreak(level + 1));
            // The child element lays out its own list; its end tag then lines up with the tabs
            // inserted before its start tag.
            element->indent(level + 1);
        }
        ++position;
    }
    // The closing break has level tabs, one fewer than the children, which puts the end tag under
    // the start tag.
    if (hadChildren && lastTextWasBlank)
        m_children.push_back(lineBreak(level));
    return true;
}

bool Element::write(IByteStream& stream) const
{
    if (!writeBytes(stream, "<") || !writeUtf8(m_name, stream))
        return false;
    for (const IPtr<Attribute>& attribute : m_attributes) {
        if (!writeBytes(stream, " ") || !attribute->write(stream))
            return false;
    }
    // Any child, even an empty text run, leads to the long form with a separate end tag.
    if (m_children.empty())
        return writeBytes(stream, "/>");
    if (!writeBytes(stream, ">"))
        return false;
    // A child that fails ends the write at once; what was written up to then stays in the stream,
    // without an end tag.
    for (const IPtr<Node>& child : m_children) {
        if (!child->write(stream))
            return false;
    }
    return writeBytes(stream, "</") && writeUtf8(m_name, stream) && writeBytes(stream, ">");
}

} // namespace Quillmark
