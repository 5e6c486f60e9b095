#pragma once

#include <QStyledItemDelegate>

// The editor and painting of a trim cell: a spin box of -1.00 to 1.00 dB in steps of 0.01,
// the value drawn alone as "%0.2fdB" (an empty cell as 0.00dB), centred, without background.
class PropertyRuxTrimDelegate : public QStyledItemDelegate {
public:
    static constexpr double MinimumDb = -1.0;
    static constexpr double MaximumDb = 1.0;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
