#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/tree/ITreeInformer.h"
#include "ui/tree/informers/GTreeInformerColors.h"

namespace Quillmark {

class GSelection;
class GTree;
class GTreeEntry;
class GViewer;
class UBitmapFont;
class UBrush;
class UColumnList;
class UDragPack;
class UDrawPort;
class UFont;
class UKeyCode;
class URect;

// What the viewers of a tree and the tree itself ask about its entries: titles, icons,
// children, order, permission for edits, and the style of the rows. Every question has a
// neutral answer here; subclasses answer for their kind of data object. The informer holds
// a reference to its tree and becomes the tree's informer when the tree has none; it keeps
// the viewers that show the tree (registered with addViewer, not owned) and passes each
// entry change on to them with notify (entry, kRedraw | kStructure). Main thread only.
class GTreeInformer : public CmObject, public ITreeInformer {
    QM_CLASS(GTreeInformer, CmObject)
public:
    // Option flags read by the viewers.
    static constexpr int32 kEditsTitles = 0x1;
    static constexpr int32 kClickSelectsAlone = 0x2;
    static constexpr int32 kNoDragMove = ITreeInformer::kNoDragMove;
    static constexpr int32 kNoDelete = 0x8;
    static constexpr int32 kNoEditing = 0x10;
    static constexpr int32 kCanCopy = 0x20;
    static constexpr int32 kCanPaste = 0x40;
    static constexpr int32 kMixedParents = 0x80;
    // The notification bits a viewer gets.
    static constexpr int32 kRedraw = 0x100;
    static constexpr int32 kStructure = 0x200;
    // The answers of getObjectIcon.
    static constexpr int32 kAskEntryIcon = 0;
    static constexpr int32 kIconGiven = 1;
    static constexpr int32 kNoIcon = -1;

    // No tree, flags kClickSelectsAlone.
    GTreeInformer();
    GTreeInformer(GTree* tree, int32 flags);
    // Same tree, drop target, flags, viewers and style (overrides shared by reference).
    GTreeInformer(const GTreeInformer& other);
    GTreeInformer& operator=(const GTreeInformer&) = delete;
    // Clears the tree's informer link when it names this informer.
    ~GTreeInformer() override;

    [[nodiscard]] CmObject* clone() const override { return new GTreeInformer(*this); }

    // ITreeInformer
    int32 informerFlags() override { return m_flags; }
    const char16* getTitle(CmObject*) override { return nullptr; }
    bool canHaveChildren(CmObject*, GTreeEntry*) override { return false; }
    bool acceptEntry(GTreeEntry*) override { return true; }
    bool collectSubEntries(GTreeEntry*, CmContainer&, int32&) override { return false; }
    bool collectChildren(CmObject*, CmContainer&, int32&) override { return false; }
    int32 countChildren(CmObject*, bool) override { return -1; }
    bool insertObjects(CmContainer&, GTreeEntry*) override { return false; }
    bool removeObjects(CmContainer&, CmObject*) override { return true; }
    bool moveObjects(CmContainer&, CmObject*, CmObject*) override { return true; }
    bool canInsert(CmObject*, CmObject*) override { return false; }
    bool canRemove(CmObject*, bool) override { return true; }
    // Folders first, then the titles in natural order regardless of case.
    int32 compare(GTreeEntry* first, GTreeEntry* second) override;
    // Rebuilds fetched sub-entries on a structure change, re-sorts, tells the viewers.
    void entryChanged(CmObject* entryOrObject, bool structure, bool redraw) override;
    bool collectSelectedObjects(CmContainer& objects, int32 mode) override
    {
        return collectSelectedObjects(objects, mode, nullptr);
    }

    virtual bool setTitle(GTreeEntry*, const char16*) { return false; }
    virtual int32 getObjectIcon(CmObject*, bool, UBitmap*&) { return kAskEntryIcon; }
    virtual bool getEntryIcon(GTreeEntry*, bool, UBitmap*& icon);
    // column is -1 for a viewer without columns; false lets the viewer draw the title.
    virtual bool drawCell(GTreeEntry*, UDrawPort&, const URect&, int32, int32) { return false; }
    // object null: the whole view; false means no column list.
    virtual bool setupColumns(CmObject*, UColumnList*, bool) { return false; }
    virtual bool isSelectColumn(int32) { return true; }
    // mode: 0 single click, 1 double click, 2 a cell edit moves on, 4 "Open".
    virtual bool beginEdit(GTreeEntry*, const URect&, int32, GViewer*, int32) { return false; }
    // rect: the edit control's cell or title rectangle.
    virtual bool endEdit(GTreeEntry*, int32, CmObject*, const URect&) { return false; }
    virtual bool handleKey(GTreeEntry*, GViewer*, const UKeyCode&) { return false; }
    virtual int32 getTitleColumn() { return 0; }
    virtual bool canRename(CmObject*) { return true; }
    virtual int32 removeEntries(CmContainer&) { return 0; }
    virtual bool moveEntries(CmContainer&, GTreeEntry*) { return false; }
    virtual bool copyEntries(CmContainer&, GTreeEntry*) { return false; }
    // Foreign objects dropped on target; non-zero: taken, the drop's answer.
    virtual int32 dropObjects(CmContainer&, GTreeEntry*, UDragPack*) { return 0; }
    // Adds every object, true.
    virtual bool collectDropObjects(CmContainer& objects, CmContainer& out);
    virtual bool expansionClicked(GTreeEntry*) { return false; }
    virtual void saveSelection(GSelection*, CmContainer&) { }
    virtual int64 saveFocus(GTreeEntry*) { return 0; }
    virtual GTreeEntry* restoreFocus(GTreeEntry*, int64) { return nullptr; }
    virtual void restoreSelection(GTreeEntry*, GSelection*, CmContainer&) { }
    // (null, -1, -1) when the pointer leaves.
    virtual void entryHovered(GTreeEntry*, int32, int32) { }
    virtual CmObject* getSelectionObject(CmObject* object) { return object; }
    virtual UBitmapFont* getBitmapFont() { return nullptr; }
    virtual GTree* getTree() { return m_tree; }
    // Asked when a viewer's selection reports a change.
    virtual void selectionChanged(GViewer*, int32, CmObject*) { }

    // The registered viewers, in the order they registered.
    void addViewer(GViewer* viewer);
    void removeViewer(GViewer* viewer);
    // Null beyond the last.
    GViewer* getViewer(int32 index) const;
    int32 countViewers() const { return m_viewers.count(); }
    // The selected entries of the viewers (of viewer alone when given) that acceptEntry
    // takes, with mode 1 their data objects; each object once. True when objects grew.
    bool collectSelectedObjects(CmContainer& objects, int32 mode, GViewer* viewer);
    // The data object of entry or its nearest ancestor that is of className.
    CmObject* findObjectOfClass(GTreeEntry* entry, const char8* className);
    // The same from the parent entry of object's entry.
    CmObject* findEnclosingObjectOfClass(CmObject* object, const char8* className);

    GTreeEntry* getDropTarget() const { return m_dropTarget; }
    void setDropTarget(GTreeEntry* entry) { m_dropTarget = entry; }
    int32 getFlags() const { return m_flags; }
    void setFlags(int32 flags) { m_flags = flags; }

    // Style.
    const GTreeInformerColors& getStyle() const { return m_style; }
    const UColor& getColor(int32 index) const;
    // The override, else the scheme's "listback" brush.
    const UBrush& getBrush();
    // The override or the scheme's "list" font, copied into the one shared font object; while
    // a viewer draws a highlighted label it carries the selected-text colour.
    const UFont& getFont();
    void setBrush(const UBrush& brush);
    const UBrush& setBrushColor(int32 standardColor);
    void setFont(const UFont& font);
    void setDefaultIcons(UBitmap* icon, UBitmap* openIcon);
    void setExpanderImages(UBitmap* collapsed, UBitmap* expanded);
    // The defaults: no overrides or images, the colours from the scheme.
    void reset();
    // Set by a viewer while it draws a highlighted label.
    static void setSelectedDrawing(bool on);

private:
    void notifyViewers(GTreeEntry* entry, int32 flags);
    void releaseOverrides();

    IPtr<GTree> m_tree;
    GTreeEntry* m_dropTarget = nullptr;
    int32 m_flags;
    CmLinkedList m_viewers;
    GTreeInformerColors m_style;
};

} // namespace Quillmark
