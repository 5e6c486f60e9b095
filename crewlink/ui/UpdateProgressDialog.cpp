#include "ui/UpdateProgressDialog.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

UpdateProgressDialog::UpdateProgressDialog(QWidget* parent)
    : QProgressDialog(QString(), QStringLiteral("Cancel"), 0, 100, parent)
    , m_stepBar(new QProgressBar(this))
{
    m_stepBar->setRange(0, 100);
    m_stepBar->hide();
}

void UpdateProgressDialog::closeProgress()
{
    delete m_stepBar;
    m_stepBar = nullptr;
    close();
}

void UpdateProgressDialog::resizeEvent(QResizeEvent* event)
{
    QProgressDialog::resizeEvent(event);
    if (m_stepBar == nullptr)
        return;
    const int margin = std::min(style()->pixelMetric(QStyle::PM_LayoutTopMargin), width() / 10);
    const QSize hint = m_stepBar->sizeHint();
    QPushButton cancelSized(QStringLiteral("Cancel"));
    const int buttonWidth = cancelSized.sizeHint().width();
    m_stepBar->setGeometry(margin, height() - margin - hint.height(), width() - 2 * margin - buttonWidth * 3 / 2 - margin, hint.height() * 2 / 3);
}
