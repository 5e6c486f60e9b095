#pragma once

#include "base/core/object/FObject.h"

#include <memory>

namespace Quillmark {

class IStringResult;
class MetaClass;
class MetaClasses;

// The module's class registry: creates objects by class name (the names stored in files and
// streams) and by class id. Each creatable class has one static MetaClass record, entered
// here when the module starts. When two records share a name or an id, the first one
// registered wins.
//
// The registry has no lock: classes register while the module starts, and lookups follow on
// the main thread.
class ClassFactory : public FObject {
    QM_CLASS(ClassFactory, FObject)
public:
    // The module's registry. Made on first use when create is true, unless the module's
    // singletons are terminated; it is then released at module exit. Null otherwise.
    static ClassFactory* instance(bool create = true);

    // Enters or takes out a record: by name when it has one, by id when its id is valid.
    void addClass(MetaClass* record);
    void removeClass(MetaClass* record);

    MetaClass* findClass(const char8* name) const;
    MetaClass* findClass(const FUID& classId) const;

    // A new object (reference count 1) of the class registered under name or, when no class
    // has that name, under the class id that name spells in 32 hexadecimal digits. Null when
    // there is no such class or it cannot be created.
    [[nodiscard]] FUnknown* createObject(const char8* name) const;
    [[nodiscard]] FUnknown* createObject(const FUID& classId) const;

    // Writes into out the name under which object is stored and answers true; false when it
    // has none. A framework object of this module is stored under its class name (with
    // checkRegistered: the persistent name of the class registered under that name); any
    // other object that offers IObjectPersistence under its class id in 32 digits (with
    // checkRegistered: only when a class has that id).
    bool getPersistentClassName(FUnknown* object, IStringResult& out,
        bool checkRegistered) const;

private:
    ClassFactory();
    ~ClassFactory() override;

    bool writeFrameworkName(FUnknown* object, IStringResult& out, bool checkRegistered) const;
    bool writeClassId(FUnknown* object, IStringResult& out, bool checkRegistered) const;

    std::unique_ptr<MetaClasses> m_tables;
};

} // namespace Quillmark
