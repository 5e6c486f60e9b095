#pragma once

#include "model/RUX700_A8D8Model.h"
#include "ui/PropertyRuxPage.h"
#include "ui/Ui_PropertyRuxA8D8.h"

#include <QTableWidgetItem>

// The page of the I/O rack with 8 analog and 8 AES/EBU channels (model 82): word clock
// source, analog input levels and trims and output trims of channels 1-8, and for channels
// 9-16 dual wire (which, while on, disables their SRC table), SRC per pair and the ID of
// the serial head amp that feeds them. The head-amp ID is read from the document's slot
// table and handed to it when the dialog closes with OK; an ID that another rack holds is
// taken only after a question.
class PropertyRuxA8D8 : public PropertyRuxPage, public Ui::PropertyRuxA8D8 {
    Q_OBJECT
public:
    explicit PropertyRuxA8D8(QWidget* parent);
    ~PropertyRuxA8D8() override;

public slots:
    void updateWordClockSource(int index);
    void updateAnalogInput1_8(int row, int column);
    void updateAnalogOutput1_8(int row, int column);
    void updateDigitalDualWire(int index);
    void updateDigitalInput9_16(int row, int column);
    void updateZelk8(int index);

protected:
    QString setupDataPath() const override { return m_model.setupDataPath(); }
    QString setupDataTemplate(const QString& body) const override { return m_model.setupDataTemplate(body); }
    void fill(const crewlink::SetupValues& values) override;

private:
    // The slot of the rack's second half in the document's table (0: none).
    int documentSecondHalfSlot() const;

    const RUX700_A8D8Model m_model;
    QTableWidgetItem m_level[4];
    QTableWidgetItem m_inputTrim[8];
    QTableWidgetItem m_outputTrim[8];
    QTableWidgetItem m_src[4];
};
