#include "ui/controls/optionmenu/UOptionMenu.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/menus/IMenuValuePopup.h"
#include "ui/controls/menus/MenuValuePopupScope.h"
#include "ui/controls/menus/UMenuValue.h"
#include "ui/controls/menus/ValueMenus.h"
#include "ui/controls/popups/UListPopupSelector.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

#include <cmath>

namespace Quillmark {

namespace {

// The menu of entries a plain value pops up: no keyboard letters, fixed states.
constexpr uint32 kOptionEntryMenuFlags = UMenuItem::kNoMnemonic | UMenuItem::kStateFixed;
// The list of "popupselect": key selection and a vertical bar.
constexpr uint64 kOptionListStyle = UMatrixView::kKeySelection | UScrollView::kBorder | UScrollView::kVScroll;
// Wheel distances at or below this move nothing.
constexpr double kOptionWheelThreshold = 0.0001;
// Room round the text of an automatic width.
constexpr int32 kOptionTextRoom = 6;
// The rollover button stands this far in from the right and top edges.
constexpr int32 kOptionRolloverButtonInset = 1;
constexpr int32 kOptionRolloverButtonTop = 2;
// Rollover text is drawn this far down.
constexpr int32 kOptionRolloverTextDrop = 3;

OPtr<UValue> valueOrOwnMenu(UValue* value)
{
    if (value) {
        value->addRef();
        return adoptRef(value);
    }
    return adoptRef<UValue>(new UMenuValue(nullptr, 0));
}

int32 showOptionValueMenu(const UPoint& screenPoint, IValue& value, int32 flags, bool commandMenu)
{
    return UOptionMenu::popupValueMenu(screenPoint, value, flags, commandMenu);
}

bool installOptionValueMenuShower(OneTimeProcedure&)
{
    ControlServices::setValueMenuShower(showOptionValueMenu);
    return true;
}

bool removeOptionValueMenuShower(OneTimeProcedure&)
{
    ControlServices::setValueMenuShower(nullptr);
    return true;
}

OneTimeProcedure optionValueMenuInstallProcedure { true, installOptionValueMenuShower, "UOptionMenu", 50 };
OneTimeProcedure optionValueMenuRemoveProcedure { false, removeOptionValueMenuShower, "UOptionMenu", 50 };

} // namespace

UOptionMenu::UOptionMenu(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth)
    : UTextDisplay(frame, style, valueOrOwnMenu(value).get(), title, displayWidth)
{
    setJustification(ULabel::kLeft);
    updateClientRect();
    if (title && *title && !hasStyle(kNoTitle)) {
        setWantsFocus(true);
        if (!hasStyle(kSizeDisplay))
            autoSize(0, 0);
    }
}

UOptionMenu::UOptionMenu(const UOptionMenu& other)
    : UTextDisplay(other)
    , m_popupRect(other.m_popupRect)
{
}

UOptionMenu::~UOptionMenu() = default;

// Menu and value

UMenu* UOptionMenu::getMenu()
{
    UMenuValue* menuValue = UMenuValue::fromValue(getValueObject());
    return menuValue ? menuValue->getMenuObject() : nullptr;
}

void UOptionMenu::setMenu(UMenu* menu)
{
    UValue* old = getValueObject();
    OPtr<UMenuValue> value = adoptRef(new UMenuValue(menu, 0));
    if (old)
        value->setTarget(old->getTarget(), old->getTag(), false);
    setValueObject(value);
}

void UOptionMenu::getEntryTexts(std::vector<String>& out)
{
    out.clear();
    UValue* value = getValueObject();
    if (UMenu* menu = getMenu()) {
        for (int32 position = 0; position < menu->countItemsFlat(); ++position)
            out.push_back(menu->getItemFlat(position)->getTitle());
        return;
    }
    String text;
    for (int64 entry = value->getMin(); entry <= value->getMax(); ++entry) {
        value->textForValue(static_cast<int32>(entry), text);
        out.push_back(text);
    }
}

int32 UOptionMenu::popupValueMenu(const UPoint& screenPoint, IValue& value, int32 entriesPerColumn, bool noPreselection)
{
    IPtr<UValue> object(dynamic_cast<UValue*>(&value));
    if (!object)
        return -1;
    UMenuValue* menuValue = UMenuValue::fromValue(object);
    MenuValuePopupScope scope(menuValue);
    bool tags = menuValue && menuValue->usesTags();
    int32 preselectTag = tags && !noPreselection ? menuValue->getValue() : UMenu::kNoPreselectTag;
    OPtr<UMenu> menu = ValueMenus::makeValueMenu(object, nullptr, entriesPerColumn, noPreselection);
    if (!menu)
        return -1;
    int32 tag = 0;
    int32 chosen = menu->popup(screenPoint, -1, &tag, preselectTag);
    if (chosen < 0)
        return -1;
    object->beginEdit();
    object->applyValue(tags ? tag : object->getMin() + chosen);
    object->endEdit(true);
    return chosen;
}

void UOptionMenu::chooseValue(int32 chosen)
{
    IPtr<UValue> value(getValueObject());
    value->beginEdit();
    value->applyValue(chosen);
    value->endEdit(true);
}

void UOptionMenu::setNotifyingValue(int32 chosen)
{
    UValue* value = getValueObject();
    if (chosen != value->getValue())
        value->setValueNotify(chosen, true);
}

// Pop-up

UPoint UOptionMenu::anchorPoint()
{
    if (hasOptionStyle(kUseMouseCoords)) {
        if (UController* controller = UController::instance())
            return controller->getMousePosition();
    }
    UPoint anchor(0, getHeight());
    clientToScreen(anchor);
    return anchor;
}

bool UOptionMenu::onMouseDown(UPoint&)
{
    IPtr<UValue> value(getValueObject());
    if (!value || !value->isEnabled())
        return true;
    IPtr<UOptionMenu> self(this);
    UPoint anchor = anchorPoint();
    setPressed(true);
    bool showsButton = !hasOptionStyle(kNoDropDown) && !(hasStyle(kTransparent) && !hasOptionStyle(kRollover));
    if (showsButton)
        invalidateFrame();
    runPopup(anchor);
    setPressed(false);
    if (!hasOptionStyle(kRollover) || hasFlags(kMouseOver))
        invalidateFrame();
    return true;
}

void UOptionMenu::runPopup(const UPoint& anchor)
{
    UMenuValue* menuValue = UMenuValue::fromValue(getValueObject());
    bool select = hasOptionStyle(kPopupSelect);
    bool tree = hasOptionStyle(kPopupTree);
    if (menuValue && ((!select && !tree) || hasOptionStyle(kTestSelectable))) {
        popupMenuValueMenu(anchor);
        return;
    }
    if (!select && !tree) {
        popupEntryMenu(anchor);
        return;
    }
    if (!tree) {
        popupList(anchor);
        return;
    }
    ControlServices::showMenuTree(anchor, *getValueObject(), getWindow(), 0);
}

void UOptionMenu::popupMenuValueMenu(const UPoint& anchor)
{
    IPtr<UMenuValue> menuValue(UMenuValue::fromValue(getValueObject()));
    MenuValuePopupScope scope(menuValue);
    IPtr<UMenu> menu(menuValue->getMenuObject());
    if (hasOptionStyle(kTestSelectable))
        menu->canSelect();
    bool command = hasOptionStyle(kCommandMenu);
    bool tags = menuValue->usesTags();
    UMenuItem* current = command ? nullptr : menuValue->getCurrentEntry();
    if (current)
        current->setChecked(true);
    int32 preselectTag = current && tags ? menuValue->getValue() : UMenu::kNoPreselectTag;
    int32 tag = 0;
    int32 chosen = menu->popup(anchor, -1, &tag, preselectTag);
    if (current)
        current->setChecked(false);
    if (chosen >= 0)
        chooseValue(tags ? tag : chosen);
}

void UOptionMenu::popupEntryMenu(const UPoint& anchor)
{
    UValue* value = getValueObject();
    bool command = hasOptionStyle(kCommandMenu);
    uint32 flags = kOptionEntryMenuFlags | (hasOptionStyle(kMenuBreak) ? uint32(UMenuItem::kColumnBreak) : 0u);
    OPtr<UMenu> menu = adoptRef(new UMenu(nullptr, flags));
    std::vector<String> texts;
    getEntryTexts(texts);
    int32 minimum = value->getMin();
    int32 current = value->getValue();
    for (int32 position = 0; position < int32(texts.size()); ++position) {
        int32 entry = minimum + position;
        UCommandMenuItem* item = menu->addCommandItem(texts[position].wideText(), command ? 0 : entry + 1, nullptr);
        if (!command && entry == current)
            item->setChecked(true);
    }
    int32 tag = 0;
    int32 chosen = menu->popup(anchor, -1, &tag, command ? UMenu::kNoPreselectTag : current + 1);
    if (chosen < 0)
        return;
    int32 newValue = minimum + chosen;
    if (newValue != value->getValue() || hasOptionStyle(kCommandMenu | kAlwaysNotify))
        chooseValue(newValue);
}

void UOptionMenu::popupList(const UPoint&)
{
    UMenuValue* menuValue = UMenuValue::fromValue(getValueObject());
    UPoint corner(0, getHeight());
    clientToScreen(corner);
    if (menuValue) {
        IPtr<IMenuValuePopup> own;
        if (menuValue->queryInterface(IMenuValuePopup::iid, reinterpret_cast<void**>(&own)) == kResultOk) {
            own->popupFor(corner, this);
            own->release();
            return;
        }
    }
    UScheme* scheme = getScheme();
    int32 width = m_popupRect.right - m_popupRect.left;
    if (width <= 0)
        width = getDisplayWidth() > 0 ? getDisplayWidth() : getWidth();
    width += scheme ? scheme->getMetric(UScheme::kScrollBarWidth) : 0;
    int32 height = m_popupRect.bottom - m_popupRect.top;
    if (height <= 0)
        height = kDefaultListHeight;
    OPtr<UStringList> list = adoptRef(new UStringList(URect(0, 0, width, height), kOptionListStyle, 0));
    std::vector<String> texts;
    getEntryTexts(texts);
    for (const String& text : texts)
        list->addString(text.wideText());
    UValue* value = getValueObject();
    bool tags = menuValue && menuValue->usesTags();
    int32 row = tags ? menuValue->positionOf(value->getValue()) : value->getValue() - value->getMin();
    if (row >= 0 && row < list->getCount())
        list->select(row);

    UListPopupSelector selector(list, this, nullptr);
    corner.x += m_popupRect.left;
    corner.y += m_popupRect.top;
    int32 chosen = -1;
    int32 second = -1;
    if (!selector.popup(corner, chosen, second, 0) || chosen < 0)
        return;
    if (!tags) {
        chooseValue(value->getMin() + chosen);
        return;
    }
    if (UMenuItem* item = menuValue->getMenuObject()->getItemFlat(chosen))
        chooseValue(item->getTag());
}

// Wheel and keys

void UOptionMenu::wheelStep(bool up)
{
    UValue* value = getValueObject();
    auto step = [&] {
        if (up)
            value->increment();
        else
            value->decrement();
    };
    step();
    String text;
    value->toText(text);
    if (text.compare(ConstString(kSeparatorText)) == 0)
        step();
}

int32 UOptionMenu::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UTextDisplay::handleMessage(message);
    if (message.getInt("Axis") == UControl::kHorizontalAxis)
        return 1;
    IPtr<UValue> value(getValueObject());
    if (!value->isEnabled() || hasOptionStyle(kNoWheel | kCommandMenu))
        return 0;
    double distance = -message.getFloat("Distance");
    if (message.getInt("Inverted") != 0)
        distance = -distance;
    if (value->getKind() == UValue::kReversedKind)
        distance = -distance;
    if (std::fabs(distance) <= kOptionWheelThreshold)
        return 1;
    value->beginEdit();
    wheelStep(distance >= 0);
    value->endEdit(true);
    return 1;
}

bool UOptionMenu::onKeyDown(const UKeyCode& key)
{
    UValue* value = getValueObject();
    if (hasOptionStyle(kCommandMenu) || !value->isEnabled() || key.modifiers != 0)
        return false;
    int32 current = value->getValue();
    switch (key.virtualKey) {
    case UKeyCode::kSpaceKey: {
        if (!wantsFocus())
            return false;
        UPoint none;
        return onMouseDown(none);
    }
    case UKeyCode::kEndKey:
        setNotifyingValue(value->getMax());
        return true;
    case UKeyCode::kHomeKey:
        setNotifyingValue(value->getMin());
        return true;
    case UKeyCode::kUpKey:
    case UKeyCode::kPageUpKey:
    case UKeyCode::kPadMinusKey:
        if (current > value->getMin())
            setNotifyingValue(current - 1);
        return true;
    case UKeyCode::kDownKey:
    case UKeyCode::kPageDownKey:
    case UKeyCode::kPadPlusKey:
        if (current < value->getMax())
            setNotifyingValue(current + 1);
        return true;
    default:
        return false;
    }
}

// Mouse

bool UOptionMenu::onFrameMouseDown(UPoint& p)
{
    if (hasOptionStyle(kRollover))
        return false;
    if (!getValueObject()->isEnabled())
        return true;
    if (wantsFocus())
        takeFocus();
    onMouseDown(p);
    return true;
}

bool UOptionMenu::onMouseEnter(UPoint&)
{
    if (!hasOptionStyle(kRollover))
        return false;
    setMouseOver(true);
    invalidateFrame();
    return true;
}

bool UOptionMenu::onMouseLeave(UPoint&)
{
    if (hasOptionStyle(kRollover)) {
        setMouseOver(false);
        invalidateFrame();
    }
    return true;
}

bool UOptionMenu::onMouseMove(UPoint&)
{
    return true;
}

// Text

void UOptionMenu::getText(String& out)
{
    if (!hasOptionStyle(kCommandMenu)) {
        UTextDisplay::getText(out);
        return;
    }
    UMenu* menu = getMenu();
    out = menu && !menu->getTitle().isEmpty() ? menu->getTitle() : getName();
}

UFont UOptionMenu::getDrawFont()
{
    bool highlighted = hasFlags(kMouseOver);
    if (!hasOptionStyle(kRollover) || (highlighted && !hasStyle(kTransparent)))
        return UTextDisplay::getDrawFont();
    bool enabled = isValueEnabled();
    UScheme* scheme = getScheme();
    UFont font = (getOwnSettings() & kOwnFont) || !scheme ? getFont() : scheme->getFont(UScheme::kLabelFont);
    if (!scheme)
        return font;
    if (!enabled)
        font.setColor(scheme->getColor(UScheme::kLabelColorInactive));
    else if (!(getOwnSettings() & kOwnFont))
        font.setColor(scheme->getColor(UScheme::kLabelColor));
    return font;
}

// Geometry

void UOptionMenu::updateClientRect()
{
    if (hasOptionStyle(kRollover | kInvisible)) {
        setClientRectValue(Rect(0, 0, getWidth(), getHeight()));
        return;
    }
    UTextDisplay::updateClientRect();
    if (hasOptionStyle(kNoDropDown))
        return;
    Rect area = getClientRect();
    area.right -= buttonWidth();
    setClientRectValue(area);
}

bool UOptionMenu::autoSize(int32, int32)
{
    String text;
    getText(text);
    UScheme* scheme = getScheme();
    if (text.isEmpty() || hasOptionStyle(kCommandMenu) || !scheme)
        return false;
    UFont font(scheme->getFont(UScheme::kLabelFont));
    text.toWideString();
    const URect& client = getClientRect();
    int32 width = font.getStringWidth(text.wideText()) + kOptionTextRoom + (getWidth() - (client.right - client.left));
    if (!hasOptionStyle(kNoDropDown))
        width += buttonWidth();
    if (hasStyle(kBorder))
        width += hasStyle(kLed) ? 1 : 2 * scheme->getMetric(UScheme::kDataFieldBorder);
    Rect frame = getFrame();
    frame.right = frame.left + width;
    return applyFrame(URect(frame));
}

void UOptionMenu::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    updateClientRect();
    if (!(getClientRect() == oldClient))
        invalidateFrame();
}

// Drawing

bool UOptionMenu::redraw(const URect& r)
{
    if (hasOptionStyle(kInvisible))
        return true;
    return UView::redraw(r);
}

URect UOptionMenu::buttonRect()
{
    if (hasOptionStyle(kRollover)) {
        int32 width = buttonWidth() + 1;
        return URect(getWidth() - width - kOptionRolloverButtonInset, kOptionRolloverButtonTop,
            getWidth() - kOptionRolloverButtonInset, getHeight() - kOptionRolloverButtonTop);
    }
    const URect& client = getClientRect();
    return URect(client.right, client.top, client.right + buttonWidth(), client.bottom);
}

void UOptionMenu::drawDropDownButton(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    URect area = buttonRect();
    UColor arrowColor = scheme->getColor(UScheme::kDataFieldFore);
    if (hasStyle(kLed)) {
        if (!hasStyle(kTransparent) && !hasOptionStyle(kRollover)) {
            port.setBrush(UBrush(getBackgroundColor()));
            port.fillRect(area);
        }
        arrowColor = getDrawFont().getColor();
    } else {
        scheme->drawFrame(port, area, hasFlags(kPressed) ? UScheme::kFrameFlatButton : UScheme::kFrameButtonFace, nullptr);
        if (!isValueEnabled())
            arrowColor = scheme->getColor(UScheme::kLabelColorInactive);
    }
    port.setPen(UPen(arrowColor));
    scheme->drawArrow(port, area, UScheme::kArrowDown);
}

bool UOptionMenu::draw(const URect& update)
{
    if (hasOptionStyle(kInvisible) || hasStyle(kNoDraw))
        return true;
    UValue* value = getValueObject();
    if (hasOptionStyle(kHideFirst) && value->getValue() == value->getMin()) {
        if (!hasStyle(kTransparent)) {
            UDrawPort port(this);
            port.setBrush(UBrush(getBackgroundColor()));
            port.fillRect(URect(0, 0, getWidth(), getHeight()));
        }
        return true;
    }
    if (!hasOptionStyle(kRollover))
        return UTextDisplay::draw(update);
    UDrawPort port(this);
    if (hasFlags(kMouseOver) && isValueEnabled())
        drawDropDownButton(port);
    URect area = getClientRect();
    area.top += kOptionRolloverTextDrop;
    area.bottom += kOptionRolloverTextDrop;
    drawText(port, area);
    return true;
}

bool UOptionMenu::drawBackground(const URect& update)
{
    if (hasOptionStyle(kInvisible))
        return true;
    if (hasOptionStyle(kNoDropDown) && !hasStyle(kBorder) && getName().isEmpty())
        return true;
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    bool enabled = isValueEnabled();
    if (hasOptionStyle(kRollover)) {
        if (hasFlags(kMouseOver) && enabled) {
            UDrawPort port(this);
            port.attachToView();
            scheme->drawFrame(port, URect(0, 0, getWidth(), getHeight()), UScheme::kFrameDataField, nullptr);
        }
        return true;
    }
    {
        UDrawPort port(this);
        port.attachToView();
        URect area = getClientRect();
        if (!hasOptionStyle(kNoDropDown))
            area.right += buttonWidth();
        if (hasStyle(kBorder) && !hasStyle(kLed)) {
            int32 border = scheme->getMetric(UScheme::kDataFieldBorder);
            area.inset(-border, -border);
            int32 kind = hasStyle(kTransparent) ? UScheme::kFrameSunken
                : enabled                       ? UScheme::kFrameDataField
                                                : UScheme::kFrameDialog;
            scheme->drawFrame(port, area, kind, nullptr);
        } else if (hasStyle(kBorder)) {
            port.setPen(UPen(getLedColor()));
            port.drawRect(area);
        }
        if (!hasOptionStyle(kNoDropDown) || (hasStyle(kTransparent) && hasStyle(kBorder)))
            drawDropDownButton(port);
    }
    return UTextDisplay::drawBackground(update);
}

void UOptionMenu::drawFocus(bool focused)
{
    if (!focused || !hasStyle(kBorder) || getName().isEmpty())
        return;
    UDrawPort port(this);
    port.attachToView();
    const URect& client = getClientRect();
    int32 left = client.right + kOptionTextRoom + (hasOptionStyle(kNoDropDown) ? 0 : buttonWidth());
    UPen pen(kBlack);
    pen.setStyle(UPen::kDotted);
    port.setPen(pen);
    port.drawRect(URect(left, client.top - 1, getWidth(), client.bottom + 1));
}

void UOptionMenu::onFocusLost()
{
    UTextDisplay::onFocusLost();
    if (hasStyle(kBorder) && !getName().isEmpty())
        invalidateFrame();
}

} // namespace Quillmark
