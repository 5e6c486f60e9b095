#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UBitmapFont;
class URect;
class UValue;
class UView;

// What a scroll display asks of its text: the two text views that show the text and its
// repetition, and the width of a view's current text. This definition makes text displays
// in a plain font that draw their whole text as one line, never shortened.
class UScrollDisplayDef : public CmObject {
    QM_CLASS(UScrollDisplayDef, CmObject)
public:
    UScrollDisplayDef() = default;
    UScrollDisplayDef(const UScrollDisplayDef& other) = default;
    UScrollDisplayDef& operator=(const UScrollDisplayDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UScrollDisplayDef(*this); }

    virtual OPtr<UView> createTextView(const URect& rect, UValue* value);
    // 0 for a view of another kind.
    virtual int32 measureText(UView& view);
};

// Bitmap text displays in the definition's bitmap font, which it holds.
class UBitmapScrollDisplayDef : public UScrollDisplayDef {
    QM_CLASS(UBitmapScrollDisplayDef, UScrollDisplayDef)
public:
    explicit UBitmapScrollDisplayDef(UBitmapFont* font);
    UBitmapScrollDisplayDef(const UBitmapScrollDisplayDef& other);
    UBitmapScrollDisplayDef& operator=(const UBitmapScrollDisplayDef&) = delete;
    ~UBitmapScrollDisplayDef() override;

    [[nodiscard]] CmObject* clone() const override;

    OPtr<UView> createTextView(const URect& rect, UValue* value) override;
    int32 measureText(UView& view) override;

    UBitmapFont* getFont() const { return m_font.get(); }

private:
    IPtr<UBitmapFont> m_font;
};

} // namespace Quillmark
