#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"
#include "base/objects/attributes/FAttributeList.h"
#include "ui/graphics/skin/USkinReloadListener.h"

namespace Quillmark {

// "Skin": the bitmaps of the current skin description by name, each wrapped once in a
// "Bitmap" kept until the skin reloads, and bitmaps added to it by scripts.
class USSkin : public FScriptObject, public USkinReloadListener {
    QM_CLASS(USSkin, FScriptObject)
public:
    enum Method : int32 { kGetBitmap = 0,
        kAddBitmap = 1 };
    static const FScriptClassInfo classInfo;

    USSkin() = default;
    // Its own references to the cached bitmaps.
    USSkin(const USSkin& other);
    USSkin& operator=(const USSkin&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new USSkin(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    static IScriptObject* create(const FScriptArgs& args);

    // The cache empties: bitmaps of the new skin are fetched again.
    void onSkinReloaded() override;

private:
    int32 getBitmap(const FScriptArgs& args, VariantValue& result);
    int32 addBitmap(const FScriptArgs& args);

    FStringIDAttributeList m_bitmaps;
};

} // namespace Quillmark
