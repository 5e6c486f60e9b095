#pragma once

#include "base/core/object/OPtr.h"
#include "platform/x11/XWindow.h"
#include "ui/application/native/MenuLayout.h"
#include "ui/graphics/UBitmap.h"

#include <functional>
#include <memory>

namespace Quillmark {

class MenuPainter;
class NativeMenu;

// One popup menu on an X display: an override-redirect window showing a back buffer that
// the painter fills, with one highlighted row. Exposures are served from the back buffer;
// every other event of the window goes to the input handler.
class MenuWindow final : public platform::XEventHandler {
public:
    using InputHandler = std::function<void(const platform::XEvent& event)>;

    // Lays the menu out; the window is made by show.
    MenuWindow(NativeMenu& menu, MenuPainter& painter);
    ~MenuWindow();
    MenuWindow(const MenuWindow&) = delete;
    MenuWindow& operator=(const MenuWindow&) = delete;

    NativeMenu& menu() const { return m_menu; }
    const MenuLayout& layout() const { return m_layout; }
    // The window's size: the layout's, cut to limit.
    Point size() const { return m_size; }

    // Makes the window with its top left at a screen point, paints and maps it; false
    // when the server refuses it.
    bool show(platform::XConnection& connection, const Point& topLeft, const Point& limit, InputHandler input);
    platform::XWindow* xWindow() const { return m_xWindow.get(); }
    Rect screenRect() const;

    int32 highlight() const { return m_highlight; }
    // Paints the row (-1: none) as highlighted and shows it.
    void setHighlight(int32 row);
    // The row under a screen point, -1 for none.
    int32 rowAt(const Point& screen) const;
    // A row's rectangle on the screen.
    Rect rowRect(int32 row) const;

    // platform::XEventHandler
    void handleXEvent(const platform::XEvent& event) override;

private:
    void repaint();
    void upload(const Rect& rect);

    NativeMenu& m_menu;
    MenuPainter& m_painter;
    MenuLayout m_layout;
    Point m_size;
    Point m_origin;
    int32 m_highlight = -1;
    OPtr<UBitmap> m_buffer;
    std::unique_ptr<platform::XWindow> m_xWindow;
    InputHandler m_input;
};

} // namespace Quillmark
