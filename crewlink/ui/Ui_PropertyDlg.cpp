#include "ui/Ui_PropertyDlg.h"

#include <QCoreApplication>

namespace {

QString propertyText(const char* text)
{
    return QCoreApplication::translate("PropertyDlg", text);
}

template<typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

constexpr int NicknameMaxLength = 31;

}

void Ui_PropertyDlg::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("PropertyDlg"));
    dialog->setFixedSize(Width, Height);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    dialog->setFont(font);
    dialog->setWindowTitle(propertyText("Crew Link"));
    pushButton = placed(new QPushButton(propertyText("OK"), dialog), "pushButton", QRect(100, 160, 75, 23));
    pushButton_2 = placed(new QPushButton(propertyText("Cancel"), dialog), "pushButton_2", QRect(200, 160, 75, 23));
    m_nickname = placed(new QLineEdit(dialog), "m_nickname", QRect(150, 20, 201, 20));
    m_nickname->setMaxLength(NicknameMaxLength);
    label = placed(new QLabel(propertyText("Name :"), dialog), "label", QRect(30, 20, 81, 16));
    label_2 = placed(new QLabel(propertyText("Version :"), dialog), "label_2", QRect(30, 60, 81, 16));
    m_version = placed(new QLabel(QStringLiteral("1.0.0"), dialog), "m_version", QRect(150, 60, 181, 16));
    m_updateBtn = placed(new QPushButton(propertyText("Update"), dialog), "m_updateBtn", QRect(210, 57, 141, 23));
    m_updateBtn->setAutoDefault(false);
    label_3 = placed(new QLabel(propertyText("MAC Address :"), dialog), "label_3", QRect(30, 90, 121, 16));
    m_macAddress = placed(new QLabel(QStringLiteral("32:61:3C:4E:B6:01"), dialog), "m_macAddress", QRect(150, 90, 191, 16));
    label_4 = placed(new QLabel(propertyText("Status:"), dialog), "label_4", QRect(30, 120, 101, 16));
    m_status = placed(new QLabel(dialog), "m_status", QRect(150, 120, 191, 16));
    line = placed(new QFrame(dialog), "line", QRect(30, 140, 311, 16));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    QObject::connect(pushButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(pushButton_2, &QPushButton::clicked, dialog, &QDialog::reject);
    QWidget::setTabOrder(pushButton, pushButton_2);
    QWidget::setTabOrder(pushButton_2, m_nickname);
    QWidget::setTabOrder(m_nickname, m_updateBtn);
}
