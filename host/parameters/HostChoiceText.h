#pragma once

#include "base/core/object/FObject.h"
#include "base/runtime/valueobjects/IValueFormatter.h"

namespace hostsim {

class HostChoiceList;

// The text of a choice value as a DAW shows it: the title of the first entry, depth first,
// whose tag the value holds; a value no entry has keeps its own text. Text sets nothing.
class HostChoiceText final : public Quillmark::FObject, public Quillmark::IValueFormatter {
    QM_REFCOUNT_METHODS(FObject)
public:
    // choices outlives the formatter (the value holds both).
    explicit HostChoiceText(HostChoiceList& choices)
        : m_choices(choices)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;
    Quillmark::tresult toText(Quillmark::IValue* value, Quillmark::IString* text) override;
    Quillmark::tresult fromText(Quillmark::IValue*, const Quillmark::char16*) override { return Quillmark::kResultFalse; }

private:
    HostChoiceList& m_choices;
};

} // namespace hostsim
