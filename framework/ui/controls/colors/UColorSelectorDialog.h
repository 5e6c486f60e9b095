#pragma once

#include "base/core/object/IPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/values/UColorValue.h"

namespace Quillmark {

class UColorCell;
class UColorCellArray;
class UColorSelector;
class USlider;
class UValue;
class UValueBox;

// The framework's modal "Color Selector": the palette of the 33 standard colours, a
// brightness ("Value") row and red, green and blue rows of a value box and a slider each,
// a preview swatch, a text field holding the colour, and the buttons Apply, OK and
// Cancel. Every control reports to the dialog through its value's target and tag
// (kOkTag..kTextTag); the dialog keeps the others in step and writes the colour into the
// selector on Apply and OK (always opaque). Made and run by UColorSelector::run.
//
// The selector is borrowed and outlives the dialog; without one nothing is written. The
// dialog holds a reference to each of its six values; the controls live in its view tree.
class UColorSelectorDialog : public UModalDialog {
    QM_CLASS(UColorSelectorDialog, UModalDialog)
public:
    // Tags of the reporting values.
    static constexpr int32 kOkTag = 0;
    static constexpr int32 kApplyTag = 1;
    static constexpr int32 kCancelTag = 2;
    static constexpr int32 kPaletteTag = 3;
    static constexpr int32 kBrightnessTag = 4;
    static constexpr int32 kComponentTag = 6;
    static constexpr int32 kTextTag = 7;
    // The frame UColorSelector::run gives it.
    static constexpr Rect kDialogSize { 0, 0, 400, 310 };
    // The highest value of a component row.
    static constexpr int32 kComponentMax = 255;

    UColorSelectorDialog(const URect& size, UColorSelector* selector);
    UColorSelectorDialog(const UColorSelectorDialog& other) = default;
    // Without the Apply button when withApply is false (the platform dialog's stand-in).
    UColorSelectorDialog(const URect& size, UColorSelector* selector, bool withApply);

    [[nodiscard]] CmObject* clone() const override { return new UColorSelectorDialog(*this); }

    // The values' reports (the table of tags); other objects and tags above kTextTag are
    // ignored.
    void notify(CmObject* sender, int32 message) override;

    // Whether Apply or OK wrote the selector's colour.
    bool wasColorWritten() const { return m_written; }

    // The colour of the red, green and blue rows, opaque.
    UColor componentColor() const;
    UValue* getBrightnessValue() const;
    UValue* getRedValue() const;
    UValue* getGreenValue() const;
    UValue* getBlueValue() const;
    UValue* getPaletteValue() const;
    UColorValue* getTextValue() const { return m_textValue.get(); }
    UColorCell* getPreview() const { return m_preview; }
    const UColor& getHueColor() const { return m_hueColor; }

    // A 16-bit component as 0..255, rounded; and back.
    static int32 toByte(uint16 component);
    static uint16 toComponent(int32 byte);

protected:
    // The panel, whose client area the rows of the dialog fill; other dialogs add theirs.
    UView* getPanel() const { return m_panel; }
    // The margin and data-field height of the dialog's scheme (0 without one).
    int32 getMargin();
    int32 getDataFieldHeight();

private:
    void build(const URect& size, bool withApply);
    void addRow(UView& panel, const char16* title, int32 row, UIntValue* value, int32 tag);
    void addButtons(bool withApply);
    void writeSelector();
    void takePaletteColor();
    void scaleHue();
    void takeComponents();
    void takeText();
    void showColor(const UColor& color, bool withText);
    void setComponents(const UColor& color);
    static bool isBlack(const UColor& color);

    UColorSelector* m_selector = nullptr;
    UColor m_hueColor;
    USlider* m_brightnessSlider = nullptr;
    UValueBox* m_brightnessBox = nullptr;
    IPtr<UIntValue> m_brightness;
    IPtr<UIntValue> m_red;
    IPtr<UIntValue> m_green;
    IPtr<UIntValue> m_blue;
    IPtr<UIntValue> m_index;
    IPtr<UColorValue> m_textValue;
    UColorCellArray* m_palette = nullptr;
    UColorCell* m_preview = nullptr;
    UView* m_panel = nullptr;
    bool m_written = false;
};

} // namespace Quillmark
