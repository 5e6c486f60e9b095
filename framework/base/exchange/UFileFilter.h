#pragma once

#include "base/core/string/FString.h"
#include "base/objects/files/FFileType.h"

namespace Quillmark {

// A file filter as the registry of file filters knows it: a file type and an 8-bit
// identifier text.
class UFileFilter : public CmObject {
    QM_CLASS(UFileFilter, CmObject)
public:
    // A null identifier is empty.
    UFileFilter(const FFileType& fileType, const char8* identifier);
    UFileFilter(const UFileFilter&) = delete;
    UFileFilter& operator=(const UFileFilter&) = delete;

    const FFileType& getFileType() const { return m_fileType; }
    const char8* getIdentifier() const { return m_identifier.narrowText(); }

private:
    FFileType m_fileType;
    FString m_identifier;
};

} // namespace Quillmark
