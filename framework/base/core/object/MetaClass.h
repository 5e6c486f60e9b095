#pragma once

#include "base/core/object/FObject.h"

namespace Quillmark {

// The record of a class in the class registry (ClassFactory): its name, the name its
// objects are written under, its class id, how to create one, and its base class's record.
// Records are static objects that live as long as the module; the registry only points to
// them.
class MetaClass {
public:
    // Answers a new object (reference count 1), or null.
    using CreateFunction = FUnknown* (*)();

    // A null name makes a class known only by id, a null classId one known only by name.
    // A record with a createFunction or a baseClass is entered into the registry.
    // classVersion is written before the objects of the class in object streams and
    // handed to their reading.
    MetaClass(const char8* name, CreateFunction createFunction, const FUID* classId = nullptr,
        const MetaClass* baseClass = nullptr, uint16 classFlags = 0, uint16 classVersion = 0);
    // Registers alias as a second name of aliased, which from now on writes its objects
    // under the alias; both names create the class.
    MetaClass(MetaClass& aliased, const char8* alias);

    MetaClass(const MetaClass&) = delete;
    MetaClass& operator=(const MetaClass&) = delete;

    const char8* name() const { return m_name; }
    const char8* persistentName() const { return m_persistentName; }
    const FUID& classId() const { return m_classId; }
    CreateFunction createFunction() const { return m_createFunction; }
    const MetaClass* baseClass() const { return m_baseClass; }
    // Kept for the class's users; the registry does not interpret it.
    uint16 classFlags() const { return m_classFlags; }
    uint16 classVersion() const { return m_classVersion; }

    // True when name is this record's name or that of a record reached through baseClass.
    bool isKindOf(const char8* name) const;

private:
    void enter();

    const char8* m_name;
    const char8* m_persistentName;
    FUID m_classId;
    CreateFunction m_createFunction;
    const MetaClass* m_baseClass;
    uint16 m_classFlags;
    uint16 m_classVersion;
};

} // namespace Quillmark

// In the body of a class that can be created by name, in place of QM_CLASS: gives the class
// its name, its type test and its static record `metaClassRecord`, which QM_REGISTER_CLASS
// defines.
#define QM_META_CLASS(Name, Base) \
    QM_CLASS(Name, Base)          \
    static Quillmark::MetaClass metaClassRecord;

// In the class's source file, inside its namespace: defines the record of a class declared
// with QM_META_CLASS and registers the class under its name, created with its default
// constructor. baseRecord is the base class's record, or nullptr.
#define QM_REGISTER_CLASS(Name, baseRecord)                                                      \
    Quillmark::MetaClass Name::metaClassRecord                                                   \
    {                                                                                            \
#Name,                                                                                   \
            []() -> Quillmark::FUnknown* { return static_cast<Quillmark::FObject*>(new Name); }, \
                nullptr, baseRecord                                                              \
    }
