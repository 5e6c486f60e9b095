/*
 * Paints and edits trim values in dB; the setEditorData and setModelData inherited from
 * QStyledItemDelegate move the number between cell and spin box.
 */
#include "ui/PropertyRuxTrimDelegate.h"
#include "ui/PropertyRuxChoiceDelegate.h"

#include <QDoubleSpinBox>

void PropertyRuxTrimDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Shows as many decimals as the editor: 0.5 is drawn as 0.50dB.
    const QString text = QString::asprintf("%0.2fdB", index.data().toDouble());
    PropertyRuxChoiceDelegate::drawCellText(painter, option, text);
}

QWidget* PropertyRuxTrimDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QDoubleSpinBox(parent);
    editor->setDecimals(2);
    editor->setRange(MinimumDb, MaximumDb);
    editor->setSingleStep(0.01);
    return editor;
}
