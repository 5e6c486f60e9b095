#include "ui/tree/informers/GTreeInformer.h"

#include "base/core/string/ConstString.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeEntry.h"
#include "platform/system/Assert.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/tree/selection/GSelection.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

constexpr int32 kRebuilding = 0;

bool g_selectedDrawing = false;

// The application's current scheme, else a plain one (an informer made with no application).
UScheme* currentScheme()
{
    static OPtr<UScheme> plain = adoptRef(new UScheme);
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getCurrentScheme() : nullptr);
    return scheme ? scheme : plain.get();
}

UFont& sharedFont()
{
    static UFont font;
    return font;
}

GTreeEntry* asEntry(CmObject* object)
{
    return object && object->isTypeOf("GTreeEntry", true) ? static_cast<GTreeEntry*>(object) : nullptr;
}

const char16* titleOrEmpty(const char16* title)
{
    return title ? title : u"";
}

// True when the entry has another place among its siblings than before.
bool resortMoved(GTree* tree, GTreeEntry* parent, GTreeEntry* entry)
{
    GTreeEntry* before = entry->previousSibling();
    GTreeEntry* after = entry->nextSibling();
    parent->resortChild(tree, entry);
    return entry->previousSibling() != before || entry->nextSibling() != after;
}

}

GTreeInformer::GTreeInformer()
    : m_flags(kClickSelectsAlone)
{
    reset();
}

GTreeInformer::GTreeInformer(GTree* tree, int32 flags)
    : m_tree(tree)
    , m_flags(flags)
{
    if (tree && !tree->getInformer())
        tree->setInformer(this);
    reset();
}

GTreeInformer::GTreeInformer(const GTreeInformer& other)
    : CmObject(other)
    , m_tree(other.m_tree)
    , m_dropTarget(other.m_dropTarget)
    , m_flags(other.m_flags)
    , m_viewers(other.m_viewers)
    , m_style(other.m_style)
{
    if (m_style.brush)
        m_style.brush->addRef();
    if (m_style.font)
        m_style.font->addRef();
}

GTreeInformer::~GTreeInformer()
{
    if (m_tree && m_tree->getInformer() == this)
        m_tree->setInformer(nullptr);
    releaseOverrides();
}

int32 GTreeInformer::compare(GTreeEntry* first, GTreeEntry* second)
{
    QM_ASSERT(first && second, "two entries to compare");
    bool firstFolder = first->isFolder();
    if (firstFolder != second->isFolder())
        return firstFolder ? -1 : 1;
    return compareNatural16(
        titleOrEmpty(getTitle(first->getDataObject())), titleOrEmpty(getTitle(second->getDataObject())), false);
}

void GTreeInformer::entryChanged(CmObject* target, bool structure, bool redraw)
{
    if (!target || !m_tree)
        return;
    GTreeEntry* entry = asEntry(target);
    if (!entry)
        entry = m_tree->findEntryOfObject(target);
    if (!entry)
        return;
    if (structure && entry->hasFlag(GTreeEntry::kEntryFetched)) {
        entry->setFlag(GTreeEntry::kEntryRebuilding, true);
        notifyViewers(entry, kRebuilding);
        entry->setFlag(GTreeEntry::kEntryRebuilding, false);
        m_tree->refreshEntry(entry);
        if (entry == m_tree->getRoot() && !entry->hasFlag(GTreeEntry::kEntryExpanded) && countViewers() > 0)
            m_tree->setExpanded(entry, true);
    } else if ((m_tree->getFlags() & GTree::kTreeSorted) != 0) {
        GTreeEntry* parent = entry->getParentEntry();
        if (parent && parent->hasFlag(GTreeEntry::kEntrySorted) && resortMoved(m_tree, parent, entry))
            entry->setFlag(GTreeEntry::kEntryMoved, true);
    }
    int32 flags = (redraw ? kRedraw : 0) | (structure ? kStructure : 0);
    UWindow* window = nullptr;
    bool wasCollecting = false;
    for (int32 i = 0; redraw && !window && i < countViewers(); ++i)
        window = getViewer(i)->getWindow();
    if (window) {
        wasCollecting = window->isCollectingUpdates();
        window->collectUpdates(1);
    }
    notifyViewers(entry, flags);
    if (window && !wasCollecting) {
        window->collectUpdates(0);
        window->redrawNow();
    }
    entry->setFlag(GTreeEntry::kEntryMoved, false);
}

void GTreeInformer::notifyViewers(GTreeEntry* entry, int32 flags)
{
    for (auto it = m_viewers.newIterator(); !it->done(); it->next())
        it->current()->notify(entry, flags);
}

bool GTreeInformer::getEntryIcon(GTreeEntry*, bool, UBitmap*& icon)
{
    icon = nullptr;
    return false;
}

bool GTreeInformer::collectDropObjects(CmContainer& objects, CmContainer& out)
{
    for (auto it = objects.newIterator(); !it->done(); it->next())
        out.add(it->current());
    return true;
}

void GTreeInformer::addViewer(GViewer* viewer)
{
    QM_ASSERT(viewer, "a viewer registers");
    m_viewers.add(viewer);
}

void GTreeInformer::removeViewer(GViewer* viewer)
{
    m_viewers.detach(viewer);
}

GViewer* GTreeInformer::getViewer(int32 index) const
{
    return static_cast<GViewer*>(m_viewers.at(index));
}

bool GTreeInformer::collectSelectedObjects(CmContainer& objects, int32 mode, GViewer* only)
{
    int32 before = objects.count();
    for (auto viewers = m_viewers.newIterator(); !viewers->done(); viewers->next()) {
        auto* viewer = static_cast<GViewer*>(viewers->current());
        if (only && viewer != only)
            continue;
        GSelection* selection = viewer->getSelection();
        if (!selection || selection->isEmpty())
            continue;
        for (auto it = selection->newEntryIterator(); !it->done(); it->next()) {
            GTreeEntry* entry = asEntry(it->current());
            if (!entry || !acceptEntry(entry))
                continue;
            CmObject* item = mode == 1 ? entry->getDataObject() : entry;
            if (item && !objects.containsIdentical(item))
                objects.add(item);
        }
    }
    return objects.count() > before;
}

CmObject* GTreeInformer::findObjectOfClass(GTreeEntry* entry, const char8* className)
{
    if (!className)
        return nullptr;
    for (; entry; entry = entry->getParentEntry()) {
        CmObject* data = entry->getDataObject();
        if (data && data->isTypeOf(className, true))
            return data;
    }
    return nullptr;
}

CmObject* GTreeInformer::findEnclosingObjectOfClass(CmObject* object, const char8* className)
{
    if (!m_tree || !object)
        return nullptr;
    GTreeEntry* parent = m_tree->findParentOfObject(object);
    return parent ? findObjectOfClass(parent, className) : nullptr;
}

const UColor& GTreeInformer::getColor(int32 index) const
{
    QM_ASSERT(index >= 0 && index < GTreeInformerColors::kColorCount, "an informer colour index");
    return m_style.colors[index];
}

const UBrush& GTreeInformer::getBrush()
{
    return m_style.brush ? *m_style.brush : m_style.scheme->getBrush(UScheme::kListBack);
}

const UFont& GTreeInformer::getFont()
{
    UFont& font = sharedFont();
    font = m_style.font ? *m_style.font : m_style.scheme->getFont(UScheme::kListFont);
    if (g_selectedDrawing)
        font.setColor(m_style.colors[GTreeInformerColors::kSelectedText]);
    return font;
}

void GTreeInformer::setSelectedDrawing(bool on)
{
    g_selectedDrawing = on;
}

void GTreeInformer::setBrush(const UBrush& brush)
{
    if (m_style.brush)
        m_style.brush->release();
    m_style.brush = new UBrush(brush);
}

const UBrush& GTreeInformer::setBrushColor(int32 standardColor)
{
    setBrush(UBrush(static_cast<StandardColor>(standardColor)));
    return *m_style.brush;
}

void GTreeInformer::setFont(const UFont& font)
{
    if (m_style.font)
        m_style.font->release();
    m_style.font = new UFont(font);
}

void GTreeInformer::setDefaultIcons(UBitmap* icon, UBitmap* openIcon)
{
    m_style.defaultIcon = icon;
    m_style.openDefaultIcon = openIcon;
}

void GTreeInformer::setExpanderImages(UBitmap* collapsed, UBitmap* expanded)
{
    m_style.collapsedImage = collapsed;
    m_style.expandedImage = expanded;
}

void GTreeInformer::releaseOverrides()
{
    if (m_style.brush)
        m_style.brush->release();
    if (m_style.font)
        m_style.font->release();
    m_style.brush = nullptr;
    m_style.font = nullptr;
}

void GTreeInformer::reset()
{
    releaseOverrides();
    if (!m_style.scheme)
        m_style.scheme = currentScheme();
    m_style.defaultIcon = m_style.openDefaultIcon = nullptr;
    m_style.collapsedImage = m_style.expandedImage = nullptr;
    UScheme& scheme = *m_style.scheme;
    UColor* colors = m_style.colors;
    const UColor& select = scheme.getColor(UScheme::kListSelect);
    const UColor& focus = scheme.getColor(UScheme::kFocus);
    colors[GTreeInformerColors::kFocus] = focus == select ? UColor(kRed) : focus;
    colors[GTreeInformerColors::kSelection] = select;
    colors[GTreeInformerColors::kExpansionBox] = UColor(kWhite);
    colors[GTreeInformerColors::kDropTarget] = UColor(kGray70);
    colors[GTreeInformerColors::kFolder] = UColor(kYellow);
    colors[GTreeInformerColors::kLines] = UColor(kGray70);
    colors[GTreeInformerColors::kUnused] = UColor(kWhite);
    colors[GTreeInformerColors::kGrid] = UColor(kGray50);
    colors[GTreeInformerColors::kSelectedText] = scheme.getColor(UScheme::kListSelectText);
    colors[GTreeInformerColors::kRow] = select;
}

} // namespace Quillmark
