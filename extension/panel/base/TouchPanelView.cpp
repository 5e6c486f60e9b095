/*
 * Ties the controls of a touch page to host values in both directions and switches that traffic on
 * and off with the page. bindValue enters a pair into m_bindings and m_reverseBindings, which must
 * stay mirror images, and lists the host value in m_observed. A host change arrives in update,
 * which sets the bound control value; a control change arrives in notify, which writes the host
 * value. activate registers the observed objects through startListening and deactivate takes them
 * out again. Suspension is counted separately and affects the label pane and its selector.
 */
#include "extension/panel/base/TouchPanelView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPaneSelector.h"
#include "extension/panel/base/NumKeyPopup.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"

#include "extension/model/KIV_Model.h"

#include "ui/graphics/UBitmap.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/window/UWindow.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>

using namespace Quillmark;

namespace {

constexpr int32 kNoMessage = 0;

} // namespace

// The page's entry in the model's observer list: forwards to the page while it lives.
class TouchPanelView::ModelObserver : public FObject, public KIV_Model::Observer {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit ModelObserver(TouchPanelView* page)
        : m_page(page)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (iid == KIV_Model::Observer::iid) {
            addRef();
            *obj = static_cast<KIV_Model::Observer*>(this);
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    void onNotification(KIV_Notification& notification) override
    {
        // After forgetPage the pointer is null, so a notification that still reaches this observer
        // does nothing.
        if (m_page)
            m_page->modelChanged(notification);
    }
    void forgetPage() { m_page = nullptr; }

private:
    TouchPanelView* m_page;
};

TouchPanelView::TouchPanelView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, const char8* background)
    : UView(URect(0, 0, kWidth, kHeight), nullptr)
    , m_viewManager(viewManager)
    , m_hostContext(hostContext)
    , m_model(model)
    , m_displayManager(displayManager)
    , m_updateHandler(queryHostService<IUpdateHandler>(hostContext))
    , m_modelObserver(adoptRef(new ModelObserver(this)))
{
    if (background)
        m_background = getPanelBitmap(*this, background);
}

TouchPanelView::~TouchPanelView()
{
    // The page is the target of the bound control values, which others may keep alive, so the
    // targets are cleared before anything else goes.
    for (auto& [hostValue, controlValue] : m_bindings)
        controlValue->setTarget(nullptr, 0, false);
    // A page destroyed while active leaves the update handler and the model here. stopListening
    // walks m_observed, so it must run before the lists are cleared.
    if (m_listening)
        stopListening();
    m_bindings.clear();
    m_reverseBindings.clear();
    m_observed.clear();
    m_observedAt.clear();
    m_modelObserver->forgetPage();
    m_numEdits.clear();
    if (m_labelPane)
        m_labelPane->detachValues(false);
    m_labelPane = nullptr;
    m_background = nullptr;
    releasePanelBitmaps(*this);
}

OPtr<IValue> TouchPanelView::makeOwnValue(int32 start)
{
    return makeOwnValue(start, 0, 1);
}

OPtr<IValue> TouchPanelView::makeOwnValue(int32 start, int32 minimum, int32 maximum)
{
    // Either query can fail: the context may offer no IHostIntValue, or that object no IValue.
    // Both cases end in a UIntValue over the same range.
    OPtr<IHostIntValue> made = adoptRef(queryInterfaceOf<IHostIntValue>(hostContext()));
    OPtr<IValue> value = made ? adoptRef(queryInterfaceOf<IValue>(made.get())) : nullptr;
    if (!value)
        value = adoptRef(static_cast<IValue*>(new UIntValue(minimum, maximum)));
    // The range goes in before the start value, so that start meets the new limits and not the old
    // ones.
    value->setMin(minimum);
    value->setMax(maximum);
    value->setValueNotify(start, true);
    return value;
}

void TouchPanelView::addNumEdit(NumKeyEdit* edit)
{
    QM_ASSERT(edit, "a page lists only existing fields");
    m_numEdits.emplace_back(edit);
}

bool TouchPanelView::focusTouchedField(NumKeyEdit* field)
{
    if (!m_active || !m_viewManager)
        return false;
    // setFocusedEdit returns false when the focused field is touched again, so its result is not
    // used. What counts is whether a field holds the focus afterwards; the keypad mode or the
    // field itself may have refused it.
    m_viewManager->setFocusedEdit(field);
    return m_viewManager->focusedEdit() != nullptr;
}

bool TouchPanelView::bindValue(UControl* control, IValue* hostValue)
{
    QM_ASSERT(control && control->getValueObject(), "only a control with a value is bound");
    UValue* controlValue = control->getValueObject();
    // A host value bound to another control stays with it; binding the same pair again is
    // a success that changes nothing.
    if (auto bound = m_bindings.find(hostValue); hostValue && bound != m_bindings.end())
        return bound->second.get() == controlValue;
    // From here hostValue is free or null. If the control is tied to another host value, that pair
    // is taken apart first, and oldHost keeps the pointer because dropBinding erases the entry old
    // refers to.
    auto old = m_reverseBindings.find(controlValue);
    if (old != m_reverseBindings.end()) {
        if (old->second == hostValue)
            return true;
        IValue* oldHost = old->second;
        controlValue->setTarget(nullptr, 0, false);
        dropObserved(oldHost, true);
        dropBinding(oldHost);
    }
    if (!hostValue)
        return true;
    // Copied before the page becomes the target, so the value is not sent back to the host. An
    // inactive page leaves the copy to startListening.
    if (m_active)
        controlValue->setValue(hostValue->getValue());
    controlValue->setTarget(this, 0, false);
    observe(hostValue);
    m_bindings.emplace(hostValue, IPtr<UValue>(controlValue));
    m_reverseBindings.emplace(controlValue, hostValue);
    return true;
}

void TouchPanelView::unbindValue(UControl* control)
{
    QM_ASSERT(control, "unbinding needs a control");
    UValue* controlValue = control->getValueObject();
    auto bound = m_reverseBindings.find(controlValue);
    if (bound == m_reverseBindings.end())
        return;
    IValue* hostValue = bound->second;
    controlValue->setTarget(nullptr, 0, false);
    dropObserved(hostValue, true);
    dropBinding(hostValue);
}

void TouchPanelView::observe(FUnknown* object)
{
    // The list keeps no counts: two users of one object share one entry, and the first unobserve
    // ends it for both.
    if (!object || m_observedAt.count(object))
        return;
    m_observedAt.emplace(object, m_observed.insert(m_observed.end(), object));
    if (m_listening && m_updateHandler)
        m_updateHandler->addDependent(object, this);
}

void TouchPanelView::unobserve(FUnknown* object)
{
    if (isObserved(object))
        dropObserved(object, true);
}

void TouchPanelView::forgetObserved(FUnknown* object)
{
    // Compared by address only: the object may be gone.
    auto bound = std::find_if(m_bindings.begin(), m_bindings.end(),
        [object](const auto& binding) { return static_cast<FUnknown*>(binding.first) == object; });
    if (bound != m_bindings.end()) {
        IValue* hostValue = bound->first;
        bound->second->setTarget(nullptr, 0, false);
        dropBinding(hostValue);
    }
    // Passing false keeps removeDependent from being called with an object that may no longer
    // exist.
    dropObserved(object, false);
}

bool TouchPanelView::isObserved(FUnknown* object) const
{
    return object && m_observedAt.count(object) != 0;
}

void TouchPanelView::swapObserved(IValue*& held, IValue* found)
{
    if (held == found)
        return;
    if (held)
        unobserve(held);
    held = found;
    observe(found);
}

void TouchPanelView::invalidateArea(const Rect& rect)
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect(rect));
}

UValue* TouchPanelView::boundControlValue(IValue* hostValue) const
{
    auto bound = m_bindings.find(hostValue);
    return bound == m_bindings.end() ? nullptr : bound->second.get();
}

void TouchPanelView::dropObserved(FUnknown* object, bool unregister)
{
    auto listed = m_observedAt.find(object);
    if (listed == m_observedAt.end())
        return;
    m_observed.erase(listed->second);
    m_observedAt.erase(listed);
    if (unregister && m_listening && m_updateHandler)
        m_updateHandler->removeDependent(object, this);
}

void TouchPanelView::dropBinding(IValue* hostValue)
{
    auto bound = m_bindings.find(hostValue);
    if (bound == m_bindings.end())
        return;
    // The reverse entry goes while m_bindings still holds its reference to the control value;
    // erasing the forward entry may release the last one.
    m_reverseBindings.erase(bound->second.get());
    m_bindings.erase(bound);
}

void TouchPanelView::update(FUnknown* changed, int32 message)
{
    if (message == kNoMessage || !changed)
        return;
    OPtr<IValue> hostValue = adoptRef(queryInterfaceOf<IValue>(changed));
    if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
        bool unregister = message == IDependent::kAboutToBeDestroyed;
        if (hostValue) {
            if (m_bindings.count(hostValue.get()))
                m_bindings.find(hostValue.get())->second->setTarget(nullptr, 0, false);
            dropBinding(hostValue.get());
            dropObserved(hostValue.get(), unregister);
        }
        // The object may be listed under the pointer that came in or under its IValue pointer, and
        // the two can differ, so both are tried. dropObserved ignores a pointer that is not
        // listed.
        dropObserved(changed, unregister);
        return;
    }
    UValue* controlValue = hostValue ? boundControlValue(hostValue.get()) : nullptr;
    if (!controlValue)
        return;
    int32 hostInteger = hostValue->getValue();
    // This also ends the echo of notify: after a control wrote 7 to the host, the host's report of
    // 7 finds 7 here and stops.
    if (hostInteger == controlValue->getValue())
        return;
    // The control value constrains the host's integer; a refresh never writes to the host,
    // so the target is left out while the control follows.
    controlValue->setTarget(nullptr, 0, false);
    // With the host at 12 and a control that stops at 10, an attached target would let notify
    // write 10 over the 12.
    controlValue->setValueNotify(hostInteger, true);
    controlValue->setTarget(this, 0, false);
}

void TouchPanelView::notify(CmObject* sender, int32)
{
    if (!sender || !sender->isTypeOf("UValue", true))
        return;
    auto* controlValue = static_cast<UValue*>(sender);
    auto bound = m_reverseBindings.find(controlValue);
    if (bound == m_reverseBindings.end())
        return;
    IValue* hostValue = bound->second;
    int32 controlInteger = controlValue->getValue();
    if (hostValue->getValue() == controlInteger)
        return;
    // The guard must be a named local: it spans the write and closes the edit when the method
    // returns.
    UValueEditGuard bracket(*hostValue);
    hostValue->setValueNotify(controlInteger, true);
}

void TouchPanelView::startListening()
{
    // Set before the loop, so that observe itself registers an object added during a refresh; the
    // copy below does not contain it.
    m_listening = true;
    if (m_updateHandler) {
        // The list may change while the page refreshes from an object.
        std::vector<FUnknown*> observed(m_observed.begin(), m_observed.end());
        for (FUnknown* object : observed) {
            if (!isObserved(object))
                continue;
            m_updateHandler->addDependent(object, this);
            update(object, IDependent::kChanged);
        }
    }
    if (m_model)
        m_model->observers.add(IPtr<KIV_Model::Observer>(m_modelObserver.get()));
}

void TouchPanelView::stopListening()
{
    m_listening = false;
    if (m_updateHandler) {
        for (FUnknown* object : m_observed)
            m_updateHandler->removeDependent(object, this);
    }
    if (m_model)
        m_model->observers.remove(IPtr<KIV_Model::Observer>(m_modelObserver.get()));
}

void TouchPanelView::setLabelPane(LabelPane* pane)
{
    if (pane == m_labelPane.get())
        return;
    if (m_labelPane)
        m_labelPane->detachValues(false);
    m_labelPane = pane;
    // A pane set on an inactive or suspended page waits until activate or the end of the last
    // suspension attaches it.
    if (m_labelPane && showsLabelPanes())
        m_labelPane->attachValues(true);
}

void TouchPanelView::setLabelPaneSelector(LabelPaneSelector* selector)
{
    if (selector == m_labelPaneSelector)
        return;
    if (m_labelPaneSelector)
        m_labelPaneSelector->deactivate(false);
    m_labelPaneSelector = selector;
    if (m_labelPaneSelector && showsLabelPanes())
        m_labelPaneSelector->activate();
}

void TouchPanelView::activate()
{
    if (m_active)
        return;
    m_active = true;
    if (!m_listening)
        startListening();
    for (const IPtr<NumKeyEdit>& edit : m_numEdits)
        edit->activate();
    // A page activated under a suspension listens and runs its fields, but leaves the knobs alone
    // until setSuspended brings the count to zero.
    if (!showsLabelPanes())
        return;
    if (m_labelPane)
        m_labelPane->attachValues(true);
    if (m_labelPaneSelector)
        m_labelPaneSelector->activate();
}

void TouchPanelView::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_viewManager) {
        m_viewManager->stopRepeat();
        if (NumKeyPopup* popup = m_viewManager->keypadPopup())
            popup->close(true);
        // The focus is taken away through the manager before the fields are deactivated, so that
        // the manager keeps no pointer to a field of an inactive page.
        m_viewManager->setFocusedEdit(nullptr);
    }
    for (const IPtr<NumKeyEdit>& edit : m_numEdits)
        edit->deactivate();
    if (m_labelPane)
        m_labelPane->detachValues(false);
    if (m_labelPaneSelector)
        m_labelPaneSelector->deactivate(false);
    if (m_listening)
        stopListening();
}

void TouchPanelView::setSuspended(bool on)
{
    if (on) {
        // The host's modal dialog takes the knobs: their LEDs go off on the unit.
        if (++m_suspendCount == 1 && m_active) {
            if (m_labelPane)
                m_labelPane->detachValues(true);
            if (m_labelPaneSelector)
                m_labelPaneSelector->deactivate(true);
        }
        return;
    }
    if (m_suspendCount == 0)
        return;
    if (--m_suspendCount == 0 && m_active) {
        if (m_labelPane)
            m_labelPane->attachValues(true);
        if (m_labelPaneSelector)
            m_labelPaneSelector->activate();
    }
}

bool TouchPanelView::tracking()
{
    UWindow* window = getWindow();
    return isActive() && isVisible() && window && window->isShown() && getMouseButtons() != 0;
}

bool TouchPanelView::draw(const URect& update)
{
    if (m_background) {
        // The port lives in this block, so it is gone before UView::draw paints the controls over
        // the bitmap.
        UDrawPort port(this);
        port.drawBitmapAt(m_background.get(), Point(0, 0), 0);
    }
    UView::draw(update);
    return true;
}

bool TouchPanelView::onMouseDown(UPoint& p)
{
    // The controls get the touch first. Their answer is dropped, so the touch counts as taken even
    // where none was hit.
    UView::onMouseDown(p);
    return true;
}

bool TouchPanelView::onMouseUp(UPoint& p)
{
    UView::onMouseUp(p);
    return true;
}
