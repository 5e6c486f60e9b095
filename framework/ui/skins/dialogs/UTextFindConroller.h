#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "ui/application/events/IUIEventHandler.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class CmLinkedList;
class UControl;
class UTextEditorBuffer;
class UValueContainer;
class UWindow;

// The controller of the text editor's "Find" window for one buffer shown in an editor
// view. It publishes the values that the template "FindTextDialog" binds to by name,
// searches the editor on Enter in the text field or "Find Next", keeps a most-recent-first
// history of the searched texts, and closes the window on Close or Escape. "Match Case",
// "Match Whole Word" and the history reach the preference section named by the caller
// only through Close. The controller holds the buffer; its key handler is registered
// from construction to destruction. Main thread only.
class UTextFindConroller : public FController {
    QM_CLASS(UTextFindConroller, FController)
public:
    enum Tag : int32 {
        kFindTextTag = 0,
        kMatchCaseTag = 1,
        kMatchWholeWordTag = 2,
        kFindNextTag = 3,
        kCloseTag = 4,
        kHistoryTag = 5,
    };
    static constexpr const char8* kTemplateName = "FindTextDialog";
    static constexpr const char8* kHistoryKey = "FindHistory";
    static constexpr const char8* kMatchCaseKey = "Match Case";
    static constexpr const char8* kMatchWholeWordKey = "Match Whole Word";
    // The history entries loaded at most.
    static constexpr int32 kMaxHistory = 31;
    // A selection of fewer characters starts the find text.
    static constexpr int32 kMaxSelectionChars = 25;
    static constexpr const char8* kRequestFocus = "requestFocus";

    UTextFindConroller(UTextEditorBuffer* buffer, const char8* settingsName);
    UTextFindConroller(const UTextFindConroller&) = delete;
    UTextFindConroller& operator=(const UTextFindConroller&) = delete;
    ~UTextFindConroller() override;

    // Builds the template (null: "FindTextDialog", loaded into the current skin when it is
    // missing) for this controller and shows it in a window of its own owned by parent;
    // the window, or null when nothing was built.
    UWindow* openWindow(UWindow* parent, const char8* templateName);

    void notify(CmObject* sender, int32 message) override;
    // "ModelCompare", "requestFocus" and "Before Open" (1); others 0.
    int32 handleMessage(FMessage& message) override;
    UValue* findValue(const char8* name) override;
    CmObject* getObject(const char8* name) override;

    UValueContainer& getValues() const { return *m_values; }
    UWindow* findWindow() const;

private:
    // Escape without a modifier closes the find window.
    class KeyHandler : public IUIEventHandler {
    public:
        explicit KeyHandler(UTextFindConroller& owner)
            : m_owner(owner)
        {
        }
        bool onMouseDown(UWindow*, uint16) override { return false; }
        bool onMouseUp(UWindow*, uint16) override { return false; }
        bool onMouseMove(UWindow*) override { return false; }
        void onMouseLeave(UWindow*) override { }
        bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return false; }
        bool onKeyDown(const UKeyCode& key) override;
        bool onKeyUp(const UKeyCode&) override { return false; }
        void onWindowMoved(UWindow*) override { }
        void onWindowSized(UWindow*) override { }
        void onWindowShown(UWindow*, bool) override { }
        void onApplicationActivated(bool) override { }

    private:
        UTextFindConroller& m_owner;
    };

    void search();
    void close();
    // The control in view's tree that takes the focus and is bound to "findText".
    UControl* findTextControl(UView& view, bool shownOnly) const;

    KeyHandler m_keyHandler { *this };
    IPtr<UTextEditorBuffer> m_buffer;
    OPtr<UValueContainer> m_values;
    String m_settingsName;
    // Owned by the preference section.
    CmLinkedList* m_history = nullptr;
};

} // namespace Quillmark
