#pragma once

#include "ui/EnumerationTableWidget.h"
#include "ui/EnumerationWindow.h"
#include "ui/RegistrationTableWidget.h"
#include "ui/RegistrationWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

// The main window's form: the workgroup table above the add and remove buttons and the
// table of units seen on the LAN, with the tool bar and the status bar. Its widgets are
// public members of the window that derives from it.
class Ui_CrewlinkDlg {
public:
    QAction* actionOpen = nullptr;
    QAction* actionSave = nullptr;
    QAction* actionManual = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionSetup = nullptr;
    QWidget* centralwidget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QGroupBox* groupBox = nullptr;
    QHBoxLayout* horizontalLayout_11 = nullptr;
    RegistrationWindow* m_regWnd = nullptr;
    QHBoxLayout* horizontalLayout_12 = nullptr;
    RegistrationTableWidget* m_regTbl = nullptr;
    QHBoxLayout* horizontalLayout_13 = nullptr;
    QPushButton* m_appendBtn = nullptr;
    QPushButton* m_removeBtn = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QHBoxLayout* horizontalLayout_14 = nullptr;
    EnumerationWindow* m_enumWnd = nullptr;
    QHBoxLayout* horizontalLayout_15 = nullptr;
    EnumerationTableWidget* m_enumTbl = nullptr;
    QMenuBar* menubar = nullptr;
    QStatusBar* statusbar = nullptr;
    QToolBar* toolBar = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

private:
    static QAction* makeAction(QMainWindow* window, const char* name, const char* iconPath);
    static QGroupBox* makeGroupBox(QWidget* parent, const char* name);
    void setupRegistration(QWidget* parent);
    void setupButtons();
    void setupEnumeration(QWidget* parent);
};

namespace Ui {
class CrewlinkDlg : public Ui_CrewlinkDlg { };
}
