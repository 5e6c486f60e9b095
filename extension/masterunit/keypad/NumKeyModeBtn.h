#pragma once

#include "extension/masterunit/keys/AccessBtn.h"

namespace JMU {

// A mode key of the numeric keypad (area 12, elements 0 to 4): the access key of kind 12
// whose press, once its key timer fires, sets the keypad's mode to its page (through
// kRetriggerPage when the mode is set already) and starts its pulse anew.
class NumKeyModeBtn final : public AccessBtn {
    QM_CLASS(NumKeyModeBtn, AccessBtn)
public:
    // values.page is the keypad's mode, values.key its key value.
    NumKeyModeBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId,
        const Values& values);

protected:
    void pressAction() override;
};

} // namespace JMU
