#include "ui/controls/modifiers/GEditModifierView.h"

#include "base/core/runtime/Assert.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/labels/UTextView.h"
#include "ui/application/lists/UStringList.h"
#include "ui/controls/modifiers/GEditModifierListModel.h"
#include "ui/controls/modifiers/GEditModifierPool.h"
#include "ui/controls/modifiers/GEditModifiers.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"

#include <new>

namespace Quillmark {

namespace {

constexpr uint64 kListStyle = UScrollView::kVScroll | UScrollView::kBorder | UMatrixView::kSelect
    | UMatrixView::kExclusive | UMatrixView::kSelectAlways;
constexpr uint16 kAttachAll = UView::kAttachLeft | UView::kAttachTop | UView::kAttachRight | UView::kAttachBottom;

UScheme* editorScheme()
{
    IViewApplication* application = viewApplication();
    return UScheme::resolve(application ? application->getCurrentScheme() : nullptr);
}

const char16* tr(const char16* text)
{
    return TranslationTable::translateText(text);
}

} // namespace

GEditModifierView::GEditModifierView(const URect& frame, GEditModifierPool& pool)
    : UView(frame, nullptr)
    , m_pool(pool)
    , m_assign(adoptRef(new UIntValue(0, 1)))
{
    UScheme* scheme = editorScheme();
    QM_ASSERT(scheme, "the edit-modifier editor needs a scheme");
    const int32 m = scheme->getMetric(UScheme::kMargin);
    const int32 width = getWidth();
    const int32 height = getHeight();
    const int32 listBottom = height / 4 * 3;

    const URect listRect(m, m, m + kCategoriesWidth, listBottom);
    m_categories = new UStringList(listRect, kListStyle, 0, tr(u"Categories"));
    m_categories->setAttach(kAttachLeft | kAttachTop | kAttachBottom);
    addSubview(m_categories);

    const int32 actionsLeft = listRect.right + USeparatorView::defaultThickness();
    const URect actionsRect(actionsLeft, m, width - m, listBottom);
    auto* columns = new UColumnList;
    columns->addColumn(kActionWidth, String(u"Action"), kColumnMinimum);
    columns->addColumn(kModifiersWidth, String(u"Modifiers"), kColumnMinimum);
    m_model = new GEditModifierListModel;
    m_actions = new UMatrixView(actionsRect, kListStyle | UScrollView::kTitle, m_model, columns, -1, 0);
    m_actions->setAttach(kAttachAll);
    addSubview(m_actions);

    const int32 actionsWidth = actionsRect.right - actionsRect.left;
    auto* separator = new USeparatorView(m_categories, m_actions, USeparatorView::kHorizontal, nullptr, 0);
    separator->setMinFirst(actionsWidth / 6);
    separator->setMinSecond(actionsWidth / 4);
    addSubview(separator);

    const int32 rowHeight = scheme->getMetric(UScheme::kButtonHeight);
    const URect displayRect(m, listBottom + m, listRect.right, listBottom + m + rowHeight);
    m_display = new UTextDisplay(displayRect, 0, nullptr, nullptr, 0);
    m_display->setAttach(kAttachBottom);
    addSubview(m_display);

    const URect buttonRect(m, displayRect.bottom + m, listRect.right, displayRect.bottom + m + rowHeight);
    m_assign->setTarget(this, kAssignTag, false);
    OPtr<UView> button = scheme->createControl(UScheme::kTextButton, buttonRect, 0, m_assign, tr(u"Assign"));
    if (button) {
        button->setAttach(kAttachBottom);
        addSubview(button.take());
    }

    const URect frameRect(actionsLeft, listBottom + m, width - m, buttonRect.bottom);
    auto* hintFrame = new UFrame(frameRect, UFrame::kFrameRect, nullptr);
    hintFrame->setAttach(kAttachLeft | kAttachRight | kAttachBottom);
    auto* hint = new UTextView(URect(0, 0, frameRect.right - frameRect.left, frameRect.bottom - frameRect.top),
        tr(u"Click the 'Assign' Button while Holding Down Modifier Keys"), 0, nullptr, 0);
    hint->setFont(scheme->getFont(0));
    hint->setAttach(kAttachAll);
    hintFrame->addSubview(hint);
    addSubview(hintFrame);

    setAttach(kAttachAll);
    m_categories->getSelectionValue().setTarget(this, kCategoriesTag, false);
    updateCategories();
}

GEditModifierView::~GEditModifierView()
{
    m_assign->setTarget(nullptr, kAssignTag, false);
}

void GEditModifierView::updateCategories()
{
    m_categories->removeAll();
    for (int32 i = 0; i < m_pool.count(); ++i)
        m_categories->addString(m_pool.at(i)->name().wideText());
    m_categories->setSelectedIndex(0);
    showSelectedCategory();
}

void GEditModifierView::showSelectedCategory()
{
    int32 row = m_categories->getSelectedIndex();
    GEditModifiers* category = row >= 0 && row < m_categories->getRowCount() ? m_pool.find(m_categories->getStringAt(row).narrowText()) : nullptr;
    m_model->setCategory(category);
}

void GEditModifierView::notify(CmObject* changed, int32 message)
{
    if (changed == &m_categories->getSelectionValue()) {
        showSelectedCategory();
        return;
    }
    if (changed == m_assign.get()) {
        if (m_assign->getValue() >= 0)
            m_model->assign(m_heldModifiers);
        return;
    }
    if (changed == &m_pool) {
        m_actions->invalidate();
        return;
    }
    UView::notify(changed, message);
}

void GEditModifierView::onIdle(const uint32*)
{
    IViewEventController* controller = viewEventController();
    int32 held = controller ? controller->updateModifierState() : 0;
    if (held == m_heldModifiers)
        return;
    m_heldModifiers = held;
    m_display->setText(GEditModifierListModel::modifierNames(held).wideText());
}

bool GEditModifierView::removed(UView* parent)
{
    setIdleEnabled(false);
    return UView::removed(parent);
}

bool GEditModifierView::attached(UView* parent)
{
    setIdleEnabled(true);
    return UView::attached(parent);
}

} // namespace Quillmark
