/*
 * Maps named accessors for ten channel types onto one byte array kept by the fields base. Getters
 * read a slot, setters go through setField, which checks the limit and announces a change, and the
 * default getters read the constructor's table. Loading from XML uses the same setField path, so
 * file values meet the same limit.
 */
#pragma once

#include "extension/settings/console/IKIV_ChFilter.h"
#include "extension/settings/console/KIV_FieldsSetupItem.h"

// "ChFilter": one filter-group bit number, 0 to 7, per channel type, each written as the
// attribute of its type.
class KIV_ChFilter : public KIV_FieldsSetupItem<kiv_setup::IKIV_ChFilter, 10> {
    QM_CLASS(KIV_ChFilter, KIV_SetupItem)
public:
    // Highest accepted value: 7 passes and 8 is refused, leaving the field unchanged.
    static constexpr Quillmark::uint8 kMaxGroupBit = 7;

    explicit KIV_ChFilter(Quillmark::INewXmlHandler* owner);

    // The index is the position in the constructor's field list, so getFx reads slot 3, written as
    // "effect". Reordering that list without these numbers would swap channel types.
    Quillmark::uint8 getInput() override { return field(0); }
    Quillmark::uint8 getAudio() override { return field(1); }
    Quillmark::uint8 getOutput() override { return field(2); }
    Quillmark::uint8 getFx() override { return field(3); }
    Quillmark::uint8 getGroup() override { return field(4); }
    Quillmark::uint8 getMidi() override { return field(5); }
    Quillmark::uint8 getInstrument() override { return field(6); }
    Quillmark::uint8 getRewire() override { return field(7); }
    Quillmark::uint8 getVCA() override { return field(8); }
    Quillmark::uint8 getSampler() override { return field(9); }
    // Types may share a group, so setting one leaves the other nine alone.
    Quillmark::tresult setInput(Quillmark::uint8 value) override { return setField(0, value); }
    Quillmark::tresult setAudio(Quillmark::uint8 value) override { return setField(1, value); }
    Quillmark::tresult setOutput(Quillmark::uint8 value) override { return setField(2, value); }
    Quillmark::tresult setFx(Quillmark::uint8 value) override { return setField(3, value); }
    Quillmark::tresult setGroup(Quillmark::uint8 value) override { return setField(4, value); }
    Quillmark::tresult setMidi(Quillmark::uint8 value) override { return setField(5, value); }
    Quillmark::tresult setInstrument(Quillmark::uint8 value) override { return setField(6, value); }
    Quillmark::tresult setRewire(Quillmark::uint8 value) override { return setField(7, value); }
    Quillmark::tresult setVCA(Quillmark::uint8 value) override { return setField(8, value); }
    Quillmark::tresult setSampler(Quillmark::uint8 value) override { return setField(9, value); }
    // Defaults come from the fixed table and do not follow later changes: getDefaultAudio stays 2
    // after setAudio(4).
    Quillmark::uint8 getDefaultInput() override { return defaultField(0); }
    Quillmark::uint8 getDefaultAudio() override { return defaultField(1); }
    Quillmark::uint8 getDefaultOutput() override { return defaultField(2); }
    Quillmark::uint8 getDefaultFx() override { return defaultField(3); }
    Quillmark::uint8 getDefaultGroup() override { return defaultField(4); }
    Quillmark::uint8 getDefaultMidi() override { return defaultField(5); }
    Quillmark::uint8 getDefaultInstrument() override { return defaultField(6); }
    Quillmark::uint8 getDefaultRewire() override { return defaultField(7); }
    Quillmark::uint8 getDefaultVCA() override { return defaultField(8); }
    Quillmark::uint8 getDefaultSampler() override { return defaultField(9); }
};
