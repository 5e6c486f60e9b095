#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/core/templates/TDictionary.h"

namespace Quillmark {
class XmlStreamWriter;
}

// One element of a hardware-setup document whose settings are merged: a leaf holds a
// setting's value and unit texts, an inner node its children in the order they were
// added, so that settings sharing leading path segments share their enclosing elements.
class SetupXmlNode : public Quillmark::FObject {
public:
    explicit SetupXmlNode(const Quillmark::String& name);

    // Adds the setting of path (segments separated by "/") below this node: an inner
    // segment reuses the child of its name or appends a new one; the last segment replaces
    // a child of its name, the new leaf going last.
    void addSetting(const Quillmark::String& path, const Quillmark::String& value, const Quillmark::String& unit);
    // The child of the name (compared with case), or null.
    SetupXmlNode* findChild(const Quillmark::String& name);
    // Appends a child; the node keeps it.
    void appendChild(Quillmark::OPtr<SetupXmlNode> child);

    // A node without children is written as an empty element with the value (and unit)
    // attributes, one with children as an element holding them; names in lower case.
    void write(Quillmark::XmlStreamWriter& writer) const;
    // An empty element named name in lower case, its "value", and "unit" unless unit is
    // empty.
    static void writeLeaf(Quillmark::XmlStreamWriter& writer, const Quillmark::String& name,
        const Quillmark::String& value, const Quillmark::String& unit);
    // name in lower case, as element names are written.
    static Quillmark::String elementName(const Quillmark::String& name);

    const Quillmark::String& name() const { return m_name; }
    const Quillmark::TDictionary<Quillmark::String, Quillmark::OPtr<SetupXmlNode>>& children() const
    {
        return m_children;
    }
    void setLeaf(const Quillmark::String& value, const Quillmark::String& unit);

private:
    Quillmark::String m_name;
    Quillmark::String m_value;
    Quillmark::String m_unit;
    Quillmark::TDictionary<Quillmark::String, Quillmark::OPtr<SetupXmlNode>> m_children;
};
