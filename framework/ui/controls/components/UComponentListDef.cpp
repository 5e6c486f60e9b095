#include "ui/controls/components/UComponentListDef.h"

#include "base/core/runtime/Alert.h"
#include "base/core/string/String.h"
#include "base/modules/components/FComponentDescription.h"
#include "base/modules/services/FServiceManager.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/text/TranslatableText.h"
#include "ui/controls/help/GHTMLBrowser.h"
#include "ui/controls/help/LinkAddressChecks.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"

#include <algorithm>

namespace Quillmark {

namespace {

TranslatableText columnTitles[UComponentListDef::kColumnCount] = {
    { u"Active" },
    { u"Name" },
    { u"Vendor" },
    { u"File" },
    { u"Path" },
    { u"Website" },
    { u"Contact" },
    { u"Version" },
};
TranslatableText failedToInitialize { u"The Component failed to initialize!" };

constexpr uint64 kListViewStyle = UMatrixView::kVLines | UMatrixView::kHLines | UScrollView::kBorder
    | UScrollView::kTitle | UScrollView::kVScroll | UScrollView::kHScroll;
constexpr int32 kListTitleHeight = 16;
constexpr int32 kCheckBoxSize = 13;
constexpr int32 kFlatCheckBox = 0;

// The text without prefix when it starts with it (exact compare).
String withoutPrefix(const String& text, const char16* prefix)
{
    String cut(text);
    if (cut.startsWith(prefix))
        cut.remove(0, String(prefix).length());
    return cut;
}

UScheme* scheme()
{
    return UScheme::resolve(nullptr);
}

} // namespace

UComponentListDef::UComponentListDef(FServiceManager& manager)
    : m_manager(manager)
    , m_items(0, 10)
{
    m_items.setOwnership(CmContainer::kShared);
    manager.collectComponents(m_items);
}

FComponentDescription* UComponentListDef::itemAt(int32 row) const
{
    return row >= 0 && row < m_items.count() ? static_cast<FComponentDescription*>(m_items.at(row)) : nullptr;
}

void UComponentListDef::getColumnText(FComponentDescription& item, int32 column, String& text)
{
    text.assign(u"");
    switch (column) {
    case kName: text.assign(item.getName()); break;
    case kVendor: text.assign(item.getVendor()); break;
    case kFile: item.getFileName(text); break;
    case kPath:
        if (FNPath* path = item.getPath()) {
            text.assign(path->getFolder());
            if (text.endsWith(u"\\") || text.endsWith(u"/"))
                text.remove(text.length() - 1, 1);
        }
        break;
    case kWebsite: text.assign(item.getURL()); break;
    case kContact: text.assign(item.getEmail()); break;
    case kVersion: text.assign(item.getVersion()); break;
    default: break;
    }
    text.toWideString();
}

int32 UComponentListDef::getColumnWidth(int32 column, UFont& font)
{
    int32 widest = 0;
    for (int32 row = 0; row < m_items.count(); ++row) {
        String text;
        getColumnText(*itemAt(row), column, text);
        if (!text.isEmpty())
            widest = std::max(widest, font.getStringWidth(text.wideText()) + kColumnPadding);
    }
    return widest;
}

OPtr<UColumnList> UComponentListDef::buildColumns()
{
    OPtr<UColumnList> columns = adoptRef(new UColumnList);
    UScheme* current = scheme();
    if (!current)
        return columns;
    UFont titleFont = current->getFont(UScheme::kDataFont);
    const String activeTitle(columnTitles[kActive].get());
    const int32 activeWidth = titleFont.getStringWidth(activeTitle.wideText()) + kColumnPadding;
    columns->addColumn(activeWidth, activeTitle, activeWidth, 0);
    UFont listFont = current->getFont(UScheme::kListFont);
    for (int32 column = kName; column < kColumnCount; ++column) {
        const int32 width = getColumnWidth(column, listFont);
        columns->addColumn(width, String(columnTitles[column].get()), width, 0);
    }
    return columns;
}

bool UComponentListDef::drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row)
{
    FComponentDescription* item = itemAt(row);
    UScheme* current = scheme();
    if (!item || !current)
        return item != nullptr;
    UFont listFont = current->getFont(UScheme::kListFont);
    port.setFont(listFont);
    UFont linkFont = listFont;
    linkFont.addStyle(UFont::kUnderline);
    if (!getView() || !getView()->isSelected(row))
        linkFont.setColor(current->getColor(UScheme::kHyperlink));
    if (column == kActive) {
        const UColor& frame = current->getColor(UScheme::kText);
        current->drawCheckBox(port, rect, kFlatCheckBox, frame, current->getColor(UScheme::kListBack), frame,
            kCheckBoxSize);
        URect inner = rect;
        inner.inset(1, 1);
        port.drawRect(inner);
        if (item->isAvailable())
            current->drawCheckMark(port, rect, frame);
        return true;
    }
    String text;
    bool link = false;
    getShownText(row, column, text, link);
    if (link)
        port.setFont(linkFont);
    port.drawString(text.wideText(), rect, 0, 0);
    return true;
}

bool UComponentListDef::getShownText(int32 row, int32 column, String& text, bool& link)
{
    FComponentDescription* item = itemAt(row);
    link = false;
    text.assign(u"");
    if (!item)
        return false;
    getColumnText(*item, column, text);
    if (column == kWebsite || column == kContact) {
        link = column == kWebsite ? isValidURL(text.wideText()) : isValidMailAddress(text.wideText());
        text = withoutPrefix(text, column == kWebsite ? kWebPrefix : kMailPrefix);
    }
    return true;
}

bool UComponentListDef::getCellText(int32 row, String& text, int32 column)
{
    bool link = false;
    return getShownText(row, column, text, link);
}

bool UComponentListDef::editCell(const URect&, int32 column, int32 row, bool)
{
    FComponentDescription* item = itemAt(row);
    if (!item)
        return false;
    String text;
    getColumnText(*item, column, text);
    if (column == kWebsite && isValidURL(text.wideText()))
        FNFileSystem::instance().shellOpenText(text.wideText());
    else if (column == kContact && isValidMailAddress(text.wideText()))
        GHTMLBrowser::makeInstance().mailTo(text.wideText(), item->getName());
    else if (column == kActive)
        toggleActive(*item, row);
    return false;
}

void UComponentListDef::toggleActive(FComponentDescription& item, int32 row)
{
    const bool wasActive = item.isAvailable();
    item.setAvailable(!wasActive);
    if (wasActive) {
        if (!m_manager.stopService(item.getCID()))
            item.setAvailable(true);
    } else if (!m_manager.startServiceByCID(item.getCID())) {
        showAlert(failedToInitialize.get());
        item.setAvailable(false);
    }
    m_manager.saveAvailability();
    if (UMatrixView* view = getView())
        view->invalidateRow(row);
}

bool UComponentListDef::mouseOver(int32 column, int32 row)
{
    UMatrixView* view = getView();
    FComponentDescription* item = itemAt(row);
    bool link = false;
    if (item && (column == kWebsite || column == kContact)) {
        String text;
        getColumnText(*item, column, text);
        link = column == kWebsite ? isValidURL(text.wideText()) : isValidMailAddress(text.wideText());
    }
    if (view)
        view->setCursor(link ? UCursor::getNamedCursor(kLinkCursor) : nullptr);
    return true;
}

void UComponentListDef::setMatrixView(UMatrixView* view)
{
    if (view)
        view->setRowCount(m_items.count());
    UMatrixDef::setMatrixView(view);
}

OPtr<UMatrixView> UComponentListDef::createComponentListView(FServiceManager& manager, const URect& rect)
{
    CmArray components;
    manager.collectComponents(components);
    if (components.count() == 0)
        return {};
    auto* definition = new UComponentListDef(manager);
    OPtr<UColumnList> columns = definition->buildColumns();
    OPtr<UMatrixView> view
        = adoptRef(new UMatrixView(rect, kListViewStyle, definition, columns.take(), kListTitleHeight, 0));
    view->setAttach(UView::kAttachMask);
    return view;
}

} // namespace Quillmark
