#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class GTreeView;
class GWindowsInformer;
class UStringListValue;

// The window browser's content: the desktop's windows as a tree and a column of buttons
// that act on the selected windows, on them with the windows they own ("Cascaded") or on
// every window ("All"): "OK", the mode, "Activate" (not in the stand-alone mode, whose
// dialog activates through "OK"), "Minimize", "Restore" and "Close Windows". "OK" and Cancel go
// to the view's window. Main thread only.
class GWindowsBrowserView : public UView {
    QM_CLASS(GWindowsBrowserView, UView)
public:
    enum Tag : int32 {
        kCancelTag = -1,
        kOkTag = 1,
        kMinimizeTag = 1000,
        kRestoreTag = 1001,
        kCloseTag = 1002,
        kCascadeTag = 1003,
        kActivateTag = 1004,
    };
    enum Mode : int32 { kSelected,
        kCascaded,
        kAll };
    static constexpr const char8* kHelpLocator = "window/windows";

    explicit GWindowsBrowserView(const URect& frame);
    GWindowsBrowserView(const GWindowsBrowserView&) = delete;
    GWindowsBrowserView& operator=(const GWindowsBrowserView&) = delete;
    ~GWindowsBrowserView() override;

    void notify(CmObject* changed, int32 message) override;

    GWindowsInformer* getInformer() const { return m_informer; }
    // The tree of the windows, a viewer of the informer.
    GTreeView* getTreeView() const { return m_treeView; }
    UStringListValue* getModeValue() const { return m_modeValue; }
    // The selected windows, in selection order.
    void collectSelectedWindows(CmContainer& windows);
    // Whether minimizing or restoring a window also takes the windows it owns.
    static bool isCascading();
    static void setCascading(bool on);

private:
    void addTreeView(int32 margin, int32 columnWidth);
    void addControls(int32 margin, int32 buttonHeight, int32 columnWidth);
    void act(int32 tag);
    void collectTargets(CmContainer& windows);

    IPtr<GWindowsInformer> m_informer;
    UStringListValue* m_modeValue { nullptr };
    GTreeView* m_treeView { nullptr };
};

} // namespace Quillmark
