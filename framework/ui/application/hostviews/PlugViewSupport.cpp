/*
 * Gives the views that embed a foreign plug-in view their shared handling of geometry, focus,
 * resizing and exceptions, as helpers without state. For a resize, newFrameFor computes the new
 * frame and tells whether it differs, and growWindow changes the window by the same difference.
 * guarded turns an exception thrown by a call into a plain result.
 */
#include "ui/application/hostviews/PlugViewSupport.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

Rect PlugViewSupport::windowRectOf(UView& view)
{
    UPoint origin(0, 0);
    view.clientToWindow(origin);
    // Only the size comes from the frame; the corner is the client origin (0, 0) converted to
    // window coordinates.
    const URect& frame = view.getFrame();
    return Rect(origin.x, origin.y, origin.x + width(frame), origin.y + height(frame));
}

void PlugViewSupport::focusWhenNone(UView& view)
{
    UWindow* window = view.getWindow();
    if (window && !window->getFocusView())
        window->setFocusView(&view);
}

tresult PlugViewSupport::guarded(const String& owner, tresult fallback, const std::function<tresult()>& call)
{
    try {
        return call();
    } catch (...) {
        if (owner.isEmpty())
            return fallback;
        String text(TranslationTable::translateText(u"An exception occurred. Save your work and restart the application."));
        text.append(u"\n");
        text.append(TranslationTable::translateText(u"The exception was thrown because of the plug-in :"));
        text.append(u"\n\n");
        text.append(owner);
        if (text.toWideString())
            showAlert(text.wideText());
        return fallback;
    }
}

bool PlugViewSupport::newFrameFor(UView& view, const Rect& size, Rect& frame)
{
    const URect& current = view.getFrame();
    frame = Rect(current.left, current.top, current.left + width(size), current.top + height(size));
    return frame != static_cast<const Rect&>(current);
}

void PlugViewSupport::growWindow(UView& view, const Rect& oldFrame, const Rect& frame)
{
    UWindow* window = view.getWindow();
    if (!window)
        return;
    const URect& outer = window->getFrame();
    // Applying just the difference keeps the space around the view: when the view goes from
    // 400x300 to 500x280, a window of 800x600 becomes 900x580.
    int32 dx = width(frame) - width(oldFrame);
    int32 dy = height(frame) - height(oldFrame);
    window->setSize(URect(outer.left, outer.top, outer.right + dx, outer.bottom + dy), true);
}

} // namespace Quillmark
