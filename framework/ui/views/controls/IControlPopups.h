#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IController;
class UView;
class UWindow;

// What a control's popup needs of the layers above the views: the skin holder's templates,
// the base view's move into a window of another type, the dialog buttons of a modal
// dialog and the run of a popup window. The skin holder installs it with
// setControlPopups; without it no popup opens.
class IControlPopups {
public:
    // The window types of moveIntoWindow (the base view's own numbering).
    static constexpr int32 kPopupWindow = 3;
    static constexpr int32 kDialogWindow = 5;

    // The style word and the dialog byte of a template.
    struct TemplateStyle {
        uint32 style = 0;
        uint8 dialog = 0;
    };
    // Template style bits that keep the position the window's type gives it.
    static constexpr uint32 kKeepPosition = 0x20c0;
    // Dialog bit: the dialog has a cancel button.
    static constexpr uint8 kWithCancel = 0x2;

    // The view built from the template of that name for the controller, for the caller;
    // null when there is no such template.
    virtual OPtr<UView> createView(const char8* name, IController* controller) = 0;
    // False when there is no such template.
    virtual bool findTemplate(const char8* name, TemplateStyle& style) = 0;
    // Moves the view into a new window of type, which holds its own reference to the view;
    // the window (borrowed), or null when the type cannot be applied.
    virtual UWindow* moveIntoWindow(UView* view, int32 type) = 0;
    // Adds the action button (result 1) and, withCancel, the cancel button (result -1) to
    // a "UModalDialog".
    virtual void addDialogButtons(UWindow* dialog, bool withCancel) = 0;
    // Runs a "UPopupWindow" until it closes.
    virtual void runPopup(UWindow* popup) = 0;

protected:
    ~IControlPopups() = default;
};

// Null while the skins are not there.
IControlPopups* controlPopups();
void setControlPopups(IControlPopups* popups);

} // namespace Quillmark
