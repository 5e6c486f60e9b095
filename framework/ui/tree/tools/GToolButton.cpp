#include "ui/tree/tools/GToolButton.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/graphics/skin/UNamedColor.h"
#include "ui/graphics/types/StandardColor.h"
#include "ui/tree/tools/GTool.h"
#include "ui/tree/tools/GToolOption.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The switch turns on when pressed and reports at once.
constexpr int32 kButtonStyle = 0x102;
// The mark reaches 2 pixels above and below the client area's bottom.
constexpr int32 kMarkReach = 2;

UNamedColor& markColor()
{
    static UNamedColor color("datafieldfore", kWhite);
    return color;
}

} // namespace

GToolButton::GToolButton(const URect& frame, UBitmap* bitmap, GTool* tool, int32 style, UValue* value)
    : UIconSwitch(frame, bitmap, tool ? tool->getIcon() : nullptr, nullptr, style | kButtonStyle, value)
    , m_tool(tool)
{
    QM_ASSERT(tool, "a tool button stands for a tool");
    if (const char16* title = tool->getTitle())
        setName(title);
    tool->addDependent(this);
    notify(tool, GTool::kOptionChanged);
    getValueObject()->setImmediate(true);
    if (!isCompact()) {
        Rect taller(getFrame());
        taller.bottom += kStripHeight;
        setSize(URect(taller), true);
    }
}

GToolButton::GToolButton(const GToolButton& other)
    : UIconSwitch(other)
    , m_tool(other.m_tool)
{
    if (!m_tool)
        return;
    m_tool->addRef();
    m_tool->addDependent(this);
}

GToolButton::~GToolButton()
{
    if (!m_tool)
        return;
    m_tool->removeDependent(this);
    m_tool->release();
}

void GToolButton::updateClientRect()
{
    Rect client(0, 0, width(getFrame()), height(getFrame()));
    if (!isCompact())
        client.bottom -= kStripHeight;
    setClientRectValue(client);
}

void GToolButton::notify(CmObject* sender, int32 message)
{
    if (m_tool && sender == m_tool) {
        showOptionIcon();
        return;
    }
    if (m_tool && sender == getValueObject())
        m_tool->updatePalette(getValue() != 0);
    USwitch::notify(sender, message);
}

void GToolButton::showOptionIcon()
{
    GToolOption* option = m_tool->getOptionAt(m_tool->getOptionIndex());
    UBitmap* icon = option && option->getIcon() ? option->getIcon() : m_tool->getIcon();
    if (icon != getIcon())
        setIcon(icon);
}

bool GToolButton::showsOptionMark()
{
    return m_tool && getValue() == getMax() && m_tool->countOptions() > 0;
}

bool GToolButton::drawBackground(const URect& update)
{
    UIconSwitch::drawBackground(update);
    if (!showsOptionMark() || isCompact())
        return true;
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.setPen(UPen(static_cast<const UColor&>(markColor())));
    const URect& client = getClientRect();
    URect mark(client.left, client.bottom - kMarkReach, client.right, client.bottom + kMarkReach);
    scheme->drawFrame(port, mark, UScheme::kFrameArrowDown, nullptr);
    return true;
}

bool GToolButton::invalidate(const URect&)
{
    return invalidateFrame();
}

String& GToolButton::getTooltip(String& out)
{
    out.assign(m_tool && m_tool->getTooltip() ? m_tool->getTooltip() : u"");
    return out;
}

bool GToolButton::onMouseDown(UPoint& p)
{
    if (!showsOptionMark())
        return USwitch::onMouseDown(p);
    popupOptionMenu();
    return true;
}

CmObject* GToolButton::listener()
{
    if (CmObject* target = getValueObject()->getTarget())
        return target;
    UView* parent = getParent();
    if (!parent || !parent->isTypeOf("UControl", true))
        return nullptr;
    UValue* value = static_cast<UControl*>(parent)->getValueObject();
    return value ? value->getTarget() : nullptr;
}

void GToolButton::popupOptionMenu()
{
    UPoint position(0, 0);
    clientToScreen(position);
    position.y += height(getClientRect());
    OPtr<UMenu> menu = adoptRef(new UMenu);
    int32 current = m_tool->getOptionIndex();
    int32 count = m_tool->countOptions();
    for (int32 i = 0; i < count; ++i) {
        GToolOption* option = m_tool->getOptionAt(i);
        UCommandMenuItem* item = menu->addCommandItem(option->getName().wideText(), 0, nullptr, option->getIcon());
        if (item && i == current)
            item->setChecked(true);
    }
    if (m_tool->getFlags() & GTool::kOffersPalette) {
        menu->addCommandItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr);
        menu->addCommandItem(kPaletteEntry, 0, nullptr);
    }
    int32 choice = menu->popup(position, -1, nullptr, UMenu::kNoPreselectTag);
    CmObject* told = listener();
    if (choice >= 0 && choice < count && choice != current) {
        m_tool->setOption(m_tool->getOptionAt(choice)->getValue());
        if (told)
            told->notify(m_tool, GTool::kOptionChanged);
    } else if (choice >= count) {
        m_tool->openPalette(told);
    }
}

} // namespace Quillmark
