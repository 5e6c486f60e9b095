#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmBTreeDictionary.h"
#include "base/objects/streams/CmStreamContext.h"

#include <vector>

namespace Quillmark {

class MetaClass;

// The object stream that writes and reads whole objects: a class tag before each object
// names its class (in full the first time, by index after), and an object written as
// shared is written once, its later appearances as back references. Classes and shared
// objects share one index counter, from 1 in the order of first appearance, on both
// sides.
//
// Reading takes its input for untrusted: class names and the table are capped, nesting is
// limited, and the first error ends the pass (every later readObject answers null), since
// the data after a failed object cannot be found again. A back reference may name only an
// object that was read completely, so a stream cannot make an object hold itself.
//
// A context serves one pass, writing or reading, on the thread that runs it.
class CmObjectStreamContext : public CmStreamContext {
public:
    // The longest class name read, its terminator included.
    static constexpr int32 kMaxClassNameSize = 256;
    // The most classes and shared objects one stream may name.
    static constexpr int32 kMaxTableEntries = 1 << 20;
    // The deepest nesting of objects read inside objects.
    static constexpr int32 kMaxDepth = 256;

    // Writing when the mode's low byte is non-zero.
    CmObjectStreamContext(FStream* stream, int32 mode);
    // Releases the objects read (the caller holds its own references).
    ~CmObjectStreamContext() override;

    // A null object, a back reference to a shared object written before, or the class tag
    // and the object's own data. False when the object could not write itself or the
    // stream failed (recorded as kStreamError).
    bool writeObject(CmObject* object, bool shared = true) override;
    // The class tag of record: its index once written, else its name and version.
    bool writeClass(const MetaClass& record);
    // The next object, a new one or a shared one read before, with a reference for the
    // caller; null for a null object and on error. With expectedClass, an object that is
    // not of that class (or derived from it) is an error.
    [[nodiscard]] CmObject* readObject(const char8* expectedClass, bool shared = true) override;
    // The class of the next class tag, or null.
    const MetaClass* readClass();
    // The class version of the object being read.
    int32 version() const override { return m_version; }
    // Writing: the index under which object was written, 0 when it was not.
    int32 indexOf(const CmObject* object) const;

private:
    // One index of the read table: a class (its record, null when not registered) or a
    // shared object (with a reference, complete once its data is read).
    struct ReadEntry {
        const MetaClass* record = nullptr;
        IPtr<CmObject> object;
        int16 version = 0;
        bool isObject = false;
        bool complete = false;
    };

    // What a class tag says.
    struct ClassTag {
        int32 value = 0;
        const MetaClass* record = nullptr;
        int16 version = 0;
    };

    bool isWriting() const { return mode() != 0; }
    // Reads a tag; false on error.
    bool readClassTag(ClassTag& tag);
    bool readClassName(char8 (&name)[kMaxClassNameSize]);
    bool appendEntry(const ReadEntry& entry);
    // The shared object of index, with a reference, or null on error.
    CmObject* readBackReference(int32 index, const char8* expectedClass);
    CmObject* readNewObject(const ClassTag& tag, const char8* expectedClass, bool shared);
    // Writing: gives address the next index.
    void enter(const void* address);
    // Writing: the index of a written class record or shared object, 0 when none.
    int32 indexOfAddress(const void* address) const;

    int32 m_nextIndex = 1;
    int32 m_version = 0;
    int32 m_depth = 0;
    std::vector<ReadEntry> m_readTable;
    CmBTreeDictionary m_writeTable;
};

} // namespace Quillmark
