#include "ui/controls/dialogs/UPlatformFontDialog.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/graphics/interfaces/IFontCollection.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/selection/GraphicsFactorySelection.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

TranslatableText fontTitleText { u"Font" };
TranslatableText familyText { u"Font:" };
TranslatableText styleText { u"Font style:" };
TranslatableText sizeText { u"Size:" };
TranslatableText regularText { u"Regular" };
TranslatableText boldText { u"Bold" };
TranslatableText italicText { u"Italic" };
TranslatableText boldItalicText { u"Bold Italic" };

constexpr uint32 kFontDialogStyle = UWindow::kCloseButton | UWindow::kTitle | UWindow::kFrame;
constexpr Rect kFontDialogSize { 0, 0, 360, 130 };
constexpr int32 kFontLabelWidth = 80;
constexpr int32 kFontRowHeight = 20;
constexpr int32 kFontRowStep = 26;

Graphics::IFontFamily* familyNamed(const char16* name)
{
    Graphics::IFontCollection* fonts = Graphics::getGraphicsFontCollection();
    return fonts && name ? fonts->findFamily(name) : nullptr;
}

} // namespace

UPlatformFontDialog::UPlatformFontDialog(const UFont& font)
    : UModalDialog(kFontDialogSize, kFontDialogStyle, fontTitleText.get())
    , m_family(adoptRef(new UStringListValue))
    , m_style(adoptRef(new UStringListValue))
    , m_size(adoptRef(new UIntValue(kMinimumSize, kMaximumSize)))
    , m_chosen(font)
{
    for (const char16* name : { regularText.get(), boldText.get(), italicText.get(), boldItalicText.get() })
        m_style->addString(name);
    if (Graphics::IFontCollection* fonts = Graphics::getGraphicsFontCollection()) {
        for (int32 index = 0; index < fonts->countFamilies(); ++index)
            if (Graphics::IFontFamily* family = fonts->getFamily(index))
                m_family->addSorted(family->getName());
    }
    choose(font);
    build();
}

bool UPlatformFontDialog::run(UFont& font)
{
    OPtr<UPlatformFontDialog> dialog = adoptRef(new UPlatformFontDialog(font));
    dialog->beginModal();
    if (!dialog->wasConfirmed())
        return false;
    font = dialog->getChosenFont();
    return true;
}

uint16 UPlatformFontDialog::styleBits(int32 entry)
{
    return uint16((entry & 1 ? UFont::kBold : 0) | (entry & 2 ? UFont::kItalic : 0));
}

int32 UPlatformFontDialog::styleEntry(uint16 bits)
{
    return (bits & UFont::kBold ? 1 : 0) | (bits & UFont::kItalic ? 2 : 0);
}

// The font's family when the collection has it; its style and size in any case.
void UPlatformFontDialog::choose(const UFont& font)
{
    m_style->setValue(styleEntry(font.getStyle()));
    m_size->setValue(font.getSize());
    Graphics::IFontFamily* family = font.getFace().isEmpty() ? nullptr : familyNamed(font.getFace().wideText());
    int32 index = family ? m_family->indexOfString(family->getName()) : -1;
    m_initialFont = index >= 0;
    m_family->setValue(m_initialFont ? index : 0);
}

// A label and a control per row: family and style menus, the size box; the standard row
// of OK and Cancel below.
void UPlatformFontDialog::build()
{
    UScheme* scheme = getScheme();
    int32 a = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    int32 right = getWidth() - a;
    int32 top = a;
    auto addRow = [&](const char16* title, OPtr<UView> control) {
        addSubview(adoptRef(new ULabel(URect(a, top, a + kFontLabelWidth, top + kFontRowHeight), title, ULabel::kLeft, 0)).take());
        addSubview(control.take());
        top += kFontRowStep;
    };
    auto field = [&] { return URect(a + kFontLabelWidth, top, right, top + kFontRowHeight); };
    constexpr uint32 kFieldStyle = UTextDisplay::kBorder | UTextDisplay::kNoTitle;
    addRow(familyText.get(), adoptRef(new UOptionMenu(field(), kFieldStyle, m_family.get(), nullptr, 0)));
    addRow(styleText.get(), adoptRef(new UOptionMenu(field(), kFieldStyle, m_style.get(), nullptr, 0)));
    addRow(sizeText.get(), adoptRef(new UValueBox(field(), UTextDisplay::kBorder, m_size.get(), u"", 0)));
    addDialogButtons(kOkTag, kCancelTag, nullptr, nullptr);
}

void UPlatformFontDialog::notify(CmObject* sender, int32 message)
{
    auto* value = sender && sender->isTypeOf("UValue", true) ? static_cast<UValue*>(sender) : nullptr;
    if (!value || value->getValue() <= value->getMin() || (value->getTag() != kOkTag && value->getTag() != kCancelTag)) {
        UModalDialog::notify(sender, message);
        return;
    }
    if (value->getTag() == kOkTag)
        confirm();
    closeNow();
}

// The chosen family, style and size, described by the back end's face of them.
void UPlatformFontDialog::confirm()
{
    const char16* name = m_family->getString(m_family->getValue());
    Graphics::IFontFamily* family = familyNamed(name);
    if (!family)
        return;
    uint16 style = styleBits(m_style->getValue());
    UFont made(family->getName(), m_size->getValue(), style);
    OPtr<Graphics::IFontFace> face = adoptRef(family->createFontFace(double(m_size->getValue()), style));
    made.setFontFace(face.get());
    made.setColor(m_chosen.getColor());
    m_chosen = made;
    m_confirmed = true;
}

} // namespace Quillmark
