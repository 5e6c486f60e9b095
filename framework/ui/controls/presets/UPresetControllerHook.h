#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/controls/presets/IPresetHook.h"

namespace Quillmark {

class UPresetListValue;

// The menu extension that offers "Save Preset", "Remove Preset" and "Rename Preset" of a
// preset list value as commands of a value's menu. It holds no reference to its target,
// which must outlive it.
class UPresetControllerHook : public CmObject, public IPresetHook {
    QM_CLASS(UPresetControllerHook, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr int32 kSaveCommand = 0;
    static constexpr int32 kRemoveCommand = 1;
    static constexpr int32 kRenameCommand = 2;

    // withEllipsis: the save command's title ends in "...".
    UPresetControllerHook(UPresetListValue* target, bool withEllipsis);
    UPresetControllerHook(const UPresetControllerHook& other) = default;
    UPresetControllerHook& operator=(const UPresetControllerHook&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UPresetControllerHook(*this); }

    // IPresetHook: three commands, each acting on the hook's own target.
    int32 getCommandCount() override { return 3; }
    const char16* getCommandTitle(int32 index) override;
    bool executeCommand(int32 index, CmObject* target, IPresetDataHandler* handler) override;

private:
    UPresetListValue* m_target;
    bool m_withEllipsis;
};

} // namespace Quillmark
