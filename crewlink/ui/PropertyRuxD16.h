#pragma once

#include "document/HeadAmpSlotTable.h"
#include "model/RUX700_D16Model.h"
#include "ui/PropertyRuxPage.h"
#include "ui/Ui_PropertyRuxD16.h"

#include <QTableWidgetItem>

// The page of the I/O rack with 16 AES/EBU channels (model 80): word clock source and, for
// each block of eight channels, dual wire (which, while on, disables the block's SRC table),
// SRC per pair and the ID of the serial head amp that feeds the block. The head-amp IDs are
// chosen in a working copy of the document's slot table, taken when the page is made, and
// handed to the document when the dialog closes with OK; an ID that another rack holds is
// taken only after a question, one the other block holds is moved without one.
class PropertyRuxD16 : public PropertyRuxPage, public Ui::PropertyRuxD16 {
    Q_OBJECT
public:
    explicit PropertyRuxD16(QWidget* parent);
    ~PropertyRuxD16() override;

public slots:
    void updateWordClockSource(int index);
    void updateDigitalDualWire1_8(int index);
    void updateDigitalInput1_8(int row, int column);
    void updateDigitalDualWire9_16(int index);
    void updateDigitalInput9_16(int row, int column);
    void updateZelk8(int index);

protected:
    QString setupDataPath() const override { return m_model.setupDataPath(); }
    QString setupDataTemplate(const QString& body) const override { return m_model.setupDataTemplate(body); }
    void fill(const crewlink::SetupValues& values) override;

private:
    void writeSrc(int row, int column, int firstPair);
    quint64 rackId() const;

    const RUX700_D16Model m_model;
    HeadAmpSlotTable m_slots;
    QTableWidgetItem m_src[8];
};
