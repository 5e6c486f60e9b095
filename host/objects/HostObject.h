#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "base/modules/host/IHostAttributes.h"
#include "base/modules/host/IHostObjectTree.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hostsim {

class HostRecord;

// An object of the host's tree: named children (host objects or the modules' objects that
// the host keeps) and named attributes kept as text. The same object serves as the container
// of a module's stored integers. Writes into it land in the host's record.
class HostObject : public Quillmark::FObject,
                   public Quillmark::IHostObjectTree,
                   public Quillmark::IHostAttributes {
    QM_CLASS(HostObject, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Separates the names of a path from the root.
    static constexpr char kPathSeparator = '/';
    // The message a host object's dependents get when the host changed an attribute.
    static constexpr Quillmark::int32 kChanged = 1;

    explicit HostObject(std::string name);

    // The host object that object is, or null for anything else (a module's object).
    static HostObject* cast(Quillmark::FUnknown* object);

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    const std::string& name() const { return m_name; }
    // The names from the root's child down to this object, joined by kPathSeparator.
    const std::string& path() const { return m_path; }

    // Keeps child (one reference) under name, after the children already there. A host
    // object child takes this object's record and its place in the paths.
    void addChild(const std::string& name, Quillmark::FUnknown* child);
    // Lets the first child that is object go; false when there is none.
    bool removeChild(Quillmark::FUnknown* object);
    // The first child of that name when it is a host object; else a new host object kept
    // under name.
    HostObject& childObject(const std::string& name);
    // The first child of that name, or null; no reference added.
    Quillmark::FUnknown* child(const std::string& name) const;
    int countChildren() const { return static_cast<int>(m_children.size()); }
    // The child at index in the order added, or null; no reference added.
    Quillmark::FUnknown* childAt(int index) const;
    // The host object at path below this one (names joined by kPathSeparator), or null.
    HostObject* findObject(const std::string& path);

    // Writes the attribute and records the write.
    void setAttributeText(const std::string& name, const std::string& text);
    // False when there is no attribute of that name.
    bool getAttributeText(const std::string& name, std::string& text) const;
    // False when there is no attribute of that name or it holds no whole number.
    bool getIntAttribute(const std::string& name, Quillmark::int32& value) const;

    // The object's attributes and, one level further in, its children, each on a line
    // indented by two blanks per level.
    void dump(std::string& out, int depth) const;

    // Where writes are recorded; the tree's root is given it, children take it on.
    void setRecord(HostRecord* record) { m_record = record; }
    // Null while the object is not in the tree.
    HostRecord* record() const { return m_record; }

    // IHostObjectTree
    Quillmark::tresult reserved1() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved2() override { return Quillmark::kNotImplemented; }
    Quillmark::tresult reserved3() override { return Quillmark::kNotImplemented; }
    Quillmark::FUnknown* findChild(const Quillmark::char8* name, Quillmark::int32 flags) override;

    // IHostAttributes: numbers and texts; kInvalidArgument for a null name or another kind.
    Quillmark::tresult setAttribute(const Quillmark::char8* name, const Quillmark::VariantValue& value) override;
    // A whole number as an integer, a text set as UTF-16 as UTF-16, any other text as 8-bit
    // text (UTF-8).
    Quillmark::tresult getAttribute(const Quillmark::char8* name, Quillmark::VariantValue& value) override;

private:
    struct Child {
        std::string name;
        Quillmark::IPtr<Quillmark::FUnknown> object;
    };

    // Places this object (and its host object children) below parent.
    void attach(const HostObject& parent);

    std::string m_name;
    std::string m_path;
    HostRecord* m_record = nullptr;
    std::vector<Child> m_children;
    std::map<std::string, std::string> m_attributes;
    // The attributes that were set as UTF-16 texts.
    std::set<std::string> m_wideAttributes;
};

} // namespace hostsim
