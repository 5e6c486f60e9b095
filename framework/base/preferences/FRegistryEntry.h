#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPath;
class FRegistryBackup;

// One registry string value and the text it should hold.
class FRegistryEntry : public CmObject {
    QM_CMOBJECT_CLASS(FRegistryEntry, CmObject)
public:
    FRegistryEntry() = default;
    // Takes over the caller's reference to path.
    FRegistryEntry(int32 root, FPath* path, const char16* text);
    ~FRegistryEntry() override;
    [[nodiscard]] CmObject* clone() const override;

    // Writes the text, through backup when one is given; false without a path.
    virtual bool write(FRegistryBackup* backup);
    // The backed-up text back; false without a backup.
    virtual bool restore(FRegistryBackup* backup);
    // The value holds exactly the text.
    virtual bool isCurrent() const;

private:
    int32 m_root = 0;
    OPtr<FPath> m_path;
    FString m_text;
};

} // namespace Quillmark
