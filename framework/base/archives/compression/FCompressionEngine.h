#pragma once

#include "base/objects/object/CmObject.h"

#include <memory>

namespace Quillmark {

class FEncryptionKey;
class ICompressor;
class IDecompressor;

// A pluggable compression engine, registered as a component of the category
// kComponentCategory: it makes the compressors and decompressors of its format. The base
// makes none.
class FCompressionEngine : public CmObject {
    QM_CLASS(FCompressionEngine, CmObject)
public:
    static constexpr const char8* kComponentCategory = "Compression Engine";

    enum Flags : int32 {
        // The engine compresses.
        kCompresses = 1,
        // The engine applies a key to every entry, whatever the gain.
        kKeyed = 2,
    };

    // level is 0 to 1, or below 0 for the default.
    [[nodiscard]] virtual std::unique_ptr<ICompressor> createCompressor(float level);
    // size is the uncompressed size when known, else -1.
    [[nodiscard]] virtual std::unique_ptr<IDecompressor> createDecompressor(int64 size);
    // Leaves classId as it is in the base.
    virtual void getClassID(FUID& classId) const;
    virtual int32 getFlags() const { return kCompresses; }
    // Hands a keyed engine its key, and copies the key out; nothing in the base.
    virtual void setKey(const FEncryptionKey& key);
    virtual void getKey(FEncryptionKey& key) const;

    bool hasClassID(const FUID& classId) const;

    // A new engine (one reference for the caller) of the component with the class id; null
    // when there is none or it is no engine.
    [[nodiscard]] static FCompressionEngine* createEngine(const FUID& classId, FUnknown* context);
    // A new instance of the first engine component that only compresses; null when none.
    [[nodiscard]] static FCompressionEngine* getDefaultEngine();
};

} // namespace Quillmark
