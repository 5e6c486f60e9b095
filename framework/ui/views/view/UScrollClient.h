#pragma once

#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// The clipping view of a scroll view that holds its content. Views inside take its
// background.
class UScrollClient : public UView {
    QM_CLASS(UScrollClient, UView)
public:
    // The background starts as a copy of the scheme's "workarea" brush.
    UScrollClient(const URect& frame, UScheme* scheme);
    UScrollClient(const UScrollClient& other) = default;
    UScrollClient& operator=(const UScrollClient&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UScrollClient(*this); }

    const UBrush& getBackground() const { return m_background; }
    void setBackground(const UBrush& brush) { m_background = brush; }

    // "ContextMenu" reaches the content only when the client itself is its base view.
    int32 handleMessage(FMessage& message) override;
    // Fills the background as the scroll view's style says, then draws the subviews.
    bool draw(const URect& update) override;
    UBrush getBackgroundBrush() override { return m_background; }
    // Sends "UpdateSize" to the content and fits it to the client where the scroll view's
    // style asks, then lays out the subviews.
    void onSize(const URect& oldClient) override;
    // A content that resizes itself updates the scroll view's bars and ranges.
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;

private:
    UView* content() const { return getFirstSubview(); }
    uint64 scrollStyle() const;

    UBrush m_background;
};

} // namespace Quillmark
