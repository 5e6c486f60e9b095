#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class String;
class ULabel;
class UMatrixView;
class URect;
class UValueContainer;

// The controller of the layout organizer, the window built from the skin template
// "WindowLayoutManager": it publishes the buttons and switches the template binds to,
// makes the workspace and layout lists for the custom views "workspaceList" and
// "layoutList", titles the label "layoutsTitle", and carries out the buttons on the window
// manager. While it exists it is a dependent of the manager, so that the lists follow
// every change; it holds the views it made as plain pointers and forgets each as it goes.
// One organizer window at a time (open). Main thread only.
class UWindowManagerController : public FController {
    QM_CLASS(UWindowManagerController, FController)
public:
    // The tags of the values.
    enum Tag : int32 {
        kNewWorkspaceTag = 0,
        kRemoveWorkspaceTag = 1,
        kActivateWorkspaceTag = 2,
        kNewLayoutTag = 3,
        kRemoveLayoutTag = 4,
        kRestoreLayoutTag = 5,
        kUseIdsTag = 6,
        kKeepOpenTag = 7,
        kProjectLayoutsTag = 8,
        kOkTag = 9,
        kLayoutToWorkspaceTag = 10,
        kWorkspaceToLayoutTag = 11,
        kAutoInstantiateTag = 12,
    };
    static constexpr const char8* kTemplateName = "WindowLayoutManager";
    static constexpr const char8* kWorkspaceListName = "workspaceList";
    static constexpr const char8* kLayoutListName = "layoutList";
    static constexpr const char8* kTitleLabelName = "layoutsTitle";
    static constexpr int32 kRowHeight = 16;

    // The values with the manager's options; a dependent of the manager.
    UWindowManagerController();
    // The same views and a container with the same values, targeting the copy.
    UWindowManagerController(const UWindowManagerController& other);
    UWindowManagerController& operator=(const UWindowManagerController&) = delete;
    ~UWindowManagerController() override;

    [[nodiscard]] CmObject* clone() const override { return new UWindowManagerController(*this); }

    // Activates the organizer window when there is one; otherwise builds the template from
    // the current skin holder into a new panel window, adds it to the desktop and focuses
    // it. Nothing without the template. The window keeps the controller alive.
    static void open();
    // The window manager's number asker ("Workspace X"): the number popup under title,
    // the first key within UPopupInput::kInitialTimeout and each further digit within
    // kDigitTimeout; false when the user cancels. Installed with the organizer at start.
    static bool askNumber(const String& title, int32& number);

    // IController
    UValue* findValue(const char8* name) override;
    // The two lists, sized after their elements and remembered; none for other names.
    [[nodiscard]] UView* createView(UIElement* element) override;
    // Takes the label "layoutsTitle" and titles it.
    void viewCreated(UView* view, UIElement* element) override;
    // Every view the template builds passes viewCreated; the view itself is kept.
    UView* verifyView(UView* view, UIElement* element) override;

    // The manager's changes refresh both lists; the values carry out their actions.
    void notify(CmObject* changed, int32 message) override;
    // Redraws the list when its row count matches the items, else sets the count and
    // clears the selection. Nothing for null.
    void refreshList(UMatrixView* list);

    UMatrixView* getWorkspaceList() const { return m_workspaceList; }
    UMatrixView* getLayoutList() const { return m_layoutList; }
    ULabel* getTitleLabel() const { return m_titleLabel; }
    UValueContainer& getValues() const { return *m_values; }

private:
    void addValues();
    [[nodiscard]] UMatrixView* makeList(const URect& size, bool workspaces);
    void watch(UView* view);
    void forget(UView* view);
    void valueChanged(UValue& value);
    void addItem(bool workspaces);
    void removeSelected(bool workspaces);
    void activateSelected(bool workspaces);
    void convertSelected(bool workspaces);
    void updateTitle();
    void closeDialog();

    UMatrixView* m_workspaceList = nullptr;
    UMatrixView* m_layoutList = nullptr;
    ULabel* m_titleLabel = nullptr;
    OPtr<UValueContainer> m_values;
};

} // namespace Quillmark
