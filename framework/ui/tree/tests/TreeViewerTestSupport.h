/*
 * Gives tree tests an informer whose answers are set through public fields and a viewer that works
 * out its rows from a fresh iterator on each request. Nothing about the rows is cached, so a
 * changed tree shows at the next request. Hovers, selected rows, arrows and activations are
 * recorded in public members, which a test reads after driving the viewer.
 */
#pragma once

#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeIterator.h"
#include "ui/tree/informers/GTreeInformer.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GTreeViewerBase.h"
#include "ui/views/lists/UColumnList.h"

#include <memory>
#include <vector>

namespace Quillmark::TreeTests {

// Answers the icon question with a fixed answer, sets up one column of 100 pixels when
// asked to, and hands out a substitute for one data object.
class FixtureInformer : public GTreeInformer {
public:
    explicit FixtureInformer(GTree* tree)
        : GTreeInformer(tree, 0)
    {
    }
    const char16* getTitle(CmObject*) override { return u"data"; }
    int32 getObjectIcon(CmObject*, bool, UBitmap*&) override { return iconAnswer; }
    bool setupColumns(CmObject*, UColumnList* columns, bool setup) override
    {
        if (setup)
            columns->addColumn(100, String(u"Name"));
        return setup;
    }
    bool expansionClicked(GTreeEntry*) override { return takesExpansionClicks; }
    void entryHovered(GTreeEntry* entry, int32 row, int32 column) override { hovers.push_back({ entry, row, column }); }
    // With both pointers left null, objects come back unchanged; a null object then matches and
    // gets the null substitute.
    CmObject* getSelectionObject(CmObject* object) override
    {
        return object == substituted ? substitute : object;
    }
    struct Hover {
        GTreeEntry* entry;
        int32 row;
        int32 column;
        bool operator==(const Hover&) const = default;
    };
    std::vector<Hover> hovers;
    bool takesExpansionClicks = false;
    int32 iconAnswer = kAskEntryIcon;
    CmObject* substituted = nullptr;
    CmObject* substitute = nullptr;
};

// Rows from the root with or without leaves, 16 pixels each below the top margin; it
// records the rows it is asked to select.
class RowViewer : public GTreeViewerBase {
public:
    RowViewer(GTreeInformer* informer, uint32 options, bool columns = false)
        : GTreeViewerBase(URect(0, 0, 200, 100), informer, columns)
    {
        setTreeOptions(options);
    }
    RowViewer(const RowViewer&) = default;
    // The defaulted copy is memberwise, so a clone starts with the records collected so far, not
    // with empty ones.
    [[nodiscard]] CmObject* clone() const override { return new RowViewer(*this); }

    std::unique_ptr<GTreeIterator> newRowIterator() override
    {
        // Both options are read here, so changing them affects the next iterator. With kHideRoot
        // the first step skips the root, and row 0 becomes the entry after it.
        auto rows = std::make_unique<GTreeIterator>(*getTree(), hasTreeOption(kShowLeaves) ? kRowsWithLeaves : kFolderRows);
        if (hasTreeOption(kHideRoot))
            rows->next();
        return rows;
    }
    bool getLabelRect(GTreeRowLocation& location, URect& out) override { return computeLabelRect(location, out); }
    int32 getRowCount() override
    {
        int32 count = 0;
        for (auto rows = newRowIterator(); !rows->done(); rows->next())
            ++count;
        return count;
    }
    int32 getRowTop(int32 row) override { return m_topMargin + row * getRowHeight(); }
    // Inverse of getRowTop: with 16-pixel rows, a y 40 below the top margin gives 40 / 16 = row 2.
    // The result isn't checked against getRowCount, so a y below the last row gives a number past
    // the end.
    int32 getRowAt(int32 y) override { return (y - m_topMargin) / getRowHeight(); }
    void getContentSize(URect& out, bool) override { out = URect(0, 0, 50, getRowCount() * getRowHeight() + 2 * m_topMargin); }
    void redrawRow(GTreeRowLocation&) override { }
    GTreeEntry* getDropTarget() override { return getInformer()->getDropTarget(); }
    bool selectParent() override { return true; }
    void selectRow(GTreeRowLocation& location, bool scroll, bool exclusive) override
    {
        // Recorded before the base class acts, so the request is logged whatever the base makes of
        // it.
        selected.push_back(location.entry);
        GTreeViewerBase::selectRow(location, scroll, exclusive);
    }
    void selectRowEntry(GTreeRowLocation& location, const URect&, bool exclusive) override
    {
        // An exclusive selection empties the old one and moves the current entry; otherwise the
        // entry joins the selection and the current entry stays where it was.
        if (exclusive) {
            getSelection()->removeAll();
            setCurrentEntryLink(location.entry);
        }
        getSelection()->add(location.entry);
    }
    void deselectRowEntry(GTreeRowLocation& location, const URect&) override { getSelection()->remove(location.entry); }
    bool activateCurrent() override
    {
        ++activations;
        return true;
    }
    void horizontalArrow(bool left) override { arrows.push_back(left); }
    void setCurrent(GTreeEntry* entry) { setCurrentEntryLink(entry); }

    std::vector<GTreeEntry*> selected;
    std::vector<bool> arrows;
    int32 activations = 0;
};

} // namespace Quillmark::TreeTests
