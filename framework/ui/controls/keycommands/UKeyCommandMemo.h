#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class GCommand;

// A one-line reminder of a key command: the command's category and name on the left, the
// keys bound to it (without brackets) or "Not Assigned" on the right, over a grey line. A
// click opens the key-commands editor with the command selected; a command that has key
// commands opens it only while a modifier is held. Inside a popup the click closes the
// popup and the editor opens from the posted action.
//
// A memo made with a frame only names its command by the view attributes
// "commandCategory" and "commandName" and looks it up when it joins a tree. The memo holds
// a reference to its command. Main thread only.
class UKeyCommandMemo : public UControl {
    QM_CLASS(UKeyCommandMemo, UControl)
public:
    static constexpr const char16* kNotAssigned = u"Not Assigned";
    // The width added to the title and key texts by autoSize.
    static constexpr int32 kTextGap = 20;
    static constexpr const char8* kEditorCategory = "File";
    static constexpr const char8* kEditorCommand = "Key Commands";

    // The command comes from the attributes on attach.
    UKeyCommandMemo(const URect& rect, const char16* name);
    // The manager's command of that category and name; none when unknown.
    UKeyCommandMemo(const URect& rect, const char8* category, const char8* commandName, const char16* name);
    // command may be null.
    UKeyCommandMemo(const URect& rect, GCommand* command, const char16* name);
    // Shares the command and copies the title.
    UKeyCommandMemo(const UKeyCommandMemo& other);
    UKeyCommandMemo& operator=(const UKeyCommandMemo&) = delete;
    ~UKeyCommandMemo() override;

    [[nodiscard]] CmObject* clone() const override { return new UKeyCommandMemo(*this); }

    // "Wheel" passes on (0); everything else as a control.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    // Moves the right edge to fit the title and the key text; the extra sizes are unused.
    bool autoSize(int32 extraWidth, int32 extraHeight) override;
    // Looks the command up from the attributes when there is none, sets the title, sizes.
    bool attached(UView* parent) override;

    GCommand* shownCommand() const { return m_command.get(); }
    const String& getTitle() const { return m_title; }

private:
    // The manager's key text of the command (brackets included); false without keys.
    bool keyText(String& text) const;
    // Opens the editor at once, or from the posted action when the memo lies in a popup.
    void openEditor();

    IPtr<GCommand> m_command;
    String m_title { u"" };
};

} // namespace Quillmark
