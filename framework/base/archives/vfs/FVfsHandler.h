#pragma once

#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FFileSystem;
class FFileType;
class FPath;

// The registration of an archive kind with the virtual file system: a file type and the
// function that makes a file system over a file of that type. The handlers live in one
// process-wide list, filled at start-up and searched in the order of registration.
class FVfsHandler : public CmObject {
    QM_CLASS(FVfsHandler, CmObject)
public:
    // A new file system over the file with one reference for the caller, or null.
    using CreateFunction = FFileSystem* (*)(FPath* file);

    FVfsHandler(const FFileType* fileType, CreateFunction create);
    FVfsHandler(const FVfsHandler& other) = default;

    [[nodiscard]] CmObject* clone() const override;

    const FFileType* getFileType() const { return m_fileType; }
    CreateFunction getCreateFunction() const { return m_create; }

    // Appends a handler for the type, which must live as long as the process.
    static void registerHandler(const FFileType* fileType, CreateFunction create);
    // The first registered handler whose type matches type; null when none does.
    static const FVfsHandler* find(const FFileType& type);

private:
    const FFileType* m_fileType;
    CreateFunction m_create;
};

} // namespace Quillmark
