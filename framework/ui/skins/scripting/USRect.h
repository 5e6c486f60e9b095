#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

// "Rect": a rectangle that scripts create, with its sides, width and height.
class USRect : public FScriptObject {
    QM_CLASS(USRect, FScriptObject)
public:
    enum Property : int32 { kLeft = 0,
        kTop = 1,
        kRight = 2,
        kBottom = 3,
        kWidth = 4,
        kHeight = 5 };
    enum Method : int32 { kSet = 0 };
    static const FScriptClassInfo classInfo;

    USRect() = default;
    explicit USRect(const URect& rect)
        : m_rect(rect)
    {
    }
    USRect(const USRect& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USRect(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 setProperty(int32 id, const VariantValue& value) override;
    int32 getProperty(int32 id, VariantValue& out) override;
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    // Two arguments: (0, 0, first, second); four: the sides; any other count: empty.
    static IScriptObject* create(const FScriptArgs& args);

    const URect& getRect() const { return m_rect; }

private:
    URect m_rect;
};

} // namespace Quillmark
