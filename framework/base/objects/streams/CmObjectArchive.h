#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/streams/CmStreamContext.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quillmark {

class MetaClass;

// The binary object archive of the older framework files: each object record carries its
// class (name and version, base classes first, a class written before as the offset of its
// entry), the length of its data, then the data; an object written again with sharing is
// the offset of its first record. Offsets count from the stream position at construction.
//
// Reading takes its input for untrusted. It creates objects only of the classes the caller
// allows (allowClass), skips other and unknown classes by their length (-98), refuses
// lengths beyond the bytes left, references to anything not read completely before, and
// nesting deeper than kMaxDepth.
class CmObjectArchive : public CmStreamContext {
public:
    static constexpr int32 kMaxDepth = 64;
    static constexpr int32 kMaxClassNameSize = 256;
    static constexpr int32 kMaxTableEntries = 1 << 20;
    static constexpr int32 kUnknownClassError = -98;
    static constexpr int32 kBadLengthError = kValueReadError;

    CmObjectArchive(FStream* stream, bool writing, IStreamErrorHandler* errorHandler = nullptr);
    // Releases the references the archive holds on the objects read.

    // Objects of this class and of the classes derived from it may be created. A class
    // stored under a second name (an alias) is allowed by that name.
    void allowClass(const char8* name);

    // writeObjectShared and readObjectRecord.
    bool writeObject(CmObject* object, bool share = true) override;
    [[nodiscard]] CmObject* readObject(const char8* expectedClass, bool flag = true) override;
    // The class version of the object being read.
    int32 version() const override { return m_version; }

    // A repeated object becomes a reference when share is true.
    virtual bool writeObjectShared(CmObject* object, bool share);
    // The next object with a reference for the caller; null for a null object and on error.
    [[nodiscard]] virtual CmObject* readObjectRecord(const char8* expectedClass);
    // The version read for a class of that name; 0 when none.
    virtual int32 getClassVersion(const char8* name) const;
    // The archive keeps one more reference to an object it read; false for another object.
    virtual bool retainObject(CmObject* object);
    // The class part of record followed by an int32 0.
    virtual bool writeClass(const MetaClass& record);
    // Reads a class part; the class, null for a null record or on error.
    virtual const MetaClass* readClass();

    // The offset an object or class record was written at; -1 when it was not.
    int64 getObjectOffset(const void* object) const;
    void registerObject(const void* object, int64 offset);

private:
    struct ReadObject {
        IPtr<CmObject> object;
        // One more reference for each retainObject, held until the archive ends.
        std::vector<IPtr<CmObject>> retained;
        bool complete = false;
    };
    struct ReadClass {
        const MetaClass* record = nullptr;
        int16 version = -1;
    };
    // What a class part named.
    struct ClassPart {
        int32 tag = 0;
        const MetaClass* record = nullptr;
        int16 version = 0;
        std::string name;
    };

    bool isWriting() const { return mode() != 0; }
    int64 offsetHere();
    bool writeClassPart(const MetaClass& record);
    bool writeClassEntry(int32 tag, const MetaClass& record);
    // Reads entries up to the tag that ends the class part; false on error.
    bool readClassPart(ClassPart& part);
    bool readClassEntry(int64 offset, ClassPart& part);
    bool readName(std::string& name);
    bool isAllowed(const MetaClass* record) const;
    CmObject* readReference(int32 offset, const char8* expectedClass);
    CmObject* readData(const ClassPart& part, int32 length, const char8* expectedClass);
    // Passes over length bytes of data; false (a stream error) when they are not there.
    bool skipData(int32 length);
    bool fits(int64 length);

    int64 m_start = 0;
    int64 m_end = 0;
    int32 m_version = 0;
    int32 m_depth = 0;
    std::vector<std::string> m_allowed;
    std::map<int64, ReadObject> m_readObjects;
    std::map<int64, ReadClass> m_readClasses;
    std::unordered_map<const void*, int64> m_written;
};

} // namespace Quillmark
