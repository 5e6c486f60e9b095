#pragma once

#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/IValueFormatter.h"

namespace RUX_HardwareSetup {

// The text parsing of an attenuation or delay row value, a list value over the choice list
// of its kind (AttDelayTexts): a typed number selects the choice it rounds to ("-oo" for
// attenuations at or below -12.1, the ends for numbers beyond them) and tells the value's
// target; any other text is left to the list, which takes only its own texts. Showing is
// the list's own. Main thread only.
class AttDelayLevelFormatter final : public Quillmark::FObject, public Quillmark::IValueFormatter {
    QM_REFCOUNT_METHODS(FObject)
public:
    enum class Kind { attenuation,
        delay };

    explicit AttDelayLevelFormatter(Kind kind)
        : m_kind(kind)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    // kResultFalse: the list's text is shown.
    Quillmark::tresult toText(Quillmark::IValue*, Quillmark::IString*) override { return Quillmark::kResultFalse; }
    // kResultOk when the text was a number and its choice was selected.
    Quillmark::tresult fromText(Quillmark::IValue* value, const Quillmark::char16* text) override;

private:
    ~AttDelayLevelFormatter() override = default;

    const Kind m_kind;
};

} // namespace RUX_HardwareSetup
