#pragma once

#include "base/presets/FPresetList.h"

namespace Quillmark {

// A preset list in memory that the preset pool saves in a file of its own rather than
// with the other lists in memory.
class FPresetListOwnFile : public FPresetList {
    QM_CMOBJECT_CLASS(FPresetListOwnFile, FPresetList)
public:
    FPresetListOwnFile() = default;
    explicit FPresetListOwnFile(const char16* name);
    FPresetListOwnFile(const FPresetListOwnFile& other) = default;

    [[nodiscard]] CmObject* clone() const override;
    int32 getKind() const override { return kOwnFile; }
};

} // namespace Quillmark
