#include "ui/application/lists/USelectAllNoneView.h"

#include "base/core/templates/BitSet.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/messages/FMessage.h"
#include "platform/system/Assert.h"
#include "ui/application/menus/UCommandMenuItem.h"
#include "ui/application/menus/UMenu.h"
#include "ui/views/matrix/UMatrixView.h"

namespace Quillmark {

USelectAllNoneView::USelectAllNoneView(UMatrixView* matrixView, BitSet* selection)
    : m_matrixView(matrixView)
    , m_selection(selection)
{
    QM_ASSERT(matrixView, "a select-all view needs its matrix view");
    setFlags(kVisible, true);
    const URect& frame = matrixView->getFrame();
    setSize(URect(0, 0, frame.right - frame.left, frame.bottom - frame.top), true);
    setAttach(kAttachLeft | kAttachTop | kAttachRight | kAttachBottom);
}

const BitSet& USelectAllNoneView::shownSelection() const
{
    return m_selection ? *m_selection : m_matrixView->getSelection();
}

int32 USelectAllNoneView::handleMessage(FMessage& message)
{
    if (message.isMessage("ContextMenu")) {
        UMenu* menu = UMenu::cast(message.getObject("Menu"));
        if (!menu || !message.getObject("Where"))
            return -1;
        if (menu->countItems() > 0)
            menu->addSeparator();
        const BitSet& selection = shownSelection();
        int32 set = selection.countSet();
        menu->addCommandItem(TranslationTable::translateText(u"Select All"), kSelectAllTag, this)
            ->setEnabled(set < selection.getSize());
        menu->addCommandItem(TranslationTable::translateText(u"Select None"), kSelectNoneTag, this)->setEnabled(set > 0);
        return 2;
    }
    if (!message.isMessage("MenuSelect"))
        return 0;
    int32 tag = int32(message.getInt("Tag"));
    if (tag == kSelectAllTag) {
        if (m_selection)
            m_selection->setAll();
        else
            m_matrixView->selectAll();
    } else if (tag == kSelectNoneTag) {
        if (m_selection)
            m_selection->clearAll();
        else
            m_matrixView->deselectAll();
    } else {
        return 1;
    }
    m_matrixView->invalidate();
    return 1;
}

} // namespace Quillmark
