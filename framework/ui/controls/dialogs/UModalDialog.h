#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/window/UWindow.h"

#include <vector>

namespace Quillmark {

class UControl;
class UPoint;

// The window of every dialog. Beside the window it keeps a default control, the button
// that Return and Enter press; the default look follows the keyboard focus among the
// buttons while the default control itself stays. Its buttons get keyboard mnemonics when
// it is shown, Esc asks it to close, and it can add the standard OK, Cancel and Help row.
// It draws with the dialog scheme (or a scheme given to it) and the brush "dialogback".
//
// The dialog holds a reference to its default control and to a scheme given to it.
class UModalDialog : public UWindow {
    QM_CLASS(UModalDialog, UWindow)
public:
    // Added to the style of every dialog: the dialog style with focus navigation.
    static constexpr uint32 kDialogStyle = kTitle | kFrame | kCloseButton | kSystemMenu | kLookExtra | kFocusNavigation;
    // A dialog with this style bit gets Return and Enter from a text edit that closed by them.
    static constexpr uint32 kTakesReturnFromEdits = 0x80000000;
    // The cancelTag of addDialogButtons for a row without a Cancel button.
    static constexpr int32 kNoCancelButton = -2;
    // Names the dialog asks its controller.
    static constexpr const char8* kOkValueName = "ok";
    static constexpr const char8* kCancelValueName = "cancel";
    static constexpr const char8* kSkipStandardButtons = "skipAddStandardButtons";

    // The window with style | kDialogStyle, centred when first shown.
    UModalDialog(const URect& frame, uint32 style, const char16* title);
    // The default window with the dialog's behaviour.
    UModalDialog();
    // Copies the window and shares the default control and the scheme.
    UModalDialog(const UModalDialog& other);
    UModalDialog& operator=(const UModalDialog&) = delete;
    ~UModalDialog() override;

    [[nodiscard]] CmObject* clone() const override { return new UModalDialog(*this); }

    // Passed on to the window controller when it is an object.
    void notify(CmObject* sender, int32 message) override;
    // "OnViewTakeFocus" and "OnViewLooseFocus" move the default look; the rest goes to
    // the window.
    int32 handleMessage(FMessage& message) override;
    // Picks the default control (when there is none yet), assigns the mnemonics, shows
    // the window and gives the default control the focus when no view has it.
    bool show() override;
    // The window's own brush, else the scheme's "dialogback".
    UBrush getBackgroundBrush() override;
    // Return and Enter press the default control, Esc asks to close, F1 goes to the window,
    // a mnemonic presses its button.
    bool onKeyDown(const UKeyCode& key) override;
    int32 getWindowType() override { return kModal; }
    // The given scheme, else the dialog scheme, else the application's default one.
    UScheme* getDefaultScheme() override;

    // Borrowed in; null goes back to the dialog scheme.
    void setScheme(UScheme* scheme);
    // The old default control drops the default look, the new one (or none) takes it.
    void setDefaultControl(UControl* control);
    UControl* getDefaultControl() const { return m_defaultControl; }

    // Builds the OK, Cancel and Help row under the content (or over its bottom when the
    // scheme asks so). The buttons drive the controller's "ok" and "cancel" values, else
    // they tell the dialog okTag and cancelTag; a cancelTag of kNoCancelButton leaves
    // Cancel out, a null or empty help topic the help button. The OK button becomes the
    // default control. firstButtonPosition, when given, receives the OK button's place in
    // dialog coordinates.
    void addDialogButtons(int32 okTag, int32 cancelTag, const char8* helpTopic, UPoint* firstButtonPosition);
    // The help button alone at the bottom left, for dialogs without the standard row.
    void addHelpButton(const char8* helpTopic);
    // Gives each default-capable control the first letter of its title that no earlier
    // one took, or no mnemonic.
    void assignMnemonics();

    // Whether the online help can show topics; without it no help button is made.
    static bool isHelpSystemPresent();

protected:
    // The controls below root, depth first, that can be default controls.
    static std::vector<UControl*> defaultCapableControls(UView& root);

private:
    void chooseDefaultControl();
    // One button of the row: the scheme's push button with value (or its own value
    // telling the dialog tag), no remote focus when asked; null without a push button.
    OPtr<UControl> makeDialogButton(const String& title, CmObject* value, int32 tag, bool noRemoteFocus);
    // The help button at rect; null when there is no help system or button.
    OPtr<UView> makeHelpButton(const char8* helpTopic, const URect& rect);
    // Sets the control's value to its maximum and, with release, back to its minimum.
    static void press(UControl& control, bool release);
    void viewTakesFocus(CmObject* view);
    void viewLosesFocus(CmObject* view);

    IPtr<UControl> m_defaultControl;
    IPtr<UScheme> m_scheme;
};

// The first control below root, depth first in subview order, whose tag is tag; null
// when none is.
UControl* findControlByTag(UView* root, int32 tag);

} // namespace Quillmark
