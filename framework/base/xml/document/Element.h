#pragma once

#include "base/core/object/IPtr.h"
#include "base/xml/document/Attribute.h"

#include <list>
#include <vector>

namespace Quillmark {

// An element of the in-memory XML tree: its name (the node's name), its attributes in
// document order and its children (elements, comments and runs of character data) in
// document order. It shares its children and attributes; its parent is not counted.
class Element : public Node {
    QM_CLASS(Element, Node)
public:
    using Children = std::list<IPtr<Node>>;
    using Attributes = std::vector<IPtr<Attribute>>;

    Element(const String& name, Element* parent);
    // A deep copy without a parent: attributes and the element, comment and character-data
    // children are copied; children of other kinds are left out.
    Element(const Element& other);
    Element& operator=(const Element&) = delete;

    Element* getParent() const { return m_parent; }
    const Children& getChildren() const { return m_children; }
    const Attributes& getAttributes() const { return m_attributes; }

    // The first attribute of that name (exact comparison), or null.
    Attribute* findAttribute(const String& name) const;
    // Appends the runs of character data that hold more than white space, trimmed at both
    // ends, to text as UTF-16; true when the result is not empty.
    bool getText(String& text) const;

    // An element appended becomes this element's child and has it as parent.
    bool appendChild(Node* child);
    // False when node is not a child.
    bool removeChild(Node* child);
    bool removeChildAt(int32 index);
    bool addAttribute(Attribute* attribute);
    bool removeAttribute(Attribute* attribute);

    // Lays the children out one per line, indented by level + 1 tabs, and the children's
    // elements the same way one level deeper: white-space runs are replaced by a line
    // break and tabs before each element and comment, and before the end tag when a
    // white-space run was the last text seen. Runs of text stay.
    bool indent(int32 level);

    // "<name attributes/>" or "<name attributes>children</name>".
    bool write(IByteStream& stream) const override;

private:
    Element* m_parent;
    Children m_children;
    Attributes m_attributes;
};

} // namespace Quillmark
