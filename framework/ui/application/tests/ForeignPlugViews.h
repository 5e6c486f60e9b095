/*
 * Two minimal foreign views, one for the current embedding interface and one for the old, for
 * tests that need some object behind those interfaces. Each answers its own interface first and
 * leaves other queries and the reference count to FObject. Wheel and key events are declined, and
 * the remaining calls report success without keeping any state.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "ui/application/hostviews/IEmbeddableView.h"
#include "ui/application/hostviews/IEmbeddableViewOld.h"

namespace Quillmark::AppTest {

// A foreign view that only tells whether it can be resized.
class SizingForeignView : public FObject, public IEmbeddableView {
public:
    QM_REFCOUNT_METHODS(FObject)
    explicit SizingForeignView(bool resizable)
        : m_resizable(resizable)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IEmbeddableView>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult supportsPlatformType(const char8*) override { return kResultOk; }
    tresult attached(void*, const char8*) override { return kResultOk; }
    tresult removed() override { return kResultOk; }
    tresult onWheel(float) override { return kResultFalse; }
    tresult onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult onKeyUp(char16, int16, int16) override { return kResultFalse; }
    // The size is a fixed 50 by 40: onSize() stores nothing, so a resize does not show up here.
    tresult getSize(Rect* size) override
    {
        *size = Rect(0, 0, 50, 40);
        return kResultOk;
    }
    tresult onSize(Rect*) override { return kResultOk; }
    tresult onFocus(bool) override { return kResultOk; }
    tresult setFrame(IEmbeddingFrame*) override { return kResultOk; }
    // The constructor's choice decides this answer alone; constrainSize() accepts a rectangle
    // unchanged even when the view is not resizable.
    tresult canResize() override { return m_resizable ? kResultOk : kResultFalse; }
    tresult constrainSize(Rect*) override { return kResultOk; }

private:
    bool m_resizable;
};

// A foreign view of the old interface that does nothing.
class OldForeignView : public FObject, public IEmbeddableViewOld {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Only the old interface is offered here, which lets a caller tell this view from
        // SizingForeignView by query.
        if (answerInterface<IEmbeddableViewOld>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult attached(void*) override { return kResultOk; }
    tresult removed() override { return kResultOk; }
    tresult idle() override { return kResultOk; }
    tresult onWheel(float) override { return kResultFalse; }
    // The old interface passes characters as char8, where the current one uses char16.
    tresult onKeyDown(char8, int16, int16) override { return kResultFalse; }
    tresult onSize(Rect*) override { return kResultOk; }
};

} // namespace Quillmark::AppTest
