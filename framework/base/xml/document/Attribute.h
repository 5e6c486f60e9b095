#pragma once

#include "base/xml/document/Node.h"

namespace Quillmark {

// A name and value pair of an element; the name is the node's name.
class Attribute : public Node {
    QM_CLASS(Attribute, Node)
public:
    Attribute(const String& name, const String& value)
        : Node(name)
        , m_value(value)
    {
    }

    const String& getValue() const { return m_value; }
    void setValue(const String& value) { m_value = value; }

    // name="value", both as UTF-8 with the ampersand, angle brackets and double quote
    // escaped.
    bool write(IByteStream& stream) const override;

private:
    String m_value;
};

} // namespace Quillmark
