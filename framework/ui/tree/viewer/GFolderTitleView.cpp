#include "ui/tree/viewer/GFolderTitleView.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslationTable.h"
#include "base/objects/tree/GTree.h"
#include "platform/system/Assert.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UPen.h"
#include "ui/tree/viewer/GFolderViewer.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

constexpr char16 kPathSeparator = u'\\';
// The path changes only right of the fixed "Viewing: " prefix.
constexpr int32 kTitleTextLeft = 50;
// Draw-string alignment: left, vertically centred.
constexpr int32 kAlignLeft = 1;

} // namespace

GFolderTitleView::GFolderTitleView(const URect& frame, GFolderViewer* viewer)
    : UView(frame, nullptr)
    , m_viewer(viewer)
{
    QM_ASSERT(viewer, "a folder title view needs a folder viewer");
    viewer->addDependent(this);
    GFolderTitleView::updateClientRect();
    updateTitle();
}

GFolderTitleView::GFolderTitleView(const GFolderTitleView& other)
    : UView(other)
    , m_viewer(other.m_viewer)
{
    m_viewer->addDependent(this);
}

GFolderTitleView::~GFolderTitleView()
{
    m_viewer->removeDependent(this);
}

void GFolderTitleView::updateTitle()
{
    GTreeEntry* folder = m_viewer->getFolder();
    String path;
    if (!folder || !m_viewer->getTree()->getPath(folder, path, kPathSeparator, nullptr))
        return;
    setName(path.wideText());
    URect client = getClientRect();
    client.left += kTitleTextLeft;
    if (!client.isEmpty())
        invalidate(client);
}

void GFolderTitleView::notify(CmObject* changed, int32 message)
{
    if (changed == m_viewer.get())
        updateTitle();
    else
        UView::notify(changed, message);
}

bool GFolderTitleView::draw(const URect& update)
{
    {
        UDrawPort port(this);
        port.setBrush(getBackgroundBrush());
        port.fillRect(update);
        if (UScheme* scheme = getScheme()) {
            port.setFont(scheme->getFont(UScheme::kLabelFont));
            port.setPen(UPen(kBlack));
            String text(TranslationTable::translateText(u"Viewing: "));
            text.append(getName().wideText());
            URect area(0, 0, width(getClientRect()), height(getClientRect()));
            area.left += scheme->getMetric(UScheme::kMargin);
            port.drawString(text.wideText(), area, kAlignLeft, 0);
        }
    }
    return UView::draw(update);
}

bool GFolderTitleView::drawBackground(const URect&)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.attachToView();
    URect frame(0, 0, width(getFrame()), height(getFrame()));
    frame.inset(1, 1, 0, 1);
    scheme->drawFrame(port, frame, UScheme::kFrameEtchedGroup, nullptr);
    return true;
}

void GFolderTitleView::updateClientRect()
{
    setClientRectValue(Rect(2, 2, width(getFrame()) - 1, height(getFrame()) - 2));
}

} // namespace Quillmark
