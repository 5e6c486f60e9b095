#pragma once

#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

class UView;

// "View": the view a script runs for, its title and size; without a view property reads
// and writes answer kNotHandled.
class USView : public FScriptObject {
    QM_CLASS(USView, FScriptObject)
public:
    enum Property : int32 { kTitle = 0,
        kWidth = 1,
        kHeight = 2 };
    static const FScriptClassInfo classInfo;

    USView() = default;
    USView(const USView& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new USView(*this); }

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 setProperty(int32 id, const VariantValue& value) override;
    int32 getProperty(int32 id, VariantValue& out) override;

    static IScriptObject* create(const FScriptArgs& args);

    // Not retained: it is set only while a script runs for the view.
    void setView(UView* view) { m_view = view; }
    UView* getView() const { return m_view; }

private:
    UView* m_view = nullptr;
};

} // namespace Quillmark
