/*
 * Links the framework's controls to their native counterparts. Creator functions build the views
 * for the schemes, and they are put in place and taken out again by a start and an end procedure,
 * or by calling the install and remove functions directly. Once such a view sits in a window with
 * a platform window, createPlatformControl picks the native class that matches the view's class.
 * nativeButtonSize works from the title instead and needs no native control. Both choose by class
 * name.
 */
#include "ui/views/controls/PlatformControls.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/views/controls/MsCheckBox.h"
#include "ui/views/controls/MsProgressBar.h"
#include "ui/views/controls/MsRadioButton.h"
#include "ui/views/controls/MsScrollBar.h"
#include "ui/views/controls/MsTextButton.h"
#include "ui/views/controls/MsTextEditorView.h"
#include "ui/views/controls/UPlatformCheckBox.h"
#include "ui/views/controls/UPlatformControl.h"
#include "ui/views/controls/UPlatformRadioButton.h"
#include "ui/views/controls/UScrollBar.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/USystemScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// Added to a title's width: a push button's frame and margins, a box's mark and gap.
constexpr int32 kPushButtonPadding = 25;
constexpr int32 kBoxPadding = 20;

template<class Native>
OPtr<IPlatformControl> make(UPlatformControl& control, const Rect& rect)
{
    return adoptRef<IPlatformControl>(new Native(control, rect));
}

// The schemes make push buttons and scroll bars, and the system scheme native check
// boxes and radio buttons, through the creators installed at start-up.

OPtr<UView> makeTextButton(const URect& rect, int32 style, UValue* value, const char16* title)
{
    // The constructor wants the value before the title and the style last, unlike the creator's
    // own parameter order.
    return adoptRef<UView>(new UTextButton(rect, value, title, static_cast<uint32>(style)));
}

OPtr<UView> makeScrollBar(const URect& rect, int32 style, UValue* value, const char16*)
{
    return adoptRef<UView>(new UScrollBar(rect, static_cast<uint32>(style), value));
}

// The creators share one signature, so a style arrives here too and is dropped, as the view's
// constructor takes none.
OPtr<UView> makeCheckBox(const URect& rect, int32, UValue* value, const char16* title)
{
    return adoptRef<UView>(new UPlatformCheckBox(rect, value, title));
}

OPtr<UView> makeRadioButton(const URect& rect, int32, UValue* value, const char16* title)
{
    return adoptRef<UView>(new UPlatformRadioButton(rect, value, title));
}

bool installCreators(OneTimeProcedure&)
{
    installStandardControls();
    return true;
}

bool removeCreators(OneTimeProcedure&)
{
    removeStandardControls();
    return true;
}

OneTimeProcedure installProcedure { true, installCreators, "UStandardControls", 50 };
OneTimeProcedure removeProcedure { false, removeCreators, "UStandardControls", 50 };

} // namespace

void installStandardControls()
{
    UScheme::setControlCreator(UScheme::kTextButton, makeTextButton);
    UScheme::setControlCreator(UScheme::kScrollBar, makeScrollBar);
    USystemScheme::setPlatformControlCreator(UScheme::kCheckBox, makeCheckBox);
    USystemScheme::setPlatformControlCreator(UScheme::kRadioButton, makeRadioButton);
}

// Clears each slot that installStandardControls fills. A creator added there needs its null here,
// or its scheme would keep the pointer after removal.
void removeStandardControls()
{
    UScheme::setControlCreator(UScheme::kTextButton, nullptr);
    UScheme::setControlCreator(UScheme::kScrollBar, nullptr);
    USystemScheme::setPlatformControlCreator(UScheme::kCheckBox, nullptr);
    USystemScheme::setPlatformControlCreator(UScheme::kRadioButton, nullptr);
}

OPtr<IPlatformControl> createPlatformControl(UPlatformControl& control, const Rect& rect)
{
    UWindow* window = control.getWindow();
    // A view that is not yet in a window gets null, so the native control can only be made after
    // the view is attached.
    if (!window || !window->getSystemWindow())
        return nullptr;
    // The names are compared as text and the first match wins, so renaming a view class means
    // changing its string here and in nativeButtonSize.
    if (control.isTypeOf("UTextButton", true))
        return make<MsTextButton>(control, rect);
    if (control.isTypeOf("UPlatformCheckBox", true))
        return make<MsCheckBox>(control, rect);
    if (control.isTypeOf("UPlatformRadioButton", true))
        return make<MsRadioButton>(control, rect);
    if (control.isTypeOf("UScrollBar", true))
        return make<MsScrollBar>(control, rect);
    if (control.isTypeOf("UTextEditorView", true))
        return make<MsTextEditorView>(control, rect);
    if (control.isTypeOf("UPlatformProgressBar", true))
        return make<MsProgressBar>(control, rect);
    return nullptr;
}

// On false rect is left as it was, because the class is checked before anything is written.
bool nativeButtonSize(UControl& control, Rect& rect)
{
    int32 padding = 0;
    if (control.isTypeOf("UTextButton", true))
        padding = kPushButtonPadding;
    else if (control.isTypeOf("UPlatformCheckBox", true) || control.isTypeOf("UPlatformRadioButton", true))
        padding = kBoxPadding;
    else
        return false;
    // Without an application or a default scheme the title is still measured, in a
    // default-constructed font.
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    UFont font = scheme ? scheme->getFont(UScheme::kLabelFont) : UFont();
    // With left 10 and a title 60 wide, a push button ends at 10 + 60 + 25 = 95 and a check box at
    // 90.
    rect.right = rect.left + font.getStringWidth(control.getName().wideText()) + padding;
    rect.bottom = rect.top + control.getHeight();
    return true;
}

} // namespace Quillmark
