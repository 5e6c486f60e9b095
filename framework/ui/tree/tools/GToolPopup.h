#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/graphics/types/UPoint.h"

namespace Quillmark {

class GEditController;
class USizeGrip;
class UTimer;

// The tool popup: every visible tool of an edit controller as a grid of buttons under the
// mouse. A press on a button (or, opened by a right click, the release) posts the
// controller "Select Tool" with the button's number; the first release that reaches the
// popup closes it. The user reshapes the grid with the grip (2 seconds without pointer
// movement start a resize); the number of rows is stored per tool count in "GToolPopupDefaults"
// when the popup goes, and taken up by the next one.
//
// Made by the edit controller, which does not keep it: the popup shows itself, takes the
// mouse capture and lives while it is open. The controller is not counted. A copy shows
// nothing and holds neither timer nor grip. Main thread only.
class GToolPopup : public UPopupWindow {
    QM_CLASS(GToolPopup, UPopupWindow)
public:
    static constexpr const char8* kDefaultsSection = "GToolPopupDefaults";
    static constexpr const char8* kRowsKey = "requiredRowsFor_%d_Tools";
    // rows for a grid of one column.
    static constexpr int32 kOneColumn = 1000;
    static constexpr int32 kRestMilliseconds = 2000;
    static constexpr int32 kButtonSize = 25;
    static constexpr const char8* kButtonBitmap = "bmToolPopupSwitch";
    static constexpr const char8* kFrameBitmap = "bmToolPopupFrame";

    GToolPopup(GEditController* controller, bool openedByRightClick);
    GToolPopup(const GToolPopup& other);
    GToolPopup& operator=(const GToolPopup&) = delete;
    ~GToolPopup() override;
    [[nodiscard]] CmObject* clone() const override { return new GToolPopup(*this); }

    // A button's value posts "Select Tool"; a tool's option change goes to the controller.
    void notify(CmObject* sender, int32 message) override;
    // The rest timer starts a resize, unless a popup menu is tracked.
    int32 handleMessage(FMessage& message) override;
    bool onMouseUp(UPoint& point) override;
    bool onMouseMove(UPoint& point) override;
    bool onMouseEnter(UPoint& point) override;
    bool onMouseLeave(UPoint& point) override;
    // Snaps the frame to whole rows and columns of buttons that hold every tool.
    bool setSize(const URect& frame, bool redraw) override;
    void updateClientRect() override;

    // Lays the grid out for the rows value.
    void applyRows();
    // Places the buttons left to right, in rows as wide as the client area.
    void layoutButtons();
    // Moves the pointer onto the grip and lets it track a resize.
    void startResize();
    // The preference key of the tool count.
    const char8* getDefaultsKey();
    int32 getRows() const { return m_rows; }
    int32 getToolCount() const { return m_toolCount; }
    const UPoint& getButtonSize() const { return m_buttonSize; }

private:
    void addButtons();
    void addFrameAndGrip();
    void placeUnderMouse();
    void storeRows();

    GEditController* m_controller;
    bool m_openedByRightClick;
    int32 m_rows = 1;
    OPtr<UTimer> m_timer;
    USizeGrip* m_grip = nullptr;
    UPoint m_buttonSize;
    int32 m_toolCount = 0;
    String m_key;
};

} // namespace Quillmark
