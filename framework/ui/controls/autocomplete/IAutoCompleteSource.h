#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class FObjectDescriptionList;

// What a text edit's value target offers to complete the typed text: the text edit asks
// the target for it with queryInterface when the user types.
class IAutoCompleteSource : public FUnknown {
public:
    static constexpr FUID iid { 0x8B17D3EF, 0xCB794BF8, 0xB93969C2, 0x0224B5EA };

    // Adds the candidates, in the order the suggestions show them: each its object (may be
    // null), the text that goes into the edit and an optional second text.
    virtual void collectCandidates(FObjectDescriptionList& list) = 0;
    // The user took the candidate that stands for object.
    virtual void candidateChosen(FUnknown* object) = 0;
};

} // namespace Quillmark
