#include "ui/tree/tools/GTool.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/tree/manipulators/GManipulator.h"
#include "ui/tree/tools/GToolOption.h"
#include "ui/tree/tools/GToolPanel.h"
#include "ui/tree/viewer/GViewer.h"
#include "ui/views/cursor/UCursor.h"

#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

// A button bitmap stacks the frames of its states, one above the other.
constexpr int32 kButtonBitmapFrames = 4;

struct KindCursor {
    int32 kind;
    const char8* name;
};

constexpr KindCursor kKindCursors[] = {
    { GTool::kSizeHorizontal, "size-horizontal" },
    { GTool::kSizeVertical, "size-vertical" },
    { GTool::kSizeSwNe, "size-sw-ne" },
    { GTool::kSizeNwSe, "size-nw-se" },
    { GTool::kPencil, "pencil" },
};

}

GTool::GTool(GViewer* viewer)
    : m_viewer(viewer)
{
    m_options.setOwnership(CmContainer::kOwned);
}

GTool::GTool(const GTool& other)
    : CmObject(other)
    , m_flags(other.m_flags)
    , m_crossHair(other.m_crossHair)
    , m_crossHairRequest(other.m_crossHairRequest)
    , m_verticalLine(other.m_verticalLine)
    , m_horizontalLine(other.m_horizontalLine)
    , m_viewer(nullptr)
    , m_options(other.m_options)
    , m_option(other.m_option)
    , m_cursorKind(other.m_cursorKind)
    , m_kinds(other.m_kinds)
{
}

GTool::~GTool()
{
    if (!m_palette)
        return;
    GToolPanel* palette = std::exchange(m_palette, nullptr);
    palette->removeDependent(this);
    palette->forgetTool();
    palette->closeNow();
}

void GTool::notify(CmObject* sender, int32 message)
{
    if (!m_palette || sender != m_palette || message != UValue::kDestroyed)
        return;
    m_palette->removeDependent(this);
    m_palette = nullptr;
}

GManipulator* GTool::createManipulator(GViewer*, const UPoint&)
{
    return nullptr;
}

bool GTool::finishManipulation(GManipulator* manipulator)
{
    QM_ASSERT(manipulator, "a tool finishes a manipulator");
    return manipulator->finish();
}

void GTool::setViewer(GViewer* viewer)
{
    m_viewer = viewer;
    if (!viewer || m_option == kNoOption)
        return;
    FMessage message("ToolConfigure");
    message.setInt("OptionTag", m_option);
    message.setObject("Tool", this, false);
    viewer->handleMessage(message);
}

void GTool::setMouseInside(const UPoint&, bool) { }

UCursor* GTool::getCursor(const UPoint&)
{
    if (UCursor* fixed = cursorOfKind(m_cursorKind))
        return fixed;
    if (m_option < 0)
        return nullptr;
    GToolOption* option = findOption(m_option);
    return option ? option->getCursor() : nullptr;
}

UBitmap* GTool::getIcon()
{
    if (m_option < 0)
        return nullptr;
    GToolOption* option = findOption(m_option);
    return option ? option->getIcon() : nullptr;
}

void GTool::setTooltip(const char16*) { }

bool GTool::setKinds(int32 kinds)
{
    m_kinds = kinds;
    return true;
}

void GTool::setOption(int32 value)
{
    m_option = value;
    changed(kOptionChanged);
    if (m_palette)
        m_palette->setSelectedIndex(getOptionIndex());
    if (!m_viewer)
        return;
    FMessage message("ToolConfigure");
    message.setInt("OptionTag", value);
    message.setObject("Tool", this, false);
    m_viewer->handleMessage(message);
}

void GTool::openPalette(CmObject* listener)
{
    if (m_palette || m_options.isEmpty())
        return;
    OPtr<GToolPanel> palette = adoptRef(new GToolPanel(this, listener));
    m_palette = palette.get();
    m_palette->addDependent(this);
    // The palette lives while it is open.
    m_palette->keepUntilClosed();
    m_palette->show();
}

void GTool::updatePalette(bool selected)
{
    if (m_palette)
        m_palette->updateSelection(selected);
}

GToolOption* GTool::getOptionAt(int32 index) const
{
    return static_cast<GToolOption*>(m_options.at(index));
}

void GTool::addOption(const char16* name, int32 value, UBitmap* icon, UCursor* cursor)
{
    if (m_options.isEmpty())
        m_option = value;
    m_options.add(new GToolOption(name, value, icon, cursor));
}

int32 GTool::getOptionIndex() const
{
    int32 index = 0;
    for (auto it = m_options.newIterator(); !it->done(); it->next(), ++index) {
        if (static_cast<GToolOption*>(it->current())->getValue() == m_option)
            return index;
    }
    return -1;
}

void GTool::setOptionIndex(int32 index)
{
    if (auto* option = static_cast<GToolOption*>(m_options.at(index)))
        setOption(option->getValue());
}

bool GTool::hasOption(const char16* name, int32 value) const
{
    String wanted(name ? name : u"");
    for (auto it = m_options.newIterator(); !it->done(); it->next()) {
        auto* option = static_cast<GToolOption*>(it->current());
        if (option->getValue() == value && option->getName() == wanted)
            return true;
    }
    return false;
}

bool GTool::setCursorKind(int32 kind)
{
    if (kind == m_cursorKind)
        return false;
    m_cursorKind = kind;
    return true;
}

UCursor* GTool::cursorOfKind(int32 kind)
{
    for (const KindCursor& entry : kKindCursors) {
        if (entry.kind == kind)
            return UCursor::getNamedCursor(entry.name);
    }
    return nullptr;
}

UBitmap* GTool::skinBitmap(const char8* name)
{
    UIWizard* wizard = UIWizard::current();
    UIDescription* description = wizard ? wizard->getDescription() : nullptr;
    return description ? description->getBitmap(name) : nullptr;
}

UPoint GTool::buttonFrameSize(UBitmap* bitmap, int32 side)
{
    if (!bitmap)
        return UPoint(side, side);
    return UPoint(bitmap->getWidth(), bitmap->getHeight() / kButtonBitmapFrames);
}

GToolOption* GTool::findOption(int32 value) const
{
    for (auto it = m_options.newIterator(); !it->done(); it->next()) {
        auto* option = static_cast<GToolOption*>(it->current());
        if (option->getValue() == value)
            return option;
    }
    return nullptr;
}

} // namespace Quillmark
