#pragma once

#include "base/core/object/IPtr.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class GFolderViewer;

// The one-line bar above a folder viewer: "Viewing: " and the folder's path from the root,
// names joined by backslashes, kept as the view's name. It holds a reference to the viewer
// and is its dependent from construction to destruction; the viewer's message 1 (a new
// folder) updates the title. The client area is the frame inset by 2 on the left, top and
// bottom and 1 on the right. Main thread only.
class GFolderTitleView : public UView {
    QM_CLASS(GFolderTitleView, UView)
public:
    GFolderTitleView(const URect& frame, GFolderViewer* viewer);
    GFolderTitleView(const GFolderTitleView& other);
    GFolderTitleView& operator=(const GFolderTitleView&) = delete;
    ~GFolderTitleView() override;

    [[nodiscard]] CmObject* clone() const override { return new GFolderTitleView(*this); }

    // The folder's path becomes the name; the text right of 50 pixels is redrawn.
    virtual void updateTitle();
    GFolderViewer* getViewer() const { return m_viewer; }

    void notify(CmObject* changed, int32 message) override;
    bool draw(const URect& update) override;
    // The frame around the client area.
    bool drawBackground(const URect& update) override;
    void updateClientRect() override;

private:
    IPtr<GFolderViewer> m_viewer;
};

} // namespace Quillmark
