#include "app/Ui_CrewlinkDlg.h"

#include <QSpacerItem>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("CrewlinkDlg", text);
}

constexpr int WindowWidth = 558;
constexpr int WindowHeight = 613;
constexpr int MenuBarHeight = 24;
constexpr int GroupMinimumWidth = 300;
constexpr int GroupMinimumHeight = 100;
constexpr int OuterSpacerWidth = 40;
constexpr int ButtonGapWidth = 28;

}

QAction* Ui_CrewlinkDlg::makeAction(QMainWindow* window, const char* name, const char* iconPath)
{
    auto* action = new QAction(window);
    action->setObjectName(QString::fromLatin1(name));
    action->setIcon(QIcon(QString::fromLatin1(iconPath)));
    return action;
}

QGroupBox* Ui_CrewlinkDlg::makeGroupBox(QWidget* parent, const char* name)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMinimumSize(GroupMinimumWidth, GroupMinimumHeight);
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    box->setFont(font);
    return box;
}

void Ui_CrewlinkDlg::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CrewlinkDlg"));
    window->resize(WindowWidth, WindowHeight);
    window->setContextMenuPolicy(Qt::NoContextMenu);
    actionOpen = makeAction(window, "actionOpen", ":/images/kwm_open.png");
    actionSave = makeAction(window, "actionSave", ":/images/kwm_save.png");
    actionManual = makeAction(window, "actionManual", ":/images/kwm_manual.png");
    actionAbout = makeAction(window, "actionAbout", ":/images/kwm_about.png");
    actionSetup = makeAction(window, "actionSetup", ":/images/kwm_setup.png");

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    horizontalLayout = new QHBoxLayout(centralwidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    setupRegistration(centralwidget);
    setupButtons();
    setupEnumeration(centralwidget);
    horizontalLayout->addLayout(verticalLayout_3);
    window->setCentralWidget(centralwidget);

    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, WindowWidth, MenuBarHeight));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setAllowedAreas(Qt::NoToolBarArea);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->addAction(actionOpen);
    toolBar->addAction(actionSave);
    toolBar->addAction(actionSetup);
    toolBar->addAction(actionManual);
    toolBar->addAction(actionAbout);

    retranslateUi(window);
    QMetaObject::connectSlotsByName(window);
}

void Ui_CrewlinkDlg::setupRegistration(QWidget* parent)
{
    groupBox = makeGroupBox(parent, "groupBox");
    groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    horizontalLayout_11 = new QHBoxLayout(groupBox);
    horizontalLayout_11->setObjectName(QStringLiteral("horizontalLayout_11"));
    m_regWnd = new RegistrationWindow(groupBox);
    m_regWnd->setObjectName(QStringLiteral("m_regWnd"));
    horizontalLayout_12 = new QHBoxLayout(m_regWnd);
    horizontalLayout_12->setObjectName(QStringLiteral("horizontalLayout_12"));
    horizontalLayout_12->setContentsMargins(0, 0, 0, 0);
    m_regTbl = new RegistrationTableWidget(m_regWnd);
    m_regTbl->setObjectName(QStringLiteral("m_regTbl"));
    m_regTbl->setColumnCount(RegistrationWindow::ColumnCount);
    m_regTbl->setFocusPolicy(Qt::StrongFocus);
    m_regTbl->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_regTbl->setTabKeyNavigation(false);
    m_regTbl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_regTbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_regTbl->verticalHeader()->setVisible(false);
    horizontalLayout_12->addWidget(m_regTbl);
    horizontalLayout_11->addWidget(m_regWnd);
    verticalLayout_3->addWidget(groupBox);
}

void Ui_CrewlinkDlg::setupButtons()
{
    horizontalLayout_13 = new QHBoxLayout();
    horizontalLayout_13->setObjectName(QStringLiteral("horizontalLayout_13"));
    horizontalLayout_13->addItem(new QSpacerItem(OuterSpacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_appendBtn = new QPushButton(centralwidget);
    m_appendBtn->setObjectName(QStringLiteral("m_appendBtn"));
    m_appendBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout_13->addWidget(m_appendBtn);
    horizontalLayout_13->addItem(new QSpacerItem(ButtonGapWidth, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_removeBtn = new QPushButton(centralwidget);
    m_removeBtn->setObjectName(QStringLiteral("m_removeBtn"));
    m_removeBtn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    horizontalLayout_13->addWidget(m_removeBtn);
    horizontalLayout_13->addItem(new QSpacerItem(OuterSpacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addLayout(horizontalLayout_13);
}

void Ui_CrewlinkDlg::setupEnumeration(QWidget* parent)
{
    groupBox_2 = makeGroupBox(parent, "groupBox_2");
    horizontalLayout_14 = new QHBoxLayout(groupBox_2);
    horizontalLayout_14->setObjectName(QStringLiteral("horizontalLayout_14"));
    m_enumWnd = new EnumerationWindow(groupBox_2);
    m_enumWnd->setObjectName(QStringLiteral("m_enumWnd"));
    horizontalLayout_15 = new QHBoxLayout(m_enumWnd);
    horizontalLayout_15->setObjectName(QStringLiteral("horizontalLayout_15"));
    horizontalLayout_15->setContentsMargins(0, 0, 0, 0);
    m_enumTbl = new EnumerationTableWidget(m_enumWnd);
    m_enumTbl->setObjectName(QStringLiteral("m_enumTbl"));
    m_enumTbl->setColumnCount(EnumerationWindow::ColumnCount);
    m_enumTbl->setFocusPolicy(Qt::StrongFocus);
    m_enumTbl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_enumTbl->setTabKeyNavigation(false);
    m_enumTbl->setAlternatingRowColors(false);
    m_enumTbl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_enumTbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_enumTbl->setShowGrid(true);
    m_enumTbl->setGridStyle(Qt::SolidLine);
    m_enumTbl->setSortingEnabled(false);
    m_enumTbl->verticalHeader()->setVisible(false);
    horizontalLayout_15->addWidget(m_enumTbl);
    horizontalLayout_14->addWidget(m_enumWnd);
    verticalLayout_3->addWidget(groupBox_2);
}

void Ui_CrewlinkDlg::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(translated("Crew Link"));
    actionOpen->setText(translated("Open"));
    actionOpen->setToolTip(translated("Open"));
    actionOpen->setShortcut(QKeySequence(translated("Ctrl+O")));
    actionSave->setText(translated("Save"));
    actionSave->setToolTip(translated("Save"));
    actionSave->setShortcut(QKeySequence(translated("Ctrl+S")));
    actionManual->setText(translated("Manual"));
    actionManual->setShortcut(QKeySequence(translated("Ctrl+M")));
    actionAbout->setText(translated("About"));
    actionSetup->setText(translated("Setup"));
    actionSetup->setShortcut(QKeySequence(translated("Ctrl+U")));
    groupBox->setTitle(translated("Workgroup"));
    const char* const registrationHeaders[RegistrationWindow::ColumnCount] = { "Active", "Assign", "Name", "TMX1", "Identify", "" };
    for (int column = 0; column < RegistrationWindow::ColumnCount; ++column)
        m_regTbl->setHorizontalHeaderItem(column, new QTableWidgetItem(translated(registrationHeaders[column])));
    m_appendBtn->setText(QStringLiteral("\u2191"));
    m_appendBtn->setToolTip(translated("Add to Workgroup"));
    m_appendBtn->setShortcut(QKeySequence(translated("Ctrl+I")));
    m_removeBtn->setText(QStringLiteral("\u2193"));
    m_removeBtn->setToolTip(translated("Remove from Workgroup"));
    m_removeBtn->setShortcut(QKeySequence(translated("Ctrl+E")));
    groupBox_2->setTitle(translated("Device/DAW List"));
    const char* const enumerationHeaders[EnumerationWindow::ColumnCount] = { "Name", "Identify", "", "" };
    for (int column = 0; column < EnumerationWindow::ColumnCount; ++column)
        m_enumTbl->setHorizontalHeaderItem(column, new QTableWidgetItem(translated(enumerationHeaders[column])));
    toolBar->setWindowTitle(translated("toolBar"));
}
