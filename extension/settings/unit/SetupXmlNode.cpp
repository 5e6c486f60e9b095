/*
 * Builds a tree of elements from setting paths and writes it out recursively. addSetting uses up
 * one path segment per level and hands the rest to the child, so the recursion ends at the segment
 * without a slash. Names keep their case in the tree and are lowered only when written.
 */
#include "extension/settings/unit/SetupXmlNode.h"

#include "base/xml/writer/XmlStreamWriter.h"

using namespace Quillmark;

SetupXmlNode::SetupXmlNode(const String& name)
    : m_name(name)
{
}

void SetupXmlNode::setLeaf(const String& value, const String& unit)
{
    m_value = value;
    m_unit = unit;
}

SetupXmlNode* SetupXmlNode::findChild(const String& name)
{
    return m_children.lookup(name).value.get();
}

void SetupXmlNode::appendChild(OPtr<SetupXmlNode> child)
{
    const String name(child->name());
    m_children.add(name, child);
}

void SetupXmlNode::addSetting(const String& path, const String& value, const String& unit)
{
    const int32 slash = path.findNext(0, char8('/'));
    if (slash < 0) {
        // Removing first lets a repeated path end as one leaf with the latest texts. An inner node
        // of the same name goes too, along with its children.
        m_children.remove(path);
        OPtr<SetupXmlNode> leaf = adoptRef(new SetupXmlNode(path));
        leaf->setLeaf(value, unit);
        appendChild(leaf);
        return;
    }
    String segment;
    String rest;
    // "MF_KNOB/TOUCH_SENSE" has its slash at 7, giving the segment "MF_KNOB" and the rest
    // "TOUCH_SENSE".
    path.extract(segment, 0, slash);
    path.extract(rest, uint32(slash + 1));
    SetupXmlNode* child = findChild(segment);
    if (!child) {
        OPtr<SetupXmlNode> made = adoptRef(new SetupXmlNode(segment));
        // The plain pointer outlives made because the child list keeps the node.
        child = made.get();
        appendChild(made);
    }
    child->addSetting(rest, value, unit);
}

void SetupXmlNode::write(XmlStreamWriter& writer) const
{
    // Once a node has children, its own value and unit are no longer written.
    if (m_children.isEmpty()) {
        writeLeaf(writer, m_name, m_value, m_unit);
        return;
    }
    const String name = elementName(m_name);
    writer.startElement(name.narrowText(), 0);
    for (const auto& child : m_children)
        child.value->write(writer);
    writer.endElement(name.narrowText(), false);
}

void SetupXmlNode::writeLeaf(XmlStreamWriter& writer, const String& name, const String& value, const String& unit)
{
    writer.openStartTag(elementName(name).narrowText());
    writer.addAttribute("value", value.narrowText());
    if (!unit.isEmpty())
        writer.addAttribute("unit", String(unit).toLower().narrowText());
    writer.closeStartTag(1);
}

String SetupXmlNode::elementName(const String& name)
{
    String lower(name);
    lower.toLower();
    return lower;
}
