#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/views/matrix/UMatrixDef.h"

namespace Quillmark {

class FComponentDescription;
class FServiceManager;
class String;
class UColumnList;
class UFont;

// The components of a service manager's categories as the rows of a matrix view: whether
// each is active (a check box), its name, vendor, file, folder, website, contact and
// version. A click in the Active cell starts or stops the component as a service and
// stores every category's choice; a click on a website or contact that looks like an
// address opens it (the contact as a new mail with the component's name as subject), and
// the pointer shows a pointing hand over them.
//
// The manager is borrowed and outlives the definition; the descriptions are shared.
// Main thread only.
class UComponentListDef : public UMatrixDef {
public:
    enum Column : int32 {
        kActive = 0,
        kName = 1,
        kVendor = 2,
        kFile = 3,
        kPath = 4,
        kWebsite = 5,
        kContact = 6,
        kVersion = 7,
        kColumnCount = 8,
    };
    // Added to the widest text of a column.
    static constexpr int32 kColumnPadding = 8;
    static constexpr const char16* kWebPrefix = u"http://";
    static constexpr const char16* kMailPrefix = u"mailto:";
    static constexpr const char8* kLinkCursor = "pointhand";

    // Filled with the manager's components.
    explicit UComponentListDef(FServiceManager& manager);
    UComponentListDef(const UComponentListDef&) = delete;
    UComponentListDef& operator=(const UComponentListDef&) = delete;

    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    bool drawCell(UDrawPort& port, const URect& rect, int32 column, int32 row) override;
    // The click on a cell (see the class); always false.
    bool editCell(const URect& rect, int32 column, int32 row, bool byKeyboard) override;
    // The cursor of the cell; true.
    bool mouseOver(int32 column, int32 row) override;
    // The text the cell shows: the website and contact without "http://" and "mailto:";
    // link tells whether it is drawn as a link. False without the row.
    bool getShownText(int32 row, int32 column, String& text, bool& link);
    // getShownText.
    bool getCellText(int32 row, String& text, int32 column) override;
    // The view gets one row per component.
    void setMatrixView(UMatrixView* view) override;

    // The cell text of column for the description (the website and contact as given).
    static void getColumnText(FComponentDescription& item, int32 column, String& text);
    // The widest text of the column over the rows in font, plus kColumnPadding; 0 without rows.
    int32 getColumnWidth(int32 column, UFont& font);
    // The columns in order, each as wide as its widest text (Active: its title).
    OPtr<UColumnList> buildColumns();

    int32 countItems() const { return m_items.count(); }
    FComponentDescription* itemAt(int32 row) const;

    // A matrix view over the manager's components in rect, attached to every side of its
    // parent; null when no category has a component.
    static OPtr<UMatrixView> createComponentListView(FServiceManager& manager, const URect& rect);

private:
    void toggleActive(FComponentDescription& item, int32 row);

    FServiceManager& m_manager;
    CmArray m_items;
};

} // namespace Quillmark
