/*
 * Turns a cell's option index into text when painting and into a combo box when editing. A choice
 * runs from the combo box through change() and the commitData signal to setModelData, which puts
 * the index into the model. The view then reloads the open editor through setEditorData, whose
 * blocked signals keep that from counting as a new choice.
 */
#include "ui/PropertyRuxChoiceDelegate.h"

#include <QApplication>
#include <QStyle>

PropertyRuxChoiceDelegate::PropertyRuxChoiceDelegate(QStringList options, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_options(std::move(options))
{
}

void PropertyRuxChoiceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int choice = index.data().toInt();
    drawCellText(painter, option, choice >= 0 && choice < m_options.size() ? m_options.at(choice) : QString());
}

QWidget* PropertyRuxChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QComboBox(parent);
    // The options go in before the connection: adding the first one moves the index from -1 to 0,
    // which would otherwise be committed as a choice.
    editor->addItems(m_options);
    m_editor = editor;
    connect(editor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PropertyRuxChoiceDelegate::change);
    return editor;
}

void PropertyRuxChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index.data().toInt());
}

void PropertyRuxChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentIndex(), Qt::EditRole);
}

void PropertyRuxChoiceDelegate::change()
{
    if (m_editor != nullptr)
        emit commitData(m_editor);
}

void PropertyRuxChoiceDelegate::drawCellText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text)
{
    QApplication::style()->drawItemText(painter, option.rect, Qt::AlignCenter, QApplication::palette(), true, text);
}
