/*
 * Gives a window the behaviour of a dialog: one default control, letters as keyboard shortcuts and
 * a scheme of its own. Showing it settles the default control and the letters first, then opens
 * the window and places the focus. From then on focus messages move the default look between
 * controls, while m_defaultControl stays the same and tells where the look returns to. Key presses
 * are matched against the default control, Esc, F1 and the letters in that order, and pressing a
 * control means writing to its value object. At start-up the file also registers itself as the
 * maker of dialog windows for the base view.
 */
#include "ui/controls/dialogs/UModalDialog.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/string/CharClasses.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"

#include <set>

namespace Quillmark {

namespace {

// The base view's move into a dialog window makes one of these, with the view's scheme.
OPtr<UWindow> makeModalDialogWindow(const URect& frame, uint32 style, const char16* title, UScheme* scheme)
{
    // adoptRef takes over the reference that new created, so the returned pointer is the sole
    // owner.
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(frame, style, title));
    if (scheme)
        dialog->setScheme(scheme);
    return dialog;
}

bool installDialogWindowMaker(OneTimeProcedure&)
{
    UBaseView::setDialogWindowMaker(makeModalDialogWindow);
    return true;
}

bool removeDialogWindowMaker(OneTimeProcedure&)
{
    UBaseView::setDialogWindowMaker(nullptr);
    return true;
}

// These two static objects are what hands the functions over; nothing here calls them directly.
// The first flag tells the installing procedure from the removing one.
OneTimeProcedure dialogMakerInstall { true, installDialogWindowMaker, "UModalDialog", 50 };
OneTimeProcedure dialogMakerRemove { false, removeDialogWindowMaker, "UModalDialog", 50 };

// The controls below root, depth first, each before its own subviews.
void collectDialogControls(UView& root, std::vector<UControl*>& out, bool defaultCapableOnly)
{
    // The descent goes on below a control that was left out, and below plain container views, so
    // nested buttons are found at any depth. root itself is not tested.
    root.forEachSubview([&](UView* view) {
        if (view->isTypeOf("UControl", true)) {
            auto* control = static_cast<UControl*>(view);
            if (!defaultCapableOnly || control->canBeDefault())
                out.push_back(control);
        }
        collectDialogControls(*view, out, defaultCapableOnly);
    });
}

UControl* controlMarkedDefault(UView& root)
{
    std::vector<UControl*> controls;
    // Asks for controls of any sort, so a marked control is found even if canBeDefault denies it.
    // The mark read here is separate from the default look that isDefault reports.
    collectDialogControls(root, controls, false);
    for (UControl* control : controls) {
        if (control->isDefaultControl())
            return control;
    }
    return nullptr;
}

// The bottom of the control's frame and its left edge, in window coordinates.
UPoint bottomLeftInWindow(UControl& control)
{
    // A frame is relative to the parent view. Without the conversion, buttons in different
    // containers could not be compared by position.
    const URect& frame = control.getFrame();
    UPoint point(frame.left, frame.bottom);
    if (UView* parent = control.getParent())
        parent->clientToWindow(point);
    return point;
}

// In Japanese, Chinese and Korean the titles are translated: their letters come from the
// source text.
String mnemonicSource(UControl& control)
{
    const String& title = control.getName();
    if (!FLanguage::isDoubleByteLanguage(FLanguage::systemLanguageIndex()))
        return title;
    TranslationTable* table = TranslationTable::instance();
    const char16* source = table ? table->findSourceText(title.wideText()) : nullptr;
    return source ? String(source) : title;
}

char16 firstFreeLetter(const String& title, const std::set<char16>& used)
{
    // Digits, spaces and signs are passed over, and case does not matter: for "Save" with s
    // already used the answer is a. Zero means that no letter is left.
    for (const char16* c = title.wideText(); c && *c; ++c) {
        if (!isCharAlpha16(*c))
            continue;
        char16 lower = charToLower16(*c);
        if (!used.count(lower))
            return lower;
    }
    return 0;
}

} // namespace

UModalDialog::UModalDialog(const URect& frame, uint32 style, const char16* title)
    : UWindow(&frame, style | kDialogStyle, title)
{
    center();
}

UModalDialog::UModalDialog() = default;

UModalDialog::UModalDialog(const UModalDialog& other)
    : UWindow(other)
    , m_defaultControl(other.m_defaultControl)
    , m_scheme(other.m_scheme)
{
}

// The window drops the messages still queued for the dialog.
UModalDialog::~UModalDialog() = default;

void UModalDialog::notify(CmObject* sender, int32 message)
{
    IController* controller = getWindowController();
    if (CmObject* object = controller ? CmObject::fromInterface(controller) : nullptr)
        object->notify(sender, message);
}

int32 UModalDialog::handleMessage(FMessage& message)
{
    if (message.isMessage("OnViewTakeFocus")) {
        viewTakesFocus(message.getObject("View"));
        return 1;
    }
    if (message.isMessage("OnViewLooseFocus")) {
        viewLosesFocus(message.getObject("View"));
        return 1;
    }
    return UWindow::handleMessage(message);
}

void UModalDialog::viewTakesFocus(CmObject* view)
{
    // Three cases: a view that cannot be default gives the look back to m_defaultControl; a
    // capable control other than the default takes the look from it; the default control itself
    // just keeps or regains it. With OK as default, focusing Cancel moves the look to Cancel, and
    // focusing a text field then brings it back to OK.
    bool capable = view && view->isTypeOf("UControl", true) && static_cast<UControl*>(view)->canBeDefault();
    if (!capable) {
        if (m_defaultControl && !m_defaultControl->isDefault())
            m_defaultControl->setDefault(true);
        return;
    }
    auto* control = static_cast<UControl*>(view);
    if (m_defaultControl && m_defaultControl.get() != control && m_defaultControl->isDefault())
        m_defaultControl->setDefault(false);
    if (!control->isDefault())
        control->setDefault(true);
}

void UModalDialog::viewLosesFocus(CmObject* view)
{
    if (!view || !view->isTypeOf("UControl", true))
        return;
    auto* control = static_cast<UControl*>(view);
    // The default control keeps its look here, because it may lose the focus to a text field. If
    // another button takes over, viewTakesFocus removes the look, so the two messages may arrive
    // in either order.
    if (control->canBeDefault() && control != m_defaultControl.get())
        control->setDefault(false);
}

bool UModalDialog::show()
{
    // A default control set earlier, such as the OK button of the standard row, is kept and the
    // search by position is skipped.
    if (!m_defaultControl)
        chooseDefaultControl();
    assignMnemonics();
    if (!UWindow::show())
        return false;
    // A view that already has the focus keeps it. This step waits until the window is shown, and
    // is left out when showing fails.
    if (!getFocusView() && m_defaultControl) {
        setFocusView(m_defaultControl);
        if (IViewDesktop* desktop = viewDesktop())
            desktop->adoptWindowFocus(this);
    }
    return true;
}

// A control marked as the default one wins (and loses its mark); else the lowest one,
// the leftmost of those on the same line.
void UModalDialog::chooseDefaultControl()
{
    if (UControl* marked = controlMarkedDefault(*this)) {
        // The mark has done its work once m_defaultControl holds the control; from here on that
        // member alone decides.
        marked->setDefaultControl(false);
        setDefaultControl(marked);
        return;
    }
    UControl* best = nullptr;
    UPoint bestPoint;
    for (UControl* control : defaultCapableControls(*this)) {
        UPoint point = bottomLeftInWindow(*control);
        // y grows downwards, so the larger bottom is the lower control. For the points (200, 300),
        // (100, 300) and (50, 120) the second replaces the first by its smaller x, and the third
        // loses by its smaller y.
        if (!best || point.y > bestPoint.y || (point.y == bestPoint.y && point.x < bestPoint.x)) {
            best = control;
            bestPoint = point;
        }
    }
    if (best)
        setDefaultControl(best);
}

void UModalDialog::assignMnemonics()
{
    std::set<char16> used;
    // Earlier controls choose first. Titles "OK", "No" and "On" give o, n and nothing, since both
    // letters of the last one are used by then. The letters are worked out anew at each show, so a
    // control left without one has its old key code cleared.
    for (UControl* control : defaultCapableControls(*this)) {
        char16 letter = firstFreeLetter(mnemonicSource(*control), used);
        if (!letter) {
            control->setKeyCode(UKeyCode());
            continue;
        }
        // A letter counts as used once the control has accepted it; otherwise a later control may
        // still get it.
        if (control->setKeyCode(UKeyCode(letter, UKeyCode::kNoKey, 0)))
            used.insert(letter);
    }
}

UBrush UModalDialog::getBackgroundBrush()
{
    if (const UBrush* background = getBackground())
        return *background;
    UScheme* scheme = getScheme();
    return scheme ? scheme->getBrush(UScheme::kDialogBack) : UBrush();
}

bool UModalDialog::onKeyDown(const UKeyCode& key)
{
    bool enter = key.virtualKey == UKeyCode::kReturnKey || key.virtualKey == UKeyCode::kEnterKey;
    // Without a default control, Return and Enter fall through to the letters and then to the
    // window. With one, the key counts as handled even if press finds the value disabled.
    if (enter && m_defaultControl) {
        press(*m_defaultControl, false);
        return true;
    }
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        close();
        return true;
    }
    if (key.virtualKey == UKeyCode::kF1Key) {
        // The window's answer is dropped: F1 is reported as handled in either case and does not
        // reach the letters.
        UWindow::onKeyDown(key);
        return true;
    }
    for (UControl* control : defaultCapableControls(*this)) {
        UKeyCode mnemonic;
        if (control->getKeyCode(mnemonic) && mnemonic.isEqual(key)) {
            press(*control, true);
            return true;
        }
    }
    return UWindow::onKeyDown(key);
}

// A disabled value is never written.
void UModalDialog::press(UControl& control, bool release)
{
    // The reference keeps the value alive through both writes, whatever the first one sets off.
    // For a value ranging from 0 to 1 a mnemonic writes 1 and then 0, while Return and Enter leave
    // it at 1.
    IPtr<UValue> value = control.getValueObject();
    if (!value || !value->isEnabled())
        return;
    value->applyValue(value->getMax());
    if (release)
        value->applyValue(value->getMin());
}

UScheme* UModalDialog::getDefaultScheme()
{
    if (m_scheme)
        return m_scheme;
    if (UScheme* dialogScheme = UApplicationSchemes::getDialogScheme())
        return dialogScheme;
    return UWindow::getDefaultScheme();
}

void UModalDialog::setScheme(UScheme* scheme)
{
    m_scheme = scheme;
}

void UModalDialog::setDefaultControl(UControl* control)
{
    // Setting the same control again changes nothing, so a look that has moved to a focused button
    // stays there.
    if (control == m_defaultControl.get())
        return;
    if (m_defaultControl)
        m_defaultControl->setDefault(false);
    m_defaultControl = control;
    if (m_defaultControl)
        m_defaultControl->setDefault(true);
}

std::vector<UControl*> UModalDialog::defaultCapableControls(UView& root)
{
    std::vector<UControl*> controls;
    collectDialogControls(root, controls, true);
    return controls;
}

UControl* findControlByTag(UView* root, int32 tag)
{
    if (!root)
        return nullptr;
    std::vector<UControl*> controls;
    // Searches controls of every sort, not just those that can be default. If a tag occurs twice,
    // the first in depth-first order wins.
    collectDialogControls(*root, controls, false);
    for (UControl* control : controls) {
        if (control->getTag() == tag)
            return control;
    }
    return nullptr;
}

} // namespace Quillmark
