#pragma once

#include <QProgressDialog>

class QProgressBar;

// The progress of a firmware update: the overall bar of the dialog and a step bar below
// it, shown while the unit reports a partial progress.
class UpdateProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit UpdateProgressDialog(QWidget* parent);

    QProgressBar* stepBar() const { return m_stepBar; }
    // Deletes the step bar and closes the dialog.
    void closeProgress();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QProgressBar* m_stepBar;
};
