#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/graphics/text/UFont.h"

namespace Quillmark {

// The platform's font dialog, which the framework builds itself: the families of the
// graphics back end's font collection, the four styles of bold and italic, and a size,
// with OK and Cancel. A font with a face name opens on its family, style and size; one
// without opens on no font of its own (the first family, regular). OK hands the font the
// back end's face of the choice, keeping its colour.
class UPlatformFontDialog : public UModalDialog {
    QM_CLASS(UPlatformFontDialog, UModalDialog)
public:
    static constexpr int32 kOkTag = 0;
    static constexpr int32 kCancelTag = 1;
    static constexpr int32 kMinimumSize = 6;
    static constexpr int32 kMaximumSize = 72;

    explicit UPlatformFontDialog(const UFont& font);
    UPlatformFontDialog(const UPlatformFontDialog& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformFontDialog(*this); }

    // Runs the dialog modally; on OK font becomes the chosen one and the answer is true.
    static bool run(UFont& font);

    // OK and Cancel close; OK makes the chosen font.
    void notify(CmObject* sender, int32 message) override;

    // Whether the dialog opened on the font's own family.
    bool hasInitialFont() const { return m_initialFont; }
    bool wasConfirmed() const { return m_confirmed; }
    const UFont& getChosenFont() const { return m_chosen; }
    UStringListValue* getFamilyValue() const { return m_family.get(); }
    UStringListValue* getStyleValue() const { return m_style.get(); }
    UIntValue* getSizeValue() const { return m_size.get(); }

    // The UFont style bits of a style menu entry (regular, bold, italic, bold italic), and
    // back.
    static uint16 styleBits(int32 entry);
    static int32 styleEntry(uint16 bits);

private:
    void build();
    void choose(const UFont& font);
    void confirm();

    IPtr<UStringListValue> m_family;
    IPtr<UStringListValue> m_style;
    IPtr<UIntValue> m_size;
    UFont m_chosen;
    bool m_initialFont = false;
    bool m_confirmed = false;
};

} // namespace Quillmark
