/*
 * Paints the picture cells of the workgroup table, hands mouse events to its button cells and
 * turns a choice in the name column's combo into a changed cell. createEditor() fills the combo
 * with the document's candidates; setModelData() puts the chosen unit on the cell and then writes
 * the text, whose itemChanged signal lets RegistrationWindow carry out the replacement. A change
 * of the combo's index sets m_replacementPending, and until the timer clears it createEditor()
 * returns no editor.
 */
#include "ui/RegistrationItemDelegate.h"

#include "document/CrewlinkDoc.h"
#include "ui/CellImages.h"
#include "ui/ExtensionTableWidgetItem.h"
#include "ui/UnitChoice.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTimer>

namespace {

// The empty result for other values, such as the -1 stored for models that are neither master nor
// fader unit, makes paint() draw nothing, whereas 0 draws the offline image.
QString tmx1Image(int state)
{
    switch (state) {
    case 0:
        return CellImages::offline();
    case 1:
        return CellImages::onlineRed();
    case 2:
        return CellImages::online();
    default:
        return {};
    }
}

}

RegistrationItemDelegate::RegistrationItemDelegate(CrewlinkDoc* document, QTableWidget* table)
    : QStyledItemDelegate(table)
    , m_document(document)
    , m_table(table)
{
    Q_ASSERT(document != nullptr && table != nullptr);
    UnitChoice::registerType();
}

void RegistrationItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A cell that has no data yet gives 0 here and is drawn in its off or offline state.
    const int data = index.data(Qt::DisplayRole).toInt();
    const bool enabled = (index.flags() & Qt::ItemIsEnabled) != 0;
    switch (index.column()) {
    case IdentifyColumn:
        if (enabled)
            ButtonCells::paintButton(painter, option.rect, data != 0 ? CellImages::identifyOn() : CellImages::identifyOff(), data != 0, true);
        else
            ButtonCells::paintButton(painter, option.rect, CellImages::identifyOff(), false, false);
        return;
    case PropertyColumn:
        ButtonCells::paintButton(painter, option.rect, data != 0 ? CellImages::propertyOn() : CellImages::propertyOff(), data != 0, enabled);
        return;
    case ActiveColumn:
        ButtonCells::paintCentredImage(painter, option.rect, data == 1 ? CellImages::online() : CellImages::offline(), true);
        return;
    case Tmx1Column:
        if (const QString image = tmx1Image(data); !image.isEmpty())
            ButtonCells::paintCentredImage(painter, option.rect, image, true);
        return;
    default:
        QStyledItemDelegate::paint(painter, option, index);
    }
}

QWidget* RegistrationItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() != NameColumn || m_replacementPending)
        return nullptr;
    const auto* cell = ExtensionTableWidgetItem::of(m_table->item(index.row(), NameColumn));
    if (cell == nullptr)
        return nullptr;
    std::vector<WorkgroupMember> candidates;
    if (!m_document->replaceCandidates(cell->unitId(), candidates))
        return nullptr;
    auto* combo = new QComboBox(parent);
    for (const WorkgroupMember& candidate : candidates) {
        QIcon icon;
        if (candidate.kind == WorkgroupMember::KindOwnedElsewhere)
            icon = QIcon(CellImages::admin());
        else if (candidate.kind == WorkgroupMember::KindFree)
            icon = QIcon(CellImages::notAdmin());
        combo->addItem(icon, candidate.nickname(), QVariant::fromValue(UnitChoice { candidate.deviceID, candidate.scopeId }));
        if (candidate.deviceID == cell->unitId())
            combo->setCurrentIndex(combo->count() - 1);
    }
    // Connected after the combo is filled: the first addItem() already moves the index from -1 to
    // 0 and the preselection may move it again, which would start the hold without a choice of the
    // user.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &RegistrationItemDelegate::slotAssignComboActivated);
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &RegistrationItemDelegate::slotAssignComboCurrentIndexChanged);
    return combo;
}

void RegistrationItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (index.column() != NameColumn || combo == nullptr) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Without an entry currentData() is invalid and would put a default UnitChoice on the cell.
    if (combo->count() < 1)
        return;
    const auto choice = combo->currentData(Qt::UserRole).value<UnitChoice>();
    // The unit goes on the cell before the text, because setData() raises itemChanged and the slot
    // behind it reads the new unit id and scope from the cell. The model id stays that of the old
    // member.
    auto* cell = ExtensionTableWidgetItem::of(m_table->item(index.row(), NameColumn));
    if (cell != nullptr)
        cell->setUnit(choice.unitId, cell->modelId(), choice.scope);
    model->setData(index, combo->currentText(), Qt::EditRole);
}

bool RegistrationItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!m_buttons.takeEvent(event, model, index))
        return false;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Moving the current cell to the neighbouring column makes the view commit and close the editor at
// once instead of waiting for it to lose the focus.
void RegistrationItemDelegate::slotAssignComboActivated(int)
{
    m_table->setCurrentCell(m_table->currentRow(), AssignColumn);
}

void RegistrationItemDelegate::slotAssignComboCurrentIndexChanged(int)
{
    m_replacementPending = true;
    // With this object as receiver, the timer's call is dropped when the delegate is destroyed
    // first.
    QTimer::singleShot(m_replaceHoldMs, this, &RegistrationItemDelegate::slotTimeoutReplaceAssign);
}

void RegistrationItemDelegate::slotTimeoutReplaceAssign()
{
    m_replacementPending = false;
}
