#include "ui/skins/layouts/ULayoutListDef.h"

#include "base/objects/text/TranslatableText.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/layouts/UWindowManager.h"
#include "ui/application/menus/UMenu.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/graphics/interfaces/GraphicsTypes.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <string>
#include <vector>

namespace Quillmark {

namespace {

TranslatableText notFoundText { u"Not found" };
TranslatableText undefinedIdText { u"Undefined" };

// The lock box sits inside the cell by this much, its cross inside the box by as much again.
constexpr int32 kBoxInset = 2;
constexpr int32 kCrossWidth = 2;
// The ID popup: "Undefined", a separator, then "1" to "9".
constexpr int32 kHighestMenuId = 9;
constexpr int32 kUndefinedId = -1;

bool isDoubleClick()
{
    IViewEventController* controller = viewEventController();
    return controller && controller->isDoubleClick();
}

String decimal(int32 value) { return String(std::to_string(value).c_str()); }

// The decimal number at the start of text; -1 when it starts with none.
int32 leadingNumber(const String& text)
{
    const char8* digits = text.narrowText();
    int32 value = 0;
    int32 count = 0;
    for (; digits && digits[count] >= '0' && digits[count] <= '9' && value < 100000000; ++count)
        value = value * 10 + (digits[count] - '0');
    return count > 0 ? value : kUndefinedId;
}

} // namespace

ULayoutListDef::ULayoutListDef(bool workspaces)
    : m_workspaces(workspaces)
{
}

int32 ULayoutListDef::countItems() const
{
    UWindowManager* manager = UWindowManager::instance();
    return m_workspaces ? manager->getWorkspaceCount() : manager->getLayoutCount();
}

String ULayoutListDef::nameAt(int32 row) const
{
    UWindowManager* manager = UWindowManager::instance();
    return m_workspaces ? manager->getWorkspaceName(row) : manager->getLayoutName(row);
}

int32 ULayoutListDef::idAt(int32 row) const
{
    UWindowManager* manager = UWindowManager::instance();
    UWindowLayout* item = m_workspaces ? manager->getWorkspace(row) : manager->getLayout(row);
    return item ? item->getId() : kUndefinedId;
}

bool ULayoutListDef::isLocked(int32 row) const
{
    UWindowManager* manager = UWindowManager::instance();
    UWindowLayout* item = m_workspaces ? manager->getWorkspace(row) : manager->getLayout(row);
    return item && item->isLocked();
}

bool ULayoutListDef::usesLayoutIds() const
{
    return UWindowManager::instance()->getFlags() & UWindowManager::kUseLayoutIds;
}

void ULayoutListDef::setName(int32 row, const String& name)
{
    UWindowManager* manager = UWindowManager::instance();
    if (m_workspaces)
        manager->setWorkspaceName(row, name);
    else
        manager->setLayoutName(row, name);
}

void ULayoutListDef::setId(int32 row, int32 id)
{
    UWindowManager* manager = UWindowManager::instance();
    if (m_workspaces)
        manager->setWorkspaceId(row, id);
    else
        manager->setLayoutId(row, id);
}

void ULayoutListDef::notify(CmObject* changed, int32 message)
{
    UStringValue* value = changed ? UStringValue::cast(changed) : nullptr;
    if (message != UValue::kChanged || !value)
        return;
    int32 tag = value->getTag();
    if (tag >= kNameEditorTag && tag < kNameEditorTag + kEditorTagRange)
        setName(tag - kNameEditorTag, value->getString());
    else if (tag >= kIdEditorTag && tag < kIdEditorTag + kEditorTagRange)
        setId(tag - kIdEditorTag, leadingNumber(value->getString()));
}

bool ULayoutListDef::getCellText(int32 row, String& text, int32)
{
    text = row >= 0 && row < countItems() ? nameAt(row) : String(notFoundText.get());
    return !text.isEmpty();
}

void ULayoutListDef::drawText(UDrawPort& port, const URect& rect, const String& text, int32 alignment, bool grey)
{
    UMatrixView* view = getView();
    UScheme* scheme = view ? view->getScheme() : nullptr;
    UFont font = scheme ? scheme->getFont(UScheme::kListFont) : port.getFont();
    if (grey)
        font.setColor(UColor(kGray50));
    port.setFont(font);
    port.drawString(text.wideText(), rect, alignment, 0);
}

void ULayoutListDef::drawLockBox(UDrawPort& port, const URect& rect, int32 row)
{
    int32 height = rect.bottom - rect.top;
    URect box(rect.left + kBoxInset, rect.top + kBoxInset, rect.left + height - kBoxInset, rect.bottom - kBoxInset);
    IViewApplication* application = viewApplication();
    UScheme* scheme = application ? application->getDefaultScheme() : nullptr;
    if (scheme) {
        port.setBrush(UBrush(scheme->getColor(UScheme::kListBack)));
        port.fillRect(box);
    }
    port.setPen(UPen(kBlack));
    port.drawRect(box);
    if (!isLocked(row))
        return;
    URect cross(box.left + kBoxInset, box.top + kBoxInset, box.right - kBoxInset, box.bottom - kBoxInset);
    port.setPen(UPen(UColor(kBlue), kCrossWidth, false));
    port.moveTo(Point(cross.left, cross.top));
    port.lineTo(Point(cross.right, cross.bottom));
    port.moveTo(Point(cross.right, cross.top));
    port.lineTo(Point(cross.left, cross.bottom));
}

bool ULayoutListDef::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    URect text = rect;
    switch (column) {
    case kNumberColumn: {
        if (m_workspaces && row == UWindowManager::instance()->getActiveWorkspaceIndex()) {
            port.setBrush(UBrush(UColor(kLightBlue)));
            port.fillRect(URect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
        }
        text.right -= kTextInset;
        drawText(port, text, decimal(row + 1), Graphics::kAlignRight, m_workspaces && usesLayoutIds());
        return true;
    }
    case kNameColumn: {
        text.left += kTextInset;
        String name;
        getCellText(row, name, column);
        drawText(port, text, name, Graphics::kAlignLeft, false);
        return true;
    }
    case kLockedColumn:
        drawLockBox(port, rect, row);
        return true;
    case kIdColumn: {
        int32 id = idAt(row);
        bool ids = usesLayoutIds();
        text.left += kTextInset;
        if (id >= 0 || ids)
            drawText(port, text, id >= 0 ? decimal(id) : String(u"-"), Graphics::kAlignLeft, !ids);
        return true;
    }
    default:
        return true;
    }
}

bool ULayoutListDef::editCell(const URect& rect, int32 column, int32 row, bool direct)
{
    if (row < 0)
        return false;
    switch (column) {
    case kNumberColumn:
        if (!direct && isDoubleClick())
            activateRow(row);
        return true;
    case kNameColumn: {
        if (!direct && !isDoubleClick())
            return true;
        URect cell = rect;
        cell.left += kTextInset;
        editName(cell, row);
        return true;
    }
    case kLockedColumn:
        if (!direct)
            toggleSelectedLocks();
        return true;
    case kIdColumn:
        // Asked directly the cell takes a typed ID; a click offers the popup.
        if (usesLayoutIds() && direct)
            editId(rect, row);
        else if (usesLayoutIds())
            chooseId(rect, row);
        return true;
    default:
        return true;
    }
}

void ULayoutListDef::toggleSelectedLocks()
{
    UMatrixView* view = getView();
    if (!view)
        return;
    UWindowManager* manager = UWindowManager::instance();
    for (int32 row = 0; row < view->getRowCount(); ++row) {
        if (!view->isSelected(row))
            continue;
        if (m_workspaces)
            manager->toggleWorkspaceLock(row);
        else
            manager->toggleLayoutLock(row);
    }
}

void ULayoutListDef::chooseId(const URect& rect, int32 row)
{
    UMatrixView* view = getView();
    UMatrixClient* client = view ? view->getMatrixClient() : nullptr;
    if (!client)
        return;
    OPtr<UMenu> menu = adoptRef(new UMenu);
    menu->addCommandItem(undefinedIdText.get(), 0, nullptr);
    menu->addSeparator();
    for (int32 id = 1; id <= kHighestMenuId; ++id)
        menu->addCommandItem(decimal(id).wideText(), 0, nullptr);
    int32 id = idAt(row);
    // "Undefined" at 0, the separator at 1, the number n at n + 1.
    int32 preselect = id == kUndefinedId ? 0 : (id >= 1 && id <= kHighestMenuId ? id + 1 : -1);
    UPoint where(rect.left, rect.bottom);
    client->clientToScreen(where);
    UMenuItem* chosen = nullptr;
    int32 position = menu->popup(where, preselect, nullptr, UMenu::kNoPreselectTag, &chosen);
    // Position 1, the separator, cannot be chosen.
    if (position >= 0)
        setId(row, position - 1);
}

void ULayoutListDef::openEditor(const URect& rect, const String& text, int32 tag)
{
    UMatrixView* view = getView();
    if (!view)
        return;
    OPtr<UTextEdit> edit = adoptRef(new UTextEdit(rect, 0, text.wideText(), nullptr, 0));
    if (UScheme* scheme = view->getScheme()) {
        edit->setFont(scheme->getFont(UScheme::kListFont));
        edit->setBackgroundColor(scheme->getBrush(UScheme::kListBack).getColor());
    }
    edit->getValueObject()->setTarget(this, tag, false);
    view->setEditControl(edit.take(), true);
}

void ULayoutListDef::editName(const URect& rect, int32 row) { openEditor(rect, nameAt(row), kNameEditorTag + row); }

void ULayoutListDef::editId(const URect& rect, int32 row)
{
    int32 id = idAt(row);
    openEditor(rect, id >= 0 ? decimal(id) : String(), kIdEditorTag + row);
}

bool ULayoutListDef::keyDown(const UKeyCode& key)
{
    if (key.virtualKey == UKeyCode::kEscapeKey) {
        closeWindowLater();
        return false;
    }
    if (key.virtualKey != UKeyCode::kReturnKey && key.virtualKey != UKeyCode::kEnterKey)
        return false;
    UMatrixView* view = getView();
    int32 row = view ? view->getSelectedIndex() : -1;
    if (row >= 0)
        activateRow(row);
    return true;
}

void ULayoutListDef::closeWindowLater()
{
    UMatrixView* view = getView();
    if (UWindow* window = view ? view->getWindow() : nullptr)
        window->deferClose();
}

void ULayoutListDef::activateRow(int32 row)
{
    UWindowManager* manager = UWindowManager::instance();
    if (m_workspaces)
        manager->activateWorkspace(row);
    else
        manager->applyLayout(row);
    UMatrixView* view = getView();
    UWindow* window = view ? view->getWindow() : nullptr;
    if (!window)
        return;
    if (!m_keepOpen || m_keepOpen->getValue() == 0) {
        window->deferClose();
        return;
    }
    UDesktop* desktop = UDesktop::instance();
    if (UWindow* document = desktop ? desktop->findWindowOfType(UWindow::kDocument) : nullptr) {
        document->collectUpdates(0);
        document->redrawNow();
    }
    window->activate();
}

} // namespace Quillmark
