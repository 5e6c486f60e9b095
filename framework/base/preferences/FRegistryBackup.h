#pragma once

#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FPath;

// Keeps the previous text of a registry string value under a second value name in the same
// key, so that a change can be undone: for the value V the backup is "<prefix>.V"; for a
// key's default value the value "<prefix>" in that key. A value that did not exist is
// backed up as "~~~".
class FRegistryBackup : public CmObject {
    QM_CMOBJECT_CLASS(FRegistryBackup, CmObject)
public:
    static constexpr const char16* kMissingMarker = u"~~~";

    // An empty or null prefix becomes the program's name followed by ".bak".
    explicit FRegistryBackup(const char16* prefix = nullptr);
    [[nodiscard]] CmObject* clone() const override;

    const FString& getPrefix() const { return m_prefix; }
    // The path of the backup value of path, owned by the caller; null for a null path.
    [[nodiscard]] FPath* backupPath(const FPath* path) const;
    // Backs up the value's current text, then writes text. Nothing is written when the
    // value already holds text. False, with the value unchanged, when the backup could not
    // be written.
    bool writeWithBackup(int32 root, const FPath* path, const char16* text) const;
    // Puts the backed-up text back (deletes the value when it did not exist before) and
    // deletes the backup; false when there is no backup or it cannot be put back.
    bool restore(int32 root, const FPath* path) const;

private:
    FString m_prefix;
};

} // namespace Quillmark
