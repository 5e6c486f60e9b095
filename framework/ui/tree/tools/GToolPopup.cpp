#include "ui/tree/tools/GToolPopup.h"

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/tree/editing/GEditController.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolButton.h"
#include "ui/views/layout/USizeGrip.h"

#include <algorithm>

namespace Quillmark {

namespace {

constexpr uint32 kPopupStyle = 0x10200;
const URect kPopupStart(0, 0, 1000, 100);
// Minimum width and height 1; the maximum stays.
const URect kSmallestGrid(1, 1, 0, 0);
constexpr int32 kFrameImageType = 128;
const URect kFrameImageMargins(10, 10, 10, 10);
constexpr int32 kGripSize = 10;
// The pointer goes this far inside the bottom-right corner to grab the grip.
constexpr int32 kGripGrab = 4;
constexpr int16 kLeftButton = 1;

FDefaults* popupDefaults()
{
    return FDefaultPool::global().getDefaults(GToolPopup::kDefaultsSection, 0, true);
}

} // namespace

GToolPopup::GToolPopup(GEditController* controller, bool openedByRightClick)
    : UPopupWindow(&kPopupStart, kPopupStyle, nullptr)
    , m_controller(controller)
    , m_openedByRightClick(openedByRightClick)
    , m_buttonSize(kButtonSize, kButtonSize)
{
    // The grid may shrink to a single button.
    setSizeLimits(kSmallestGrid);
    if (!controller)
        return;
    addButtons();
    if (FDefaults* defaults = popupDefaults())
        defaults->queryInt(getDefaultsKey(), m_rows);
    applyRows();
    autoSize(0, 0);
    addFrameAndGrip();
    placeUnderMouse();
    UDesktop* desktop = UDesktop::instance();
    if (desktop)
        desktop->setCursor(nullptr, nullptr);
    keepUntilClosed();
    show();
    if (desktop)
        desktop->setCaptureWindow(this);
    m_timer = adoptRef(new UTimer(this, 0, kRestMilliseconds));
}

GToolPopup::GToolPopup(const GToolPopup& other)
    : UPopupWindow(other)
    , m_controller(other.m_controller)
    , m_openedByRightClick(other.m_openedByRightClick)
    , m_rows(other.m_rows)
    , m_buttonSize(other.m_buttonSize)
    , m_toolCount(other.m_toolCount)
    , m_key(other.m_key)
{
}

GToolPopup::~GToolPopup()
{
    if (m_timer)
        m_timer->stop();
    m_timer = nullptr;
    if (m_controller)
        storeRows();
    UDesktop* desktop = UDesktop::instance();
    if (desktop && desktop->getCaptureWindow() == this)
        desktop->setCaptureWindow(nullptr);
}

void GToolPopup::addButtons()
{
    CmLinkedList tools;
    m_controller->collectTools(tools, false);
    m_toolCount = tools.count();
    UBitmap* bitmap = GTool::skinBitmap(kButtonBitmap);
    m_buttonSize = GTool::buttonFrameSize(bitmap, kButtonSize);
    int32 index = 0;
    for (auto it = tools.newIterator(); !it->done(); it->next(), ++index) {
        auto* tool = static_cast<GTool*>(it->current());
        tool->addRef();
        auto* button = new GToolButton(URect(0, 0, m_buttonSize.x, m_buttonSize.y), bitmap, tool,
            GToolButton::kCompact, nullptr);
        button->setTarget(this, index);
        addSubview(button);
    }
}

void GToolPopup::addFrameAndGrip()
{
    Rect client = getClientRect();
    if (UBitmap* frame = GTool::skinBitmap(kFrameBitmap)) {
        OPtr<UImage> image = UImage::create(URect(client), frame, kFrameImageType, kFrameImageMargins);
        if (image) {
            image->setAttach(UView::kAttachMask);
            insertSubview(0, image.take());
        }
    }
    int32 w = width(client);
    int32 h = height(client);
    auto* grip = new USizeGrip(URect(w - kGripSize, h - kGripSize, w, h), 1, 1, false);
    grip->setAttach(UView::kAttachRight | UView::kAttachBottom);
    addSubview(grip);
    m_grip = grip;
}

void GToolPopup::placeUnderMouse()
{
    UDesktop* desktop = UDesktop::instance();
    UPoint mouse;
    if (!desktop || !desktop->getMousePos(mouse))
        return;
    // Both coordinates use the width, so that the pointer sits over the first button.
    int32 half = m_buttonSize.x / 2;
    Rect place(mouse.x - half, mouse.y - half, mouse.x - half + width(getFrame()),
        mouse.y - half + height(getFrame()));
    place.moveInside(desktop->getScreenRect());
    UPopupWindow::setSize(URect(place), false);
}

const char8* GToolPopup::getDefaultsKey()
{
    m_key.printf(kRowsKey, int(m_toolCount));
    return m_key.narrowText();
}

void GToolPopup::storeRows()
{
    if (FDefaults* defaults = popupDefaults())
        defaults->setInt(getDefaultsKey(), m_rows);
}

void GToolPopup::applyRows()
{
    int32 rows = std::max(m_rows, 1);
    int32 columns = std::max((m_toolCount + rows - 1) / rows, 1);
    int32 height = std::max(m_toolCount / columns, 1);
    const URect& frame = getFrame();
    setSize(URect(frame.left, frame.top, frame.left + columns * m_buttonSize.x, frame.top + height * m_buttonSize.y),
        true);
}

bool GToolPopup::setSize(const URect& frame, bool redraw)
{
    int32 rows = std::max(m_buttonSize.y > 0 ? height(frame) / m_buttonSize.y : 0, 1);
    int32 columns = std::max(m_toolCount / rows, 1);
    while (rows * columns < m_toolCount)
        ++rows;
    rows = std::min(rows, m_toolCount);
    columns = std::min(columns, m_toolCount);
    m_rows = columns == 1 ? kOneColumn : rows;
    URect snapped(frame.left, frame.top, frame.left + columns * m_buttonSize.x, frame.top + rows * m_buttonSize.y);
    return UPopupWindow::setSize(snapped, redraw);
}

void GToolPopup::updateClientRect()
{
    UPopupWindow::updateClientRect();
    layoutButtons();
}

void GToolPopup::layoutButtons()
{
    CmArray buttons;
    findSubviewsOfClass("GToolButton", buttons, true);
    int32 clientWidth = width(getClientRect());
    int32 x = 0;
    int32 y = 0;
    for (CmObject* object : buttons) {
        auto* button = static_cast<UView*>(object);
        button->setSize(URect(x, y, x + m_buttonSize.x, y + m_buttonSize.y), true);
        if (x + 2 * m_buttonSize.x > clientWidth) {
            x = 0;
            y += m_buttonSize.y;
        } else {
            x += m_buttonSize.x;
        }
    }
}

bool GToolPopup::onMouseMove(UPoint& point)
{
    for (int32 i = 0; i < getSubviewCount(); ++i) {
        UView* view = getSubviewAt(i);
        view->setPressed(view->getFrame().pointInside(point));
    }
    if (m_timer)
        m_timer->start(kRestMilliseconds);
    return true;
}

bool GToolPopup::onMouseEnter(UPoint& point)
{
    onMouseMove(point);
    return true;
}

bool GToolPopup::onMouseLeave(UPoint&)
{
    for (int32 i = 0; i < getSubviewCount(); ++i)
        getSubviewAt(i)->setPressed(false);
    return true;
}

int32 GToolPopup::handleMessage(FMessage& message)
{
    if (!message.isMessage("Timer") || !m_timer || message.getObject("Timer") != m_timer.get())
        return UPopupWindow::handleMessage(message);
    m_timer->stop();
    m_timer = nullptr;
    UController* controller = UController::instance();
    if (!controller || !controller->isMenuTracking())
        startResize();
    return 1;
}

void GToolPopup::startResize()
{
    UDesktop* desktop = UDesktop::instance();
    if (!m_grip || !desktop)
        return;
    const URect& frame = getFrame();
    UPoint corner(frame.right - kGripGrab, frame.bottom - kGripGrab);
    desktop->setMousePosition(corner);
    UPoint inGrip(width(m_grip->getFrame()) - kGripGrab, height(m_grip->getFrame()) - kGripGrab);
    m_grip->onMouseDown(inGrip);
}

bool GToolPopup::onMouseUp(UPoint& point)
{
    IPtr<GToolPopup> keep(this);
    if (m_openedByRightClick) {
        if (UController* controller = UController::instance())
            controller->setMouseState(controller->getMousePosition(), kLeftButton);
        UView::onMouseDown(point);
        if (isClosing())
            return true;
    }
    closeNow();
    return true;
}

void GToolPopup::notify(CmObject* sender, int32 message)
{
    if (!m_controller || message != GTool::kOptionChanged || !sender)
        return;
    if (sender->isTypeOf("UValue", true)) {
        OPtr<FMessage> select = adoptRef(new FMessage("Select Tool"));
        select->setInt("Index", static_cast<UValue*>(sender)->getTag());
        if (FMessenger* messenger = FMessenger::instance())
            messenger->postMessage(static_cast<CmObject*>(m_controller), select.take(), false, 0);
        return;
    }
    if (sender->isTypeOf("GTool", true))
        m_controller->notify(sender, GTool::kOptionChanged);
}

} // namespace Quillmark
