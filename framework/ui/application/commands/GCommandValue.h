#pragma once

#include "base/runtime/valueobjects/UValue.h"

namespace Quillmark {

class GCommand;

// An on/off value whose target is a command, borrowed: switching it on through IValue
// performs the command.
class GCommandValue : public UValue {
    QM_CMOBJECT_CLASS(GCommandValue, UValue)
public:
    // Without a command.
    GCommandValue() = default;
    explicit GCommandValue(GCommand* command);
    // The registered command of that category and name; none when it is not registered.
    GCommandValue(const char8* category, const char8* name);
    GCommandValue(const GCommandValue& other) = default;
    GCommandValue& operator=(const GCommandValue&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new GCommandValue(*this); }

    // The target when it is a command.
    GCommand* getCommand() const;
};

} // namespace Quillmark
