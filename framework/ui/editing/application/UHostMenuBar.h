#pragma once

#include "base/objects/object/CmObject.h"
#include "ui/editing/application/IHostMenuBar.h"

namespace Quillmark {

// The editor application's menus as a component beside it reaches them: created by its
// class id from the class registry, it forwards to the controller's menu bar and the
// command manager. Inside a module, where there is no editor application, everything fails.
// Its query for IMenuBarContainer answers the controller's menu bar. Main thread only.
class UHostMenuBar : public CmObject, public IHostMenuBar {
    QM_CLASS(UHostMenuBar, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Registered by this id only, without a class name.
    static constexpr FUID kClassId { 0xA42A9119, 0x161E4547, 0x98A26FB7, 0x69140E24 };

    UHostMenuBar() = default;
    UHostMenuBar(const UHostMenuBar& other) = default;
    UHostMenuBar& operator=(const UHostMenuBar&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UHostMenuBar(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult insertCommandItem(uint32 tag, const char8* menuName, const char8* reserved, int32 position,
        const char8* category, const char8* name) override;
    tresult removeCommandItems(uint32 tag) override;

protected:
    ~UHostMenuBar() override = default;
};

} // namespace Quillmark
