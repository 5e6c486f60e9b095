#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/skins/colors/IColorTransformProvider.h"
#include "ui/skins/colors/UColorTransform.h"

#include <vector>

namespace Quillmark {

class FDefaultPool;
class FDefaults;
class UIDescription;

// The colour groups a skin lets the user shift: one UColorTransform per group that the
// skin's property collection "ColorTransforms" names, with its ranges and default shifts
// from the skin's property collection of the transform's name, and its current shift from
// the preferences section "ColorGroupHandler" (entries "<name>(dH)", "(dS)" and "(dL)"),
// which takes the default shift for entries not stored yet. The handler offers the
// transforms as a colour transform provider, so that UColorTransformApplier applies the
// shifts to the skin.
//
// The application has one handler: its init procedure "ColorGroupHandler" (order 50) makes
// it once the skin is loaded and fills it from the current skin holder, with the private
// preferences of the settings file "Parsnik" (its tree "Defaults"), or the application's
// pool when that file cannot be read; its term procedure of the same name releases it.
// Main thread only.
class UColorGroupHandler : public CmObject, public IColorTransformProvider {
    QM_CLASS(UColorGroupHandler, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    static constexpr char8 kSection[] = "ColorGroupHandler";

    // Becomes the process-wide handler.
    UColorGroupHandler();
    // A copy holds copies of the transforms, without the private preferences, and does not
    // become the process-wide handler.
    UColorGroupHandler(const UColorGroupHandler& other);
    UColorGroupHandler& operator=(const UColorGroupHandler&) = delete;
    // Clears the process-wide handler when it is this one.
    ~UColorGroupHandler() override;

    // The process-wide handler; null outside its init and term procedures.
    static UColorGroupHandler* instance();

    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UColorGroupHandler(*this); }

    // IColorTransformProvider: count is the number of transforms; the answer is
    // kResultFalse (1) when there is none.
    tresult getCount(int32& count) override;
    // kResultOk with one reference in transform; kResultFalse for an index outside the list.
    tresult getTransform(int32 index, IColorTransform** transform) override;

    // Appends one transform per group that description declares, with its current shift
    // from the section "ColorGroupHandler" of pool (made when missing), storing the entries
    // that are missing.
    void loadTransforms(const UIDescription& description, FDefaultPool& pool);

    int32 count() const { return int32(m_transforms.size()); }
    // Null for an index outside the list.
    UColorTransform* at(int32 index) const;

private:
    // The current shift from section when all three entries are stored, else the default
    // shift, with the missing entries stored.
    static void takeShift(UColorTransform& transform, FDefaults& section);

    std::vector<OPtr<UColorTransform>> m_transforms;
    // The private preferences the init procedure read, kept while the handler lives.
    OPtr<FDefaultPool> m_privatePool;

    friend struct ColorGroupHandlerProcedures;
};

} // namespace Quillmark
