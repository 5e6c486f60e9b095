#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

// The editor and painting of a cell that holds an option index (0 or 1): a combo box of
// the options, whose choice is committed at once (not only when the editor closes), and
// the option's text drawn centred without background (an empty cell as the first option,
// another index as nothing). The level and SRC delegates differ only in their options.
class PropertyRuxChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PropertyRuxChoiceDelegate(QStringList options, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // A cell's text as the pages' delegates draw it: the application style's item text,
    // centred in the cell, standard palette, enabled.
    static void drawCellText(QPainter* painter, const QStyleOptionViewItem& option, const QString& text);

public slots:
    void change();

private:
    const QStringList m_options;
    mutable QPointer<QComboBox> m_editor;
};
