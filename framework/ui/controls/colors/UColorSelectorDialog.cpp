/*
 * Lets the user edit one colour through several linked controls and copies the result into the
 * borrowed selector. build makes the values and their controls, fills in the start values and
 * makes the dialog the target; from there edits arrive in notify, whose tag switch picks the
 * handler. The red, green and blue values are the colour that gets written, while m_hueColor keeps
 * the unscaled colour from which a brightness change derives them. Handlers set values that lead
 * back into notify, so the order of their steps and the updating flag matter.
 */
#include "ui/controls/colors/UColorSelectorDialog.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorCellArray.h"
#include "ui/controls/colors/UColorSelector.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

TranslatableText titleText { u"Color Selector" };
TranslatableText standardColorsText { u"Standard Colors" };
TranslatableText valueText { u"Value" };
TranslatableText redText { u"Red" };
TranslatableText greenText { u"Green" };
TranslatableText blueText { u"Blue" };
TranslatableText okText { u"OK" };
TranslatableText applyText { u"Apply" };
TranslatableText cancelText { u"Cancel" };

constexpr uint32 kDialogWindowStyle = UWindow::kCloseButton | UWindow::kTitle | UWindow::kFrame;
constexpr int32 kLabelFlags = ULabel::kAutoWidth;
// The rows' value boxes and sliders start at these panel columns.
constexpr int32 kBoxLeft = 55;
constexpr int32 kSliderLeft = 110;
constexpr int32 kRowLabelWidth = 50;
// How far the value boxes and sliders sit below the top of their label's row.
constexpr int32 kRowDrop = 6;
constexpr int32 kPreviewWidth = 100;
constexpr int32 kPreviewHeight = 50;
constexpr Rect kPreviewCell { 0, 0, 94, 44 };

// The 16-bit components of standard colour kWhite, the scale of every conversion.
constexpr int32 kWhiteComponent = 255 << 8;

// Set while a brightness change derives the components, so that the blue report it makes
// only refreshes the preview. One flag for every dialog: the UI thread's.
bool updating = false;

OPtr<UIntValue> componentValue()
{
    return adoptRef(new UIntValue(0, UColorSelectorDialog::kComponentMax));
}

int32 largestComponent(const UColor& color)
{
    return std::max({ int32(color.getRed()), int32(color.getGreen()), int32(color.getBlue()) });
}

// The brightness of a colour: its largest component as 0..255, cut off.
int32 brightnessOf(const UColor& color)
{
    // Integer division cuts off: a largest component of 32767 gives 127, and 32768 gives 128.
    return largestComponent(color) * UColorSelectorDialog::kComponentMax / kWhiteComponent;
}

} // namespace

UColorSelectorDialog::UColorSelectorDialog(const URect& size, UColorSelector* selector)
    : UColorSelectorDialog(size, selector, true)
{
}

UColorSelectorDialog::UColorSelectorDialog(const URect& size, UColorSelector* selector, bool withApply)
    : UModalDialog(size, kDialogWindowStyle, titleText.get())
    , m_selector(selector)
    , m_hueColor(kWhite)
{
    build(size, withApply);
}

int32 UColorSelectorDialog::getMargin()
{
    UScheme* scheme = getScheme();
    return scheme ? scheme->getMetric(UScheme::kMargin) : 0;
}

int32 UColorSelectorDialog::getDataFieldHeight()
{
    UScheme* scheme = getScheme();
    return scheme ? scheme->getMetric(UScheme::kDataFieldHeight) : 0;
}

int32 UColorSelectorDialog::toByte(uint16 component)
{
    // White's component 65280 maps to 255 and 32768 to 128; adding 0.5 turns the cast's cut into
    // rounding.
    return int32(double(component) * kComponentMax / kWhiteComponent + 0.5);
}

uint16 UColorSelectorDialog::toComponent(int32 byte)
{
    // One step of a byte is 256 component units, so 128 becomes 32768. From 256 on the result
    // would no longer fit uint16.
    return uint16(double(byte) * kWhiteComponent / kComponentMax + 0.5);
}

bool UColorSelectorDialog::isBlack(const UColor& color)
{
    return color.getRed() == 0 && color.getGreen() == 0 && color.getBlue() == 0;
}

UValue* UColorSelectorDialog::getBrightnessValue() const { return m_brightness.get(); }
UValue* UColorSelectorDialog::getRedValue() const { return m_red.get(); }
UValue* UColorSelectorDialog::getGreenValue() const { return m_green.get(); }
UValue* UColorSelectorDialog::getBlueValue() const { return m_blue.get(); }
UValue* UColorSelectorDialog::getPaletteValue() const { return m_index.get(); }

UColor UColorSelectorDialog::componentColor() const
{
    // The alpha is fixed at full, so any other alpha the selector's colour began with is gone once
    // writeSelector runs.
    return UColor(toComponent(m_red->getValue()), toComponent(m_green->getValue()), toComponent(m_blue->getValue()),
        0xFFFF);
}

void UColorSelectorDialog::build(const URect& size, bool withApply)
{
    UScheme* scheme = getScheme();
    int32 a = getMargin();
    int32 b = getDataFieldHeight();
    int32 c = scheme ? scheme->getMetric(UScheme::kButtonHeight) : 0;
    int32 d = scheme ? scheme->getMetric(UScheme::kButtonWidth) : 0;
    int32 w = size.right - size.left;
    int32 h = size.bottom - size.top;
    UColor initial = m_selector ? m_selector->getColor() : UColor();

    // The panel leaves the bottom strip to the buttons: it ends at h - 2 * a - c, one margin above
    // their top edge.
    OPtr<UFrame> panel = adoptRef(new UFrame(URect(a, a, w - a, h - 2 * a - c), UFrame::kGroupFrame, nullptr));
    m_panel = panel.get();
    addSubview(panel.take());
    int32 pw = m_panel->getWidth();
    int32 ph = m_panel->getHeight();

    // Positions inside the panel are relative to it: it is w - 2 * a wide, so w - 3 * a leaves one
    // margin at its right.
    m_panel->addSubview(adoptRef(new ULabel(URect(a, a, w - 3 * a, b), standardColorsText.get(), ULabel::kLeft, kLabelFlags)).take());
    m_index = adoptRef(new UIntValue(0, kStandardColorCount - 1));
    m_index->setTarget(this, kPaletteTag, false);
    OPtr<UColorCellArray> palette = adoptRef(new UColorCellArray(URect(a, a + b, w - 3 * a, a + 3 * b), m_index.get()));
    m_palette = palette.get();
    m_panel->addSubview(palette.take());

    m_brightness = componentValue();
    m_brightness->setValue(brightnessOf(initial));
    m_panel->addSubview(adoptRef(new ULabel(URect(a, 3 * a + 3 * b, w - 3 * a, 3 * a + 4 * b), valueText.get(), ULabel::kLeft, kLabelFlags)).take());
    int32 top = 2 * a + 3 * b + kRowDrop;
    OPtr<UValueBox> box = adoptRef(new UValueBox(URect(kBoxLeft, top, kSliderLeft, top + b), UTextDisplay::kBorder, m_brightness.get(), u"", 0));
    m_brightnessBox = box.get();
    m_panel->addSubview(box.take());
    OPtr<USlider> slider = adoptRef(new USlider(URect(kSliderLeft, top, pw - a, top + b), USlider::kBorder, m_brightness.get()));
    slider->setAttach(UView::kAttachRight);
    m_brightnessSlider = slider.get();
    m_panel->addSubview(slider.take());
    m_brightness->setTarget(this, kBrightnessTag, false);

    m_red = componentValue();
    m_green = componentValue();
    m_blue = componentValue();
    // Filled in before addRow sets the targets, while m_textValue, which takeComponents would
    // write to, is still null.
    setComponents(initial);
    const char16* titles[] = { redText.get(), greenText.get(), blueText.get() };
    UIntValue* values[] = { m_red.get(), m_green.get(), m_blue.get() };
    for (int32 row = 0; row < 3; ++row)
        addRow(*m_panel, titles[row], row, values[row], kComponentTag);

    int32 x0 = a + (pw - kPreviewWidth) / 2;
    // The frame begins where a fourth row of addRow would: 4 * a + 4 * b plus three steps of a +
    // b.
    OPtr<UFrame> previewFrame = adoptRef(new UFrame(URect(x0, 7 * a + 7 * b, x0 + kPreviewWidth, 7 * a + 7 * b + kPreviewHeight), UFrame::kGroupFrame, nullptr));
    OPtr<UColorCell> preview = adoptRef(new UColorCell(kPreviewCell, initial, 0, 0));
    m_preview = preview.get();
    previewFrame->addSubview(preview.take());
    m_panel->addSubview(previewFrame.take());

    m_textValue = adoptRef(new UColorValue(initial));
    m_textValue->setTarget(this, kTextTag, false);
    // The field is a child of the dialog, yet placed by the panel's size: with width 400 and
    // margin 10 the panel spans 10 to 390, pw is 380 and the field ends at 370.
    addSubview(adoptRef(new UTextEdit(URect(pw - d - a, ph - c - a, pw - a, ph - a), UTextDisplay::kBorder | UTextDisplay::kNoTitle, m_textValue.get(), nullptr, 0)).take());
    addButtons(withApply);
}

// The label at the row's place (rows under the brightness row, one data field and margin
// apart) and a value box and slider on value.
void UColorSelectorDialog::addRow(UView& panel, const char16* title, int32 row, UIntValue* value, int32 tag)
{
    int32 a = getMargin();
    int32 b = getDataFieldHeight();
    int32 pw = panel.getWidth();
    // With a margin of 10 and a data field of 20 a step is 30, so the three labels start at 120,
    // 150 and 180.
    int32 step = row * (a + b);
    panel.addSubview(adoptRef(new ULabel(URect(a, 4 * a + 4 * b + step, a + kRowLabelWidth, 4 * a + 5 * b + step), title, ULabel::kLeft, kLabelFlags)).take());
    int32 top = 3 * a + 4 * b + kRowDrop + step;
    panel.addSubview(adoptRef(new UValueBox(URect(kBoxLeft, top, kSliderLeft, top + b), UTextDisplay::kBorder, value, u"", 0)).take());
    OPtr<USlider> slider = adoptRef(new USlider(URect(kSliderLeft, top, pw - a, top + b), USlider::kBorder, value));
    slider->setAttach(UView::kAttachRight);
    panel.addSubview(slider.take());
    // The three component rows share one tag, as takeComponents rereads the whole colour and need
    // not know which row moved.
    value->setTarget(this, tag, false);
}

void UColorSelectorDialog::addButtons(bool withApply)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    int32 a = scheme->getMetric(UScheme::kMargin);
    int32 c = scheme->getMetric(UScheme::kButtonHeight);
    int32 d = scheme->getMetric(UScheme::kButtonWidth);
    int32 right = getWidth() - a;
    int32 bottom = getHeight() - a;
    struct Button {
        const char16* title;
        int32 tag;
    };
    // Placed from right to left: with width 400, margin 10 and button width 80, Cancel spans 310
    // to 390, OK 220 to 300 and Apply 130 to 210. Apply comes last, so leaving it out opens no
    // gap.
    const Button buttons[] = { { cancelText.get(), kCancelTag }, { okText.get(), kOkTag }, { applyText.get(), kApplyTag } };
    for (const Button& button : buttons) {
        if (button.tag == kApplyTag && !withApply)
            continue;
        OPtr<UView> made = scheme->createControl(UScheme::kTextButton, URect(right - d, bottom - c, right, bottom), 0, nullptr, button.title);
        right -= d + a;
        // This check must precede the static_cast; a control that could not be made is skipped and
        // its place stays empty.
        if (!made || !made->isTypeOf("UControl", true))
            continue;
        auto* control = static_cast<UControl*>(made.get());
        control->setTarget(this, button.tag);
        addSubview(made.take());
        if (button.tag == kOkTag)
            setDefaultControl(control);
    }
}

void UColorSelectorDialog::notify(CmObject* sender, int32 message)
{
    if (!sender || !sender->isTypeOf("UValue", true)) {
        UModalDialog::notify(sender, message);
        return;
    }
    auto* value = static_cast<UValue*>(sender);
    switch (value->getTag()) {
    case kOkTag:
    case kApplyTag:
    case kCancelTag:
        // A button reports its press and its release; the press acts.
        if (value->getValue() <= value->getMin())
            return;
        // Writing comes before closing, so the written flag is already set when beginModal returns
        // in UColorSelector::run.
        if (value->getTag() != kCancelTag)
            writeSelector();
        if (value->getTag() != kApplyTag)
            closeNow();
        return;
    case kPaletteTag:
        return takePaletteColor();
    case kBrightnessTag:
        return scaleHue();
    case kComponentTag:
        return takeComponents();
    case kTextTag:
        return takeText();
    default:
        return;
    }
}

void UColorSelectorDialog::writeSelector()
{
    if (!m_selector)
        return;
    // Nothing takes this back: Apply followed by Cancel leaves the applied colour in the selector
    // and m_written true.
    m_selector->setColor(componentColor());
    m_written = true;
}

void UColorSelectorDialog::setComponents(const UColor& color)
{
    m_red->setValue(toByte(color.getRed()));
    m_green->setValue(toByte(color.getGreen()));
    m_blue->setValue(toByte(color.getBlue()));
}

// The preview (and the text field) show color; their targets are not told.
void UColorSelectorDialog::showColor(const UColor& color, bool withText)
{
    if (m_preview)
        m_preview->setColor(color);
    if (withText)
        m_textValue->setColor(color, false);
}

void UColorSelectorDialog::takePaletteColor()
{
    UColor color(StandardColor(m_index->getValue()));
    // The brightness report still scales the old hue; what it sets is replaced below.
    m_brightness->setValueNotify(brightnessOf(color), true);
    setComponents(color);
    showColor(color, true);
    // Black cannot serve as a hue, since scaling zeros gives zeros; with white in its place a
    // later brightness change runs through the greys.
    m_hueColor = isBlack(color) ? UColor(kWhite) : color;
}

// The hue's components are 16-bit and the brightness is a byte, so factor scales and converts in
// one step: a hue of 65280, 32640, 0 at brightness 128 gives 128, 64, 0. Starting from m_hueColor
// and not from the current values keeps the proportions even after the brightness has been at 0.
void UColorSelectorDialog::scaleHue()
{
    int32 largest = largestComponent(m_hueColor);
    double factor = largest == 0 ? 0.0 : double(m_brightness->getValue()) / largest;
    updating = true;
    // Red and green go first and blue alone asks for a report, since takeComponents reads all
    // three and must not see a mix of old and new.
    m_red->setValue(int32(m_hueColor.getRed() * factor + 0.5));
    m_green->setValue(int32(m_hueColor.getGreen() * factor + 0.5));
    m_blue->setValueNotify(int32(m_hueColor.getBlue() * factor + 0.5), true);
    updating = false;
}

void UColorSelectorDialog::takeComponents()
{
    UColor color = componentColor();
    showColor(color, true);
    // A brightness change ends here. Going on would make the dimmed colour the new hue, white at
    // brightness 0, and set the brightness again in the middle of its own report.
    if (updating)
        return;
    m_hueColor = isBlack(color) ? UColor(kWhite) : color;
    // The report runs scaleHue on the hue just stored, so that must be set first. It lands on the
    // same numbers: 100, 50, 0 gives brightness 100, and scaling 25600, 12800, 0 by 100 / 25600
    // yields 100, 50, 0 again.
    m_brightness->setValueNotify(int32(double(largestComponent(color)) * kComponentMax / kWhiteComponent + 0.5), true);
}

void UColorSelectorDialog::takeText()
{
    UColor color;
    m_textValue->getColor(color);
    m_brightness->setValue(brightnessOf(color));
    if (m_brightnessSlider)
        m_brightnessSlider->setValueObject(m_brightness.get());
    setComponents(color);
    // The text field is the source of this colour and is left alone; the hue follows, so that the
    // next brightness change starts from the entered colour.
    showColor(color, false);
    m_hueColor = isBlack(color) ? UColor(kWhite) : color;
}

} // namespace Quillmark
