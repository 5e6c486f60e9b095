#pragma once

#include "extension/settings/assign/KIV_UserAssignable.h"

// The master unit's "UserAssign" tree: six banks (bank numbers 0 to 5) and the panel bank
// and side that the unit's twelve user keys work on.
class UserAssignable_JMU : public KIV_UserAssignable {
    QM_CLASS(UserAssignable_JMU, KIV_UserAssignable)
public:
    static constexpr Quillmark::int32 kBankCount = 6;
    static constexpr Quillmark::uint8 kMaxPanelBank = 5;
    static constexpr Quillmark::uint8 kMaxPanelBankSide = 1;

    explicit UserAssignable_JMU(Quillmark::INewXmlHandler* owner);

    // A value above the maximum is refused with kResultFalse; a change posts "UserAssign"
    // with the new value as the integer attribute "".
    Quillmark::uint8 getPanelBank() override { return m_panelBank; }
    Quillmark::tresult setPanelBank(Quillmark::uint8 bank) override;
    Quillmark::uint8 getPanelBankSide() override { return m_panelBankSide; }
    Quillmark::tresult setPanelBankSide(Quillmark::uint8 side) override;

    // "panelBank" and "panelBankSide", a missing one read as 0.
    void readXmlAttributes(const Quillmark::char8** attributes) override;

protected:
    void writeXmlAttributes(Quillmark::XmlStreamWriter& writer) override;

private:
    Quillmark::tresult changePanelValue(Quillmark::uint8& stored, Quillmark::uint8 value, Quillmark::uint8 maximum);

    Quillmark::uint8 m_panelBank = 0;
    Quillmark::uint8 m_panelBankSide = 0;
};
