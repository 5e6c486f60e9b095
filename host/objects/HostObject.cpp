/*
 * Keeps a tree of named children and text attributes, and turns variant values into text and back
 * for callers that come through the interfaces. Attribute writes pass through setAttributeText,
 * which reports them to the record under the object's path. An object gets its record and path
 * when addChild attaches it, so a subtree built beforehand receives them for its host objects at
 * that moment.
 */
#include "host/objects/HostObject.h"

#include "host/objects/HostNumberText.h"
#include "host/objects/HostObjectCast.h"
#include "host/objects/HostRecord.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/VariantValue.h"
#include "base/core/string/String.h"

#include <limits>

using namespace Quillmark;

namespace hostsim {

HostObject::HostObject(std::string name)
    : m_name(std::move(name))
    , m_path(m_name)
{
}

HostObject* HostObject::cast(FUnknown* object)
{
    return hostObjectCast<HostObject>(object, "HostObject");
}

tresult HostObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostObjectTree>(iid, this, obj) || answerInterface<IHostAttributes>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void HostObject::addChild(const std::string& name, FUnknown* child)
{
    if (!child)
        return;
    m_children.push_back({ name, IPtr<FUnknown>(child) });
    if (HostObject* object = cast(child))
        object->attach(*this);
}

void HostObject::attach(const HostObject& parent)
{
    m_record = parent.m_record;
    // "b" attached below "a" gets the path "a/b", and below a parent with an empty path just "b".
    // The record and path are set before the loop because the children take theirs from this
    // object.
    m_path = parent.m_path.empty() ? m_name : parent.m_path + kPathSeparator + m_name;
    for (Child& child : m_children) {
        if (HostObject* object = cast(child.object.get()))
            object->attach(*this);
    }
}

bool HostObject::removeChild(FUnknown* object)
{
    for (auto entry = m_children.begin(); entry != m_children.end(); ++entry) {
        // Pointers are compared, so object has to be the same FUnknown base that was given to
        // addChild.
        if (entry->object.get() == object) {
            m_children.erase(entry);
            return true;
        }
    }
    return false;
}

HostObject& HostObject::childObject(const std::string& name)
{
    if (HostObject* object = cast(child(name)))
        return *object;
    OPtr<HostObject> made = adoptRef(new HostObject(name));
    // The cast settles which FUnknown base is kept, the one that removeChild later has to be
    // given. The child entry holds its own reference, so the result stays valid after made lets
    // go.
    addChild(name, static_cast<IHostObjectTree*>(made.get()));
    return *made;
}

FUnknown* HostObject::child(const std::string& name) const
{
    for (const Child& entry : m_children) {
        if (entry.name == name)
            return entry.object.get();
    }
    return nullptr;
}

FUnknown* HostObject::childAt(int index) const
{
    if (index < 0 || index >= countChildren())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].object.get();
}

// Walks down one name at a time: for "a/b" it looks up "a" from 0 to 1, then "b" from 2 to 3, and
// stops as start becomes 4. A missing name or a module's object on the way ends the walk with
// null. An empty path looks for a child with an empty name, not for this object.
HostObject* HostObject::findObject(const std::string& path)
{
    HostObject* object = this;
    std::size_t start = 0;
    while (object && start <= path.size()) {
        std::size_t end = path.find(kPathSeparator, start);
        if (end == std::string::npos)
            end = path.size();
        object = cast(object->child(path.substr(start, end - start)));
        start = end + 1;
    }
    return object;
}

void HostObject::setAttributeText(const std::string& name, const std::string& text)
{
    m_attributes[name] = text;
    // An attribute "gain" of the object "mix/one" set to 5 is recorded as "set mix/one/gain = 5".
    // Without a record the write still takes effect.
    if (m_record)
        m_record->add("set " + (m_path.empty() ? name : m_path + kPathSeparator + name) + " = " + text);
}

bool HostObject::getAttributeText(const std::string& name, std::string& text) const
{
    auto found = m_attributes.find(name);
    if (found == m_attributes.end())
        return false;
    text = found->second;
    return true;
}

bool HostObject::getIntAttribute(const std::string& name, int32& value) const
{
    std::string text;
    if (!getAttributeText(name, text))
        return false;
    int64 number = 0;
    // "2147483648" fits the 64-bit number but not int32, so it is refused like "12a", and value
    // stays as it was.
    if (!readsWhole(text, number) || number < std::numeric_limits<int32>::min()
        || number > std::numeric_limits<int32>::max())
        return false;
    value = static_cast<int32>(number);
    return true;
}

void HostObject::dump(std::string& out, int depth) const
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // The map yields the attributes sorted by name, while the children follow in the order they
    // were added.
    for (const auto& [name, text] : m_attributes)
        out += indent + HostRecord::printable(name) + " = " + HostRecord::printable(text) + "\n";
    for (const Child& entry : m_children) {
        // An empty name still makes a line that is not empty: dump's block ends at one.
        out += indent + (entry.name.empty() ? std::string("\"\"") : HostRecord::printable(entry.name)) + "\n";
        if (HostObject* object = cast(entry.object.get()))
            object->dump(out, depth + 1);
    }
}

FUnknown* HostObject::findChild(const char8* name, int32)
{
    return name ? child(name) : nullptr;
}

tresult HostObject::setAttribute(const char8* name, const VariantValue& value)
{
    String text;
    // A value that has no text form is refused before anything is stored or recorded.
    if (!name || !text.assignVariant(value))
        return kInvalidArgument;
    text.toMultiByte(kCodePageUtf8);
    setAttributeText(name, text.narrowText());
    // The owner flag is masked out, so a UTF-16 text is recognized whether or not the variant owns
    // it. Any other kind erases the mark, or a number written over a wide text would be read back
    // as text.
    if ((value.type & ~VariantValue::kOwner) == VariantValue::kString16)
        m_wideAttributes.insert(name);
    else
        m_wideAttributes.erase(name);
    return kResultOk;
}

tresult HostObject::getAttribute(const char8* name, VariantValue& value)
{
    std::string text;
    if (!name || !getAttributeText(name, text))
        return kResultFalse;
    int32 number = 0;
    VariantValue found;
    // Declared outside the branch because found only points into its buffer, which has to live
    // until the copy below.
    String wide;
    // The mark is tested before the number: "12" set as UTF-16 comes back as text, but "12" set as
    // 8-bit text comes back as the integer 12.
    if (m_wideAttributes.count(name) > 0) {
        wide.assignUtf8(text.c_str());
        wide.toWideString();
        found.type = VariantValue::kString16;
        found.string16 = wide.wideText();
    } else if (getIntAttribute(name, number)) {
        found.type = VariantValue::kInteger;
        found.intValue = number;
    } else {
        found.type = VariantValue::kString8;
        found.string8 = text.c_str();
    }
    // The copy owns its text.
    value = found;
    return kResultOk;
}

} // namespace hostsim
