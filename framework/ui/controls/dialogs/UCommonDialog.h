#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/controls/container/UValueContainer.h"
#include "ui/controls/dialogs/UModalDialog.h"

namespace Quillmark {

class UFrame;
class UValueProxy;

// The modal dialog of the one-call input dialogs (askInteger, askText, ...). It publishes
// its named values ("title", "type", "prompt" and the "userinput" proxy) to a skin template
// "CommonDialog" when the skin has one and takes that template's view as its content (a
// template of UWindow::kSkinStyle shows through in the scheme's window transparency);
// without it the calls lay out their own control. The value with the tag kConfirmTag
// confirms and closes it, one with kCancelTag closes it; other tags leave it open.
//
// The dialog holds its values; the title and input views are its subviews (borrowed).
class UCommonDialog : public UModalDialog {
    QM_CLASS(UCommonDialog, UModalDialog)
public:
    static constexpr const char8* kTemplateName = "CommonDialog";
    // Added to the style of every common dialog; kTemplateStyle to a template's style.
    static constexpr uint32 kCommonStyle
        = kTakesReturnFromEdits | kLookExtra | kRememberPosition | kCloseButton | kSystemMenu | kTitle | kFrame;
    static constexpr uint32 kTemplateStyle = kTakesReturnFromEdits;

    // The dialog's types, as the callers give them.
    static constexpr int32 kPlainType = 0;
    static constexpr int32 kTextType = 2;
    static constexpr int32 kPasswordType = 4;

    // The names and tags of the dialog's values.
    static constexpr const char8* kTitleName = "title";
    static constexpr const char8* kTypeName = "type";
    static constexpr const char8* kPromptName = "prompt";
    static constexpr const char8* kUserInputName = "userinput";
    static constexpr int32 kTitleTag = 2000;
    static constexpr int32 kTypeTag = 2001;
    static constexpr int32 kPromptTag = 2002;
    static constexpr int32 kUserInputTag = 2003;
    static constexpr int32 kMaximumType = 6;

    static constexpr int32 kConfirmTag = 1;
    static constexpr int32 kCancelTag = -1;

    // Builds the template "CommonDialog" (when the skin has it) with the dialog's values.
    UCommonDialog(const URect& frame, const char16* title, uint32 style, int32 type, const char16* prompt);
    // Shares the views and the values.
    UCommonDialog(const UCommonDialog& other);
    UCommonDialog& operator=(const UCommonDialog&) = delete;
    ~UCommonDialog() override;

    [[nodiscard]] CmObject* clone() const override { return new UCommonDialog(*this); }

    // Confirming writes the open editor of every text edit to its value first.
    void notify(CmObject* sender, int32 message) override;
    // Widens the dialog (half to each side) by what the title view grows to show its text;
    // never narrows it.
    bool attached(UView* parent) override;

    bool isConfirmed() const { return m_confirmed; }
    // Whether the template made the content.
    bool hasTemplateContent() const { return m_templateContent; }
    UValueContainer& values() { return *m_values; }
    UValueProxy* getUserInput();
    UView* getInputView() const { return m_inputView; }
    UView* getTitleView() const { return m_titleView; }

    // The layout of the calls without template, from the scheme's "margin",
    // "datafieldheight" and "buttonheight".
    int32 margin();
    int32 dataFieldHeight();
    int32 buttonHeight();
    // The dialog's width and its height less a button row, inset by the margin.
    URect contentRect();
    // A group frame on contentRect, added as a subview (borrowed).
    UFrame* addContentFrame();
    // An input row of width inside a content of contentHeight: at the margin, centred
    // vertically, "datafieldheight" high.
    URect inputRect(int32 contentHeight, int32 width);

    // Adds the OK and Cancel buttons, gives focus the keyboard focus and runs the dialog
    // modally; true when it was confirmed.
    bool run(UView* focus);

private:
    // What the skin builder asks while it builds the template: the values by name and the
    // views named "title" and "userinput"; messages go to the dialog.
    class TemplateController : public IController {
    public:
        explicit TemplateController(UCommonDialog& dialog)
            : m_dialog(dialog)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override;
        uint32 addRef() override { return m_dialog.addRef(); }
        uint32 release() override { return m_dialog.release(); }
        int32 interpret(FMessage& message) override;
        UValue* findValue(const char8* name) override;
        bool checkCondition(const char8* name) override;
        CmObject* getObject(const char8* name) override;
        bool setObject(const char8* name, CmObject* object, bool shared) override;
        IController* getSubController(const char8* name) override;
        [[nodiscard]] UView* createView(UIElement*) override { return nullptr; }
        void viewCreated(UView* view, UIElement* element) override;

    private:
        UCommonDialog& m_dialog;
    };

    static uint32 dialogStyle(uint32 style);
    static void syncEdits(UView& root);
    void makeValues(const char16* title, int32 type, const char16* prompt);
    void buildTemplate();
    int32 metric(int32 index);

    TemplateController m_templateController { *this };
    IPtr<UValueContainer> m_values;
    UView* m_inputView = nullptr;
    UView* m_titleView = nullptr;
    bool m_confirmed = false;
    bool m_templateContent = false;
};

} // namespace Quillmark
