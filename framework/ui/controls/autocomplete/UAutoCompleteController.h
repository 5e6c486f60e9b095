#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/text/FObjectDescriptionList.h"
#include "base/objects/text/IStringMatchList.h"
#include "ui/controls/autocomplete/IAutoCompleteSource.h"
#include "ui/controls/autocomplete/UAutoCompleteList.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class UPopupWindow;
class UTextEdit;
struct UKeyCode;

// Completes the text typed into a text edit whose value's target is an
// IAutoCompleteSource: after each key the candidates that match the edit's text are listed
// in a popup beside the edit (below it, or above when the edit sits in the lower third of
// the screen); the navigation keys move through the list and show the selected suggestion
// in the edit, and Return or Enter (or a double click) takes it. The edit keeps the
// keyboard.
//
// One controller runs at a time, held in a process-wide slot that the text edit's three
// hooks (autoCompleteKey, autoCompleteWheel, closeAutoComplete) fill and clear; all of it
// runs on the UI thread. The edit is borrowed: it closes the controller when its editing
// ends.
class UAutoCompleteController : public FController {
    QM_CLASS(UAutoCompleteController, FController)
public:
    // The message the controller posts to itself after a key, to update once the edit has
    // taken the key.
    static constexpr const char8* kSearchStringChanged = "SearchString Changed";
    // The row height of the popup's list and its view's style.
    static constexpr int32 kRowHeight = 20;
    static constexpr int32 kInitialColumnWidth = 250;
    // The popup keeps this far inside the screen when it changes size.
    static constexpr int32 kScreenInset = 30;

    // Takes over the caller's reference to the candidates; holds one of its own on the
    // source (may be null).
    UAutoCompleteController(UTextEdit* edit, FObjectDescriptionList* candidates, IAutoCompleteSource* source);
    // Shares edit, candidates, suggestions, source, popup and list; the popup stays the
    // other's to close.
    UAutoCompleteController(const UAutoCompleteController& other);
    UAutoCompleteController& operator=(const UAutoCompleteController&) = delete;
    // Cancels its queued messages and closes the popup it opened.
    ~UAutoCompleteController() override;
    [[nodiscard]] CmObject* clone() const override { return new UAutoCompleteController(*this); }

    // kSearchStringChanged runs the update; other messages are not handled.
    int32 handleMessage(FMessage& message) override;

    // Before the edit handles key; true when the key was consumed.
    bool handleKey(const UKeyCode& key);
    // The edit takes the suggestion of the row, the source hears of its object and the
    // desktop drops its focus view, which ends the editing.
    void commit(int32 row);

    UTextEdit* getEdit() const { return m_edit; }
    IStringMatchList* getSuggestions() const { return m_suggestions.get(); }
    UPopupWindow* getPopup() const { return m_popup.get(); }
    UAutoCompleteList* getList() const { return m_list.get(); }

    // The text edit's hooks.
    // Escape ends a running controller (the key goes on); a running controller handles
    // the key; else, when the edit's value target answers IAutoCompleteSource, a controller
    // over its candidates starts and handles the key.
    static bool autoCompleteKey(UTextEdit& edit, const UKeyCode& key);
    // A "Wheel" message goes to the open popup's list; true when it took it.
    static bool autoCompleteWheel(FMessage& message);
    static void closeAutoComplete();
    // The running controller, borrowed; null when none runs.
    static UAutoCompleteController* running();

private:
    void update();
    void openPopup();
    void resizePopup();
    void closePopup();
    // The edit's client rectangle on the screen.
    URect editOnScreen() const;
    // The keys that move through the list.
    bool moveInList(const UKeyCode& key);
    void showSelected();

    UTextEdit* m_edit;
    IPtr<FObjectDescriptionList> m_candidates;
    IPtr<IStringMatchList> m_suggestions;
    IPtr<IAutoCompleteSource> m_source;
    IPtr<UPopupWindow> m_popup;
    IPtr<UAutoCompleteList> m_list;
    // The popup opened above the edit; it keeps that side while it changes size.
    bool m_above = false;
};

} // namespace Quillmark
