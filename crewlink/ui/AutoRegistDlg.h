#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class WorkgroupMember;

// The question the main window asks when units that are not registered appear while
// automatic registration is on: it lists them and asks whether to register them. Its
// check box says whether the question comes again; the caller sets and reads it.
class AutoRegistDlg : public QDialog {
    Q_OBJECT
public:
    AutoRegistDlg(QWidget* parent, const std::vector<WorkgroupMember>& members);

    QCheckBox* checkBox() const { return m_checkBox; }
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
    QDialogButtonBox* m_buttons;
    QCheckBox* m_checkBox;
};
