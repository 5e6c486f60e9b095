#pragma once

namespace Quillmark {

class CmObject;

// Makes and applies the data of presets for an owner whose state is no single object.
// Not reference-counted: the owner outlives the values that use it.
class IPresetDataHandler {
public:
    // A new object holding the state of context, owned by the caller; null cancels.
    [[nodiscard]] virtual CmObject* createPresetData(CmObject* context) = 0;
    // Brings context to the state data holds; data stays the caller's.
    virtual void applyPresetData(CmObject* context, CmObject* data) = 0;

protected:
    ~IPresetDataHandler() = default;
};

} // namespace Quillmark
