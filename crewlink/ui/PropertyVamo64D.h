#pragma once

#include "model/Vamo64_DModel.h"
#include "ui/Ui_PropertyVamo64D.h"

#include <QWidget>

class PropertyDlg;

// The page of the MADI and Dante interface (model 83), made with its property dialog as
// parent, which keeps it disabled until the unit's first good setup-data reply (event 1009,
// result 0): the page then enables itself, sets its selectors and shows the MADI status.
// What a reply sets is the unit's own state and is written nowhere, also where the page
// shows it in its own form; every choice of the user goes to the unit at once as one
// setup_data element.
// An output status that differs from the chosen output frame or channel shows both
// ("56 >> 64"). GUI thread only.
class PropertyVamo64D : public QWidget, public Ui::PropertyVamo64D {
    Q_OBJECT
public:
    explicit PropertyVamo64D(QWidget* parent);

public slots:
    void updateWordClockSource();
    void updateSRC();
    void updateInputClockSource();
    void updateOutputClockSource();
    void updateInputRate();
    void updateOutputFrame();
    void updateOutputChannel();
    void updatePanelSwitchLock();

protected:
    void customEvent(QEvent* event) override;

private:
    void fill(const QMap<QString, QPair<QString, QString>>& values);
    void write(const QString& element);
    void writeSetting(const char* key, int index);
    // The output status label from the status index, compared with the chosen setting.
    static void showOutputStatus(QLabel* label, const QComboBox* setting, const QStringList& texts, int index);
    // The status label again after its setting changed.
    static void reviewOutputStatus(QLabel* label, const QComboBox* setting, const QStringList& texts);

    PropertyDlg* m_dialog;
    const Vamo64_DModel m_model;
    // Set while a reply fills the selectors: their changes are not the user's.
    bool m_filling = false;
};
