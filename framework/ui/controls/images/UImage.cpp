/*
 * Keeps a list of shared bitmaps and draws the current one, and makes the view kinds that draw a
 * bitmap in other ways. The list holds the references, while the current bitmap is a plain pointer
 * into it, so each path that removes the current entry must also clear or replace that pointer. A
 * bound value drives the selection through notify: a UBitmapValue replaces the list, another value
 * is used as an index. Mouse events are passed to an optional listener that is not owned.
 */
#include "ui/controls/images/UImage.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UBitmapValue.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/URepeatedHorizontalMarginImage.h"
#include "ui/controls/images/URepeatedImage.h"
#include "ui/controls/images/URepeatedVerticalMarginImage.h"
#include "ui/controls/images/UScaledImage.h"
#include "ui/controls/images/UScaledMarginImage.h"
#include "ui/controls/images/USnapScaledImage.h"
#include "ui/controls/images/UTiledBorderImage.h"
#include "ui/controls/images/UTiledMarginImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/ImageFitting.h"
#include "ui/views/drawing/UDrawPort.h"

#include <algorithm>
#include <new>

namespace Quillmark {

namespace {

// The animation mode of the animated images that create makes: an endless loop.
constexpr int32 kLoopingAnimationMode = 17;

} // namespace

OPtr<UImage> UImage::create(const URect& frame, UBitmap* bitmap, int32 type, const URect& margins)
{
    UImage* made = nullptr;
    // The low 16 bits must match a kind exactly; flags above them do not affect the choice but
    // stay in the type that is passed on. For example 0x10001 selects kScale (0x1) and still
    // carries kKeepAspect.
    switch (static_cast<int16>(type & 0xFFFF)) {
    case kScale:
        made = new (std::nothrow) UScaledImage(frame, bitmap, type);
        break;
    case kRepeatAcross:
    case kRepeatDown:
    case kRepeatBoth:
        made = new (std::nothrow) URepeatedImage(frame, bitmap, type);
        break;
    case kAcrossMargin:
        made = new (std::nothrow) URepeatedHorizontalMarginImage(frame, bitmap, type, margins);
        break;
    case kDownMargin:
        made = new (std::nothrow) URepeatedVerticalMarginImage(frame, bitmap, type, margins);
        break;
    case kAnimate:
    case kAnimateScaled:
        // The type's lowest bit is the auto-start bit of UAnimatedImage: 0x29 plays as soon as the
        // view is shown, while 0x28 waits for startAnimation, as there is no control value.
        made = new (std::nothrow) UAnimatedImage(frame, bitmap, type, nullptr, kLoopingAnimationMode);
        break;
    case kTiledMargin:
        made = new (std::nothrow) UTiledMarginImage(frame, bitmap, type, margins);
        break;
    case kScaledMargin:
        made = new (std::nothrow) UScaledMarginImage(frame, bitmap, type, margins);
        break;
    case kTiledBorder:
        made = new (std::nothrow) UTiledBorderImage(frame, bitmap, type, margins);
        break;
    case kSnapWidth:
        // The snap kinds receive a snap mode instead of the type, so flags in the high 16 bits do
        // not reach them.
        made = new (std::nothrow) USnapScaledImage(frame, bitmap, USnapScaledImage::kSnapWidth);
        break;
    case kSnapHeight:
        made = new (std::nothrow) USnapScaledImage(frame, bitmap, USnapScaledImage::kSnapHeight);
        break;
    default:
        made = new (std::nothrow) UImage(frame, bitmap);
        break;
    }
    // A failed allocation leaves null, which the caller gets as an empty pointer and must check
    // for.
    return adoptRef(made);
}

UImage::UImage(const URect& frame, UBitmap* bitmap)
    : UView(frame, nullptr)
    , m_bitmaps(kListStep, kListStep)
{
    m_bitmaps.setOwnership(CmContainer::kShared);
    if (!bitmap)
        return;
    m_bitmaps.add(bitmap);
    URect sized(frame);
    // Each axis is checked on its own. A frame of (10, 10, 10, 50) with a 32 x 16 bitmap becomes
    // (10, 10, 42, 50): the width comes from the bitmap, the given height stays.
    if (sized.right <= sized.left)
        sized.right = sized.left + bitmap->getWidth();
    if (sized.bottom <= sized.top)
        sized.bottom = sized.top + bitmap->getHeight();
    setFrameRect(sized);
    updateClientRect();
    selectBitmap(0);
}

UImage::UImage(const URect& frame, int32 firstResourceId, int32 count, UBitmapResource::ModuleHandle module)
    : UView(frame, nullptr)
    , m_bitmaps(kListStep, kListStep)
{
    m_bitmaps.setOwnership(CmContainer::kShared);
    // The first bitmap added is selected by addBitmap already, so the call after the loop finds
    // nothing to change.
    for (int32 index = 0; index < count; ++index)
        addResourceBitmap(firstResourceId + index, module);
    selectBitmap(0);
}

UImage::UImage(const UImage& other)
    : UView(other)
    , m_current(other.m_current)
    , m_bitmaps(kListStep, kListStep)
    , m_listener(other.m_listener)
    , m_value(other.m_value)
    , m_drawMode(other.m_drawMode)
{
    // Sharing must be set before entries are added, so that the copy holds its own references.
    // They keep the copied current pointer valid after the other image is gone.
    m_bitmaps.setOwnership(CmContainer::kShared);
    for (int32 index = 0; index < other.m_bitmaps.count(); ++index)
        m_bitmaps.add(other.m_bitmaps.at(index));
    if (m_value)
        m_value->addDependent(this);
}

UImage::~UImage()
{
    m_bitmaps.removeAll();
    if (m_value)
        m_value->removeDependent(this);
}

UBitmap* UImage::getBitmapAt(int32 index) const
{
    return static_cast<UBitmap*>(m_bitmaps.at(index));
}

URect UImage::defaultedMargins(const URect& margins)
{
    // The sum is 64-bit so that large margins cannot overflow. Only the sum counts: (0, 0, 0, 0)
    // gives 18 on every side, and so does (4, -4, 0, 0), while (0, 0, 0, 1) is kept.
    if (int64(margins.left) + margins.top + margins.right + margins.bottom != 0)
        return margins;
    return URect(kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin);
}

bool UImage::addBitmap(UBitmap* bitmap)
{
    if (!bitmap || !m_bitmaps.add(bitmap))
        return false;
    // With no current bitmap the first entry is selected, not the new one; the two differ when
    // earlier entries remain after setBitmap(null).
    if (!m_current)
        selectBitmap(0);
    return true;
}

bool UImage::addResourceBitmap(int32 resourceId, UBitmapResource::ModuleHandle module)
{
    OPtr<UBitmap> bitmap = adoptRef<UBitmap>(new UBitmapResource(resourceId, module));
    return addBitmap(bitmap.get());
}

bool UImage::selectBitmap(int32 index)
{
    // The index is cut to 16 bits before the lookup, so 65537 selects entry 1.
    UBitmap* next = getBitmapAt(static_cast<int16>(index));
    if (next == m_current)
        return true;
    m_current = next;
    invalidate();
    return true;
}

bool UImage::setBitmap(UBitmap* bitmap)
{
    // The list's reference may be the bitmap's last one.
    IPtr<UBitmap> kept = bitmap;
    // The current entry leaves the list and the new one goes to its end, so positions shift: with
    // A, B, C and B current, setting D gives A, C, D with index 2 selected. Clearing the pointer
    // also makes selectBitmap redraw when the same bitmap is set again.
    if (m_current) {
        m_bitmaps.remove(m_current);
        m_current = nullptr;
    }
    if (!bitmap) {
        invalidate();
        return true;
    }
    m_bitmaps.add(bitmap);
    selectBitmap(m_bitmaps.count() - 1);
    return true;
}

void UImage::removeAllBitmaps()
{
    m_bitmaps.removeAll();
    m_current = nullptr;
}

void UImage::takeBitmapOf(UValue* value)
{
    // The old entries go first, so the list ends up with the value's bitmap or empty. An object
    // that is not a UBitmap is not added.
    removeAllBitmaps();
    CmObject* held = static_cast<UBitmapValue*>(value)->getBitmap();
    if (held && held->isTypeOf("UBitmap", true))
        m_bitmaps.add(held);
    selectBitmap(0);
}

void UImage::setValueObject(UValue* value)
{
    if (value == m_value.get())
        return;
    // The image leaves the old value before its reference is given up, as that may be the last
    // one.
    if (m_value)
        m_value->removeDependent(this);
    m_value = value;
    if (!value)
        return;
    value->addDependent(this);
    // The deferred change lets notify apply the present number of an integer value, which is not
    // read here. A UBitmapValue is applied at once below.
    value->deferUpdate(UValue::kChanged);
    if (value->isTypeOf("UBitmapValue", true))
        takeBitmapOf(value);
}

void UImage::notify(CmObject* changed, int32 message)
{
    if (!m_value || changed != m_value.get() || message != UValue::kChanged)
        return;
    if (m_value->isTypeOf("UBitmapValue", true))
        takeBitmapOf(m_value);
    else
        selectBitmap(m_value->getValue());
}

bool UImage::drawBackground(const URect& update)
{
    if (!m_current)
        return false;
    // The update area is clipped to the bitmap: for a 32 x 32 bitmap, (10, 10, 100, 100) becomes
    // (10, 10, 32, 32). Using that one rectangle as source and destination keeps the scale 1:1.
    Rect part(std::max(update.left, 0), std::max(update.top, 0), std::min(update.right, m_current->getWidth()),
        std::min(update.bottom, m_current->getHeight()));
    if (!part.isEmpty()) {
        UDrawPort port(this);
        port.drawBitmap(m_current, part, part, m_drawMode);
    }
    return true;
}

bool UImage::drawWoven(int32 weaveMode, const URect& update, const Rect& margins)
{
    if (!m_current)
        return false;
    UDrawPort port(this);
    drawImageMode(port, m_current, weaveMode, clientArea(), update, margins);
    return true;
}

bool UImage::tellListener(const char8* name, const UPoint& where)
{
    if (!m_listener)
        return false;
    FMessage message(name);
    // The message carries a copy of the point, so a listener that changes it does not alter the
    // event the view goes on to handle.
    message.setObject("Where", new UPoint(where), true);
    message.setObject("View", this, false);
    m_listener->handleMessage(message);
    return true;
}

bool UImage::onMouseDown(UPoint& p)
{
    // The listener is told first, but its answer is not used; UView decides the result.
    tellListener("MouseDown", p);
    return UView::onMouseDown(p);
}

bool UImage::onMouseUp(UPoint& p)
{
    tellListener("MouseUp", p);
    return UView::onMouseUp(p);
}

bool UImage::onMouseMove(UPoint& p)
{
    tellListener("MouseMove", p);
    return true;
}

bool UImage::onMouseEnter(UPoint&)
{
    return m_listener != nullptr;
}

} // namespace Quillmark
