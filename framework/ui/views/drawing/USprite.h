#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/drawing/ISprite.h"
#include "ui/views/drawing/USpriteView.h"

#include <functional>

namespace Quillmark {

class UDrawPort;
class UWindow;

// A piece of drawing that floats over a host view and follows the mouse: the draw callback
// paints it into a view of its own, the last subview of the host's window, clipped to the
// part of the host that is visible. The sprite depends on the host while it is shown and
// follows it when the host moves. The host is not referenced: it outlives the sprite.
//
// The sprite view belongs to the sprite that made it: that sprite's removeView (and
// destructor) takes it out of its window and releases it. A clone shares the view with a
// reference of its own, which its removeView (and destructor) only releases. UI thread only.
class USprite : public CmObject, public ISprite {
    QM_CLASS(USprite, CmObject)
public:
    using DrawCallback = std::function<void(UDrawPort& port, USprite& sprite)>;

    // With a window above the host, rect is taken in the host's client coordinates and the
    // grab point becomes the hot spot; without one the rectangle stays as given.
    USprite(UView* host, const URect& rect, DrawCallback drawCallback, const UPoint& grabPoint, void* userData);
    // The same callback, data, rectangles, host and view (one more reference); the copy
    // depends on nothing.
    USprite(const USprite& other);
    USprite& operator=(const USprite&) = delete;
    ~USprite() override;

    [[nodiscard]] CmObject* clone() const override { return new USprite(*this); }

    void createView() override;
    void removeView() override;
    // The top left corner goes to mouse less the hot spot; an equal position redraws nothing.
    void setRect(const UPoint& mouse);
    // ISprite's form: the top left corner goes to r's, the size kept.
    void setRect(const URect& r) override;
    void setDrawCallback(DrawCallback drawCallback);
    void setUserData(void* userData) { m_userData = userData; }
    void* getUserData() const { return m_userData; }

    // Follows the host when it moves.
    void notify(CmObject* sender, int32 message) override;
    // Draws into port through the callback; nothing without one.
    void drawContent(UDrawPort& port);

    const URect& getRect() const { return m_rect; }
    const UPoint& getHotSpot() const { return m_hotSpot; }
    const UPoint& getPosition() const { return m_position; }
    UView* getHost() const { return m_host; }
    // Null while hidden.
    USpriteView* getView() const { return m_view.get(); }
    bool hasDrawCallback() const { return bool(m_drawCallback); }

    // ISprite's maker: a sprite over the window filled with a standard colour.
    static std::unique_ptr<ISprite> makeFilled(UWindow& window, const URect& rect, int32 standardColor);

private:
    void reposition(bool redraw);

    DrawCallback m_drawCallback;
    void* m_userData;
    URect m_rect;
    UPoint m_hotSpot;
    UPoint m_position;
    UView* m_host;
    OPtr<USpriteView> m_view;
};

} // namespace Quillmark
