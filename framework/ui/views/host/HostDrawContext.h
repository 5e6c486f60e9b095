/*
 * Declares a reference counted adapter that lets outside code draw on a framework device through
 * an interface. The device is given at construction or attached later by a derived class through
 * setDevice, and the drawing methods work on whichever device is held at that moment.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/views/host/IHostDrawContext.h"

namespace Quillmark {

// IHostDrawContext on a framework draw device (a view's port, an offscreen), which it
// references; without one every operation does nothing. UI thread only.
class HostDrawContext : public FObject, public IHostDrawContext {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The null default serves derived classes that get their device later.
    explicit HostDrawContext(UDrawDevice* device = nullptr);
    HostDrawContext(const HostDrawContext&) = delete;
    HostDrawContext& operator=(const HostDrawContext&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // No reference is added: the pointer is good while the context keeps this device.
    UDrawDevice* getDevice() const { return m_device.get(); }

    void setPen(uint32 argb, int32 width, float opacity) override;
    void setBrush(uint32 argb, float opacity) override;
    void setFont(const char16* faceName, int32 size, int32 style, float opacity) override;
    void setFontObject(FUnknown* font) override;
    void setFontColor(uint32 argb) override;
    void drawLine(const Point& from, const Point& to) override;
    void drawRect(const Rect& rect, int32 mode) override;
    void drawEllipse(const Rect& rect, int32 mode) override;
    void drawPolygon(FUnknown* polygon, int32 mode) override;
    void drawPolyline(FUnknown* polygon) override;
    void drawString(const char16* text, const Rect& rect, int32 flags, int32 margin) override;
    void getStringWidth(const char16* text, int32& width) override;
    void drawBitmap(FUnknown* bitmap, const Rect& source, const Rect& destination) override;
    void drawBitmapAt(FUnknown* bitmap, const Point& point) override;
    void setClipRect(const Rect& rect) override;
    void getClipRect(Rect& rect) override;
    void scrollRect(const Rect& rect, const Point& delta) override;
    void drawBitmapAlpha(FUnknown* bitmap, const Rect& source, const Rect& destination, int32 alpha) override;

protected:
    // Protected, so that outside code cannot delete a context or put one on the stack; its life
    // ends through its reference count.
    ~HostDrawContext() override = default;
    // Takes a reference to the new device and drops the old one, so a caller may pass a temporary.
    void setDevice(UDrawDevice* device) { m_device = device; }

private:
    IPtr<UDrawDevice> m_device;
};

} // namespace Quillmark
