/*
 * Draws a button in layers from scheme colours: face, thin frame, image and title, then the focus
 * and the base's drawing. draw derives from the value and the frame index whether the button is
 * lit or active, and kRollover and kNoDraw decide which layers appear. The helpers share that one
 * port and do not keep state between draws.
 */
#include "ui/controls/switches/UTransparentButton.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

UTransparentButton::UTransparentButton(const URect& size, UBitmap* image, int32 style)
    : USwitchBase(size, nullptr, image, style)
{
}

UTransparentButton::UTransparentButton(const URect& size, const char16* title, int32 style)
    : UTransparentButton(size, nullptr, nullptr, style, title)
{
}

UTransparentButton::UTransparentButton(const URect& size, UValue* value, UBitmap* image, int32 style, const char16* title)
    : USwitchBase(size, value, image, style)
{
    if (title)
        setName(title);
}

bool UTransparentButton::isInteractive()
{
    if (getImage() || !getName().isEmpty() || hasOption(kNoDraw))
        return true;
    return !hasOption(kDragTransparent);
}

bool UTransparentButton::draw(const URect& update)
{
    bool rollover = hasOption(kRollover);
    bool noDraw = hasOption(kNoDraw);
    if (noDraw && !rollover)
        return UView::draw(update);
    // Index 1 lights the button even when its value is off, and an index above 0 makes it active.
    // Index 2 with the value off is active but not lit; a kMultiple button that is on at index 0
    // is lit but not active.
    int32 pointer = getFrameIndex();
    bool on = (getValue() > getMin()) != hasOption(kInvert);
    bool lit = on || pointer == 1;
    bool active = pointer > 0 || (lit && getKind() != kMultiple);
    if (noDraw && !active && !lit)
        return UView::draw(update);
    {
        UDrawPort port(this);
        URect client(0, 0, getWidth(), getHeight());
        bool hasTitle = !getName().isEmpty();
        // kNoDraw gets this far only together with kRollover, and then a face is drawn only behind
        // a title.
        if (!noDraw || hasTitle)
            drawFace(port, client, active);
        UScheme* scheme = getScheme();
        if (scheme && (!rollover || active || lit))
            scheme->drawThinFrame(port, URect(0, 0, getWidth() - 1, getHeight() - 1), lit);
        // The image moves by one pixel when lit, except on a rollover button without kNoDraw.
        if (getImage())
            drawImage(port, client, hasTitle, lit && (!rollover || noDraw));
        if (hasTitle)
            drawTitle(port, client);
    }
    if (hasFocus())
        drawFocus(true);
    return UView::draw(update);
}

void UTransparentButton::drawFace(UDrawPort& port, const URect& client, bool active)
{
    UScheme* scheme = getScheme();
    if (!hasOption(kRollover)) {
        if (scheme) {
            port.setBrush(scheme->getBrush(UScheme::kButtonFace));
            port.fillRect(client);
        }
        return;
    }
    if (!active)
        return;
    // kRolloverFace is the colour used when there is no default scheme to ask.
    UColor face(kRolloverFace);
    IViewApplication* application = viewApplication();
    if (UScheme* defaults = application ? application->getDefaultScheme() : nullptr)
        defaults->findNamedColor(kRolloverColorName, face);
    port.setBrush(UBrush(face));
    port.fillRect(client);
}

void UTransparentButton::drawImage(UDrawPort& port, const URect& client, bool hasTitle, bool pushedIn)
{
    UBitmap* image = getImage();
    Rect box(0, 0, image->getWidth(), image->getHeight());
    if (hasTitle) {
        // Beside a title the image is centred only vertically and indented from the left; alone it
        // is centred both ways.
        box.centerV(client);
        box.moveTo(Point(box.left + kImageIndent, box.top));
    } else {
        box.center(client);
    }
    if (pushedIn)
        box.moveTo(Point(box.left + 1, box.top + 1));
    // A disabled button without an inactive image shows no image.
    UBitmap* shown = isValueEnabled() ? image : getInactiveImage();
    if (shown)
        port.drawBitmapAt(shown, Point(box.left, box.top), 0);
}

void UTransparentButton::drawTitle(UDrawPort& port, const URect& client)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    UFont font = scheme->getFont(UScheme::kSmallLabelFont);
    font.setMode(0);
    font.setColor(scheme->getColor(isValueEnabled() ? UScheme::kLabelColor : UScheme::kLabelColorInactive));
    port.setFont(font);
    // An image 16 wide starts the title at 16 + 3 + 3 = 22, and the same 22 comes off the right
    // edge: 100 becomes 78.
    int32 x0 = getImage() ? getImage()->getWidth() + kImageIndent + kTitleIndent : 0;
    port.drawString(getName().wideText(), Rect(x0, 0, client.right - x0, client.bottom), getImage() ? 1 : 0, 0);
}

} // namespace Quillmark
