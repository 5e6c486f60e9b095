#pragma once

#include "base/core/object/IPtr.h"
#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"
#include "ui/graphics/UBitmap.h"

namespace Quillmark {

// "Bitmap": a bitmap that scripts create, get from "skin" or cut from another.
class USBitmap : public FScriptObject {
    QM_CLASS(USBitmap, FScriptObject)
public:
    enum Property : int32 { kWidth = 0,
        kHeight = 1 };
    enum Method : int32 { kGetSection = 0 };
    static const FScriptClassInfo classInfo;

    // Keeps a reference to the bitmap (null allowed).
    explicit USBitmap(UBitmap* bitmap = nullptr)
        : m_bitmap(bitmap)
    {
    }
    USBitmap(const USBitmap& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USBitmap(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 getProperty(int32 id, VariantValue& out) override;
    // getSection(rect): a new "Bitmap" of the rectangle, owned by the result.
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    // An empty bitmap of width (first argument) and height (second); each is 1 when
    // missing.
    static IScriptObject* create(const FScriptArgs& args);

    UBitmap* getBitmap() const { return m_bitmap; }

private:
    IPtr<UBitmap> m_bitmap;
};

} // namespace Quillmark
