#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/layout/ULayout.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class IController;
class UCustomViewSettings;

// A container whose content the user customises: the visible items of its settings, each
// a view built from a template, in one row (or, with the settings' style kVertical, one
// column) of equal cross size. A right click shows the settings' "Customize View" menu
// (with kExtended the menu goes into the context menu the framework collects instead),
// sizable items get a drag bar on their trailing edge, and the content is built at the
// first attach and again on every change of the settings. Leaving the window tree stores
// the settings' state and tells the controller "Close State".
//
// The view holds a reference to its settings and binds them to itself, its controller and
// its layout; the binding is undone as the view goes.
class UCustomView : public UView {
    QM_CLASS(UCustomView, UView)
public:
    // Set until the first attach builds the content.
    static constexpr uint16 kNotBuilt = 0x1;
    // The width of a sizable item's drag bar, and the free pixel beyond it.
    static constexpr int32 kHandleThickness = 4;
    static constexpr int32 kHandleInset = 5;

    // Takes over the caller's reference to settings (not null).
    UCustomView(const URect& frame, UCustomViewSettings* settings, IController* controller);
    // Shares the settings.
    UCustomView(const UCustomView& other);
    UCustomView& operator=(const UCustomView&) = delete;
    ~UCustomView() override;

    [[nodiscard]] CmObject* clone() const override { return new UCustomView(*this); }

    // "ContextMenu" adds the settings' menu with kExtended (2); "UExpandViewAware" 1; the
    // family message goes to the settings; the rest 0.
    int32 handleMessage(FMessage& message) override;
    // A right click alone shows the menu of the innermost custom view under it.
    bool onMouseDown(UPoint& p) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    // Gives a sizable item's view its hover pad and drag bar.
    static void addSizeHandle(UView& itemView, bool vertical);

    UCustomViewSettings* getSettings() const { return m_settings.get(); }
    ULayout& getLayout() { return m_layout; }
    uint16 getState() const { return m_state; }

private:
    bool showNestedMenu(const UPoint& p);

    ULayout m_layout;
    IPtr<UCustomViewSettings> m_settings;
    uint16 m_state = kNotBuilt;
};

} // namespace Quillmark
