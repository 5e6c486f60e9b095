#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UBitmap;

// A clickable view that carries an address, shown as its tool tip. A click posts the
// address to the process-wide browser ("mailTo" with what follows a leading "mailto:",
// else "openURL"), so that it opens on a later pass of the message loop; before any browser
// exists the view acts as a plain view. The hand cursor shows while the mouse is over it.
class ULinkView : public UView {
    QM_CLASS(ULinkView, UView)
public:
    // An empty frame and address.
    ULinkView() = default;
    ULinkView(const URect& frame, const char16* address);
    // The view and the address; the copy has no subviews and so no inner view.
    ULinkView(const ULinkView& other);
    ULinkView& operator=(const ULinkView&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new ULinkView(*this); }

    // An underlined label of the title in the scheme's "hyperlink" colour, sized to its
    // text and following the link view's size, inside a link view sized to it.
    static OPtr<ULinkView> createTextLink(const URect& frame, const char16* title, const char16* address);
    // A link holding an image of bitmap at its origin, the frame's size; no inner view.
    static OPtr<ULinkView> createImageLink(const URect& frame, UBitmap* bitmap, const char16* address);

    // Sets the address and the tool tip.
    void setURL(const char16* address);
    const String& getURL() const { return m_address; }
    // The label that shows the link, or null.
    UView* getInnerView() const { return m_innerView; }

    // Names the inner view; the link view itself keeps no name.
    void setName(const char16* name) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseDown(UPoint& p) override;

private:
    // One of the view's own subviews.
    UView* m_innerView = nullptr;
    String m_address;
};

} // namespace Quillmark
