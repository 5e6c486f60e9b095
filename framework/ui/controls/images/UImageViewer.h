#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

// Shows one bitmap in the view: at its own size, stretched, or shrunk to fit with its
// aspect ratio kept, optionally centred; the client rectangle is the rectangle the bitmap
// is drawn into. Its context menu switches fitting. Mouse downs and data dragged onto it
// go to the handler given at construction as messages whose attribute kViewerAttribute is
// the viewer: kMouseDownMessage, kWantsDropMessage (1 accepts) and kDropMessage (1 takes
// it), the last two with the dragged data as kDragPackAttribute. Without a handler nothing
// is sent and drops are refused. Main thread only.
class UImageViewer : public UView {
    QM_CLASS(UImageViewer, UView)
public:
    enum DisplayFlags : uint32 {
        kCenter = 0x1,
        kFit = 0x2,
        kKeepAspect = 0x4,
        // The viewer answers no context-menu messages itself.
        kNoContextMenu = 0x8,
    };
    // The tag of the fitting entry of the context menu.
    static constexpr int32 kFitTag = 0;
    static constexpr const char8* kViewerAttribute = "UImageViewer";
    static constexpr const char8* kDragPackAttribute = "dragPack";
    static constexpr const char8* kMouseDownMessage = "UImageViewer onMouseDown";
    static constexpr const char8* kWantsDropMessage = "UImageViewer wantsDrop?";
    static constexpr const char8* kDropMessage = "UImageViewer onDrop";

    // handler (not owned, may be null) hears the viewer's messages. Keeps the aspect ratio.
    UImageViewer(const URect& frame, CmObject* handler);
    // The same bitmap (a reference of its own), flags, handler and drop state.
    UImageViewer(const UImageViewer& other) = default;
    UImageViewer& operator=(const UImageViewer&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UImageViewer(*this); }

    // Null shows nothing; the image rectangle follows and the frame is redrawn.
    void setBitmap(UBitmap* bitmap);
    UBitmap* getBitmap() const { return m_bitmap.get(); }
    uint32 getDisplayFlags() const { return m_displayFlags; }
    void setDisplayFlags(uint32 flags);

    // "ContextMenu" adds the fitting entry (2, or -1 without "Menu" and "Where");
    // "MenuSelect" of the entry switches fitting (2, or -1 without "MenuItem"). Every
    // answer but -1 is the handler's answer when there is a handler.
    int32 handleMessage(FMessage& message) override;
    // The whole bitmap scaled into the client rectangle. True.
    bool drawBackground(const URect& update) override;
    // The handler hears of it first.
    bool onMouseDown(UPoint& p) override;
    // Asks the handler whether it takes the data; false without one or while hidden.
    bool onDragEnter(CmObject* dragPack) override;
    bool onDragOver(CmObject*) override { return m_dropAccepted; }
    bool onDragLeave(CmObject*) override { return m_dropAccepted; }
    // 2 when the handler took the data, else 0.
    int32 onDrop(CmObject* dragPack) override;
    // Only redraws the frame; subviews keep their places.
    void onSize(const URect& oldClient) override;
    // The image rectangle.
    void updateClientRect() override;

private:
    // Sends the message of name with the viewer (and dragPack when given); the handler's
    // answer, 0 without a handler.
    int32 tellHandler(const char8* name, CmObject* dragPack);
    void refit();

    IPtr<UBitmap> m_bitmap;
    uint32 m_displayFlags = kKeepAspect;
    CmObject* m_handler = nullptr;
    bool m_dropAccepted = false;
};

} // namespace Quillmark
