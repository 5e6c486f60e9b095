/*
 * Stands in for the plug-in side of the skin bridge, with one fake value and one fake controller.
 * Both answer queryInterface for their optional interfaces according to a set of names that a test
 * fills, so a test can add or remove an ability at run time. Calls are written down as short
 * strings and answers come from public fields, which lets a test compare the calls in order and
 * choose results, failures or overlong lengths. Both share the reference count of Counted, and
 * FakeRef holds the reference that a new fake starts with.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/objects/attributes/FAttributes.h"
#include "ui/skins/plugins/IPlugActionHandler.h"
#include "ui/skins/plugins/IPlugApply.h"
#include "ui/skins/plugins/IPlugConditions.h"
#include "ui/skins/plugins/IPlugController.h"
#include "ui/skins/plugins/IPlugController3.h"
#include "ui/skins/plugins/IPlugFileAccess.h"
#include "ui/skins/plugins/IPlugParameter.h"
#include "ui/skins/plugins/IPlugSelectionListener.h"
#include "ui/skins/plugins/IPlugSkinProvider.h"
#include "ui/skins/plugins/IPlugState.h"
#include "ui/skins/plugins/IPlugValue.h"
#include "ui/skins/plugins/IPlugValueControllers.h"
#include "ui/skins/plugins/IPlugValueEnable.h"
#include "ui/skins/plugins/IPlugViewFactory2.h"

#include "base/core/geometry/Rect.h"
#include "base/core/string/String.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quillmark::PlugSideFakes {

// A reference count that deletes the object at zero, and the interfaces it answers by id.
class Counted {
public:
    // Virtual because releaseCount deletes the fake through this base.
    virtual ~Counted() = default;
    uint32 addRefCount() { return ++m_count; }
    // The count is copied to a local first, since the member is gone once the object has deleted
    // itself.
    uint32 releaseCount()
    {
        uint32 left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }
    // Only the interfaces enabled here are answered.
    std::set<std::string> enabled;
    // Looked up on each query, so a change to enabled takes effect at the next queryInterface.
    // Interfaces handed out before stay usable.
    bool answers(const char8* face) const { return enabled.count(face) != 0; }

private:
    // Starts at 1 for whoever created the object, so that reference has to be released without an
    // addRef before it.
    uint32 m_count = 1;
};

// Each interface of a fake declares its own addRef and release. One pair of overrides serves them
// all, so every face counts on the same m_count.
#define QM_FAKE_REFCOUNT                               \
    uint32 addRef() override { return addRefCount(); } \
    uint32 release() override { return releaseCount(); }

// One value object; records what the bridge calls on it.
class FakeValue : public Counted,
                  public IPlugValue,
                  public IPlugParameter,
                  public IPlugValueControllers,
                  public IPlugValueEnable {
public:
    QM_FAKE_REFCOUNT

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        // The casts matter: each interface has its own address within the object, and a void
        // pointer made from plain this would not point to the right one.
        if (iid == IPlugParameter::iid && answers("parameter"))
            *obj = static_cast<IPlugParameter*>(this);
        else if (iid == IPlugValueControllers::iid && answers("controllers"))
            *obj = static_cast<IPlugValueControllers*>(this);
        else if (iid == IPlugValueEnable::iid && answers("enable"))
            *obj = static_cast<IPlugValueEnable*>(this);
        else if (iid == FUnknown::iid)
            *obj = static_cast<IPlugValue*>(this);
        if (!*obj)
            return kNoInterface;
        // The caller gets a reference of its own and has to release it. A refused query leaves the
        // count alone and the pointer null.
        addRef();
        return kResultOk;
    }

    // IPlugValue
    tresult toString(char16* out) override
    {
        calls.push_back("toString");
        // Writes five characters and a terminator without knowing the buffer's size, so out needs
        // room for at least six.
        std::u16string plain = u"plain";
        std::copy(plain.begin(), plain.end(), out);
        out[plain.size()] = 0;
        return kResultOk;
    }
    int32 getValue() override { return value; }
    tresult setValue(int32 newValue) override
    {
        // Takes the number as it comes, without looking at minimum or maximum, so the log shows
        // whether the caller had limited it.
        calls.push_back("setValue " + std::to_string(newValue));
        value = newValue;
        return kResultOk;
    }
    int32 getMinimum() override { return minimum; }
    int32 getMaximum() override { return maximum; }

    // IPlugParameter
    tresult setEnabled(bool on) override
    {
        // The prefix tells this call from the one on the IPlugValueEnable face, which logs
        // "enable" and a part number.
        calls.push_back(std::string("parameter setEnabled ") + (on ? "1" : "0"));
        return kResultOk;
    }
    tresult edit(int32 begin) override
    {
        calls.push_back("edit " + std::to_string(begin));
        // Any number but 0 starts an edit, and isEditing reports it until edit(0).
        editing = begin != 0;
        return kResultOk;
    }
    bool isEditing() override { return editing; }
    // The first call answers the length of text; the second writes what fits into the
    // buffer and answers the length of secondText, which may be longer.
    tresult getText(char16* out, int32* length) override
    {
        // A null buffer marks the first call, which asks for the length alone.
        if (!out) {
            *length = int32(text.size());
            return kResultOk;
        }
        // With secondText empty both calls speak of the same text.
        const std::u16string& now = secondText.empty() ? text : secondText;
        // On entry length is the room in out, in characters. With "abc" as text and 45 characters
        // in secondText, a caller that made room for 3 gets "a m" while length comes back as 45.
        // No terminator is written.
        size_t fits = std::min(now.size(), size_t(*length));
        std::copy(now.begin(), now.begin() + long(fits), out);
        *length = int32(now.size());
        return kResultOk;
    }
    tresult setValue(int32 newValue, int32 flags) override
    {
        calls.push_back("parameter setValue " + std::to_string(newValue) + " " + std::to_string(flags));
        value = newValue;
        return kResultOk;
    }
    tresult setMinimum(int32 newMinimum) override
    {
        // Logged but not stored, so getMinimum goes on answering the field; setMaximum does the
        // same.
        calls.push_back("setMinimum " + std::to_string(newMinimum));
        return kResultOk;
    }
    tresult setMaximum(int32 newMaximum) override
    {
        calls.push_back("setMaximum " + std::to_string(newMaximum));
        return kResultOk;
    }
    tresult setNormalized(double position, int32 flags) override
    {
        // std::to_string writes a double with six decimals, so position 0.5 with flags 0 is logged
        // as "setNormalized 0.500000 0".
        calls.push_back("setNormalized " + std::to_string(position) + " " + std::to_string(flags));
        return kResultOk;
    }

    // IPlugValueControllers
    tresult addController(IPlugController* controller) override
    {
        // Kept without a reference. A controller has to remove itself before it goes away, or
        // tellControllers would call a dead object.
        controllers.push_back(controller);
        return kResultOk;
    }
    tresult removeController(IPlugController* controller) override
    {
        // Drops all entries for this controller; one that was never added is no error.
        controllers.erase(std::remove(controllers.begin(), controllers.end(), controller), controllers.end());
        return kResultOk;
    }

    // IPlugValueEnable
    tresult setEnabled(int32 part, bool on) override
    {
        calls.push_back("enable " + std::to_string(part) + " " + (on ? "1" : "0"));
        return kResultOk;
    }

    // Tells the registered controllers of a change.
    void tellControllers()
    {
        // Walks the list itself and not a copy, so an update must not add or remove controllers.
        for (IPlugController* controller : controllers)
            controller->update(this);
    }

    int32 value = 0;
    int32 minimum = 0;
    int32 maximum = 100;
    bool editing = false;
    std::u16string text = u"ten";
    std::u16string secondText;
    // Calls in the order they came, as text a test can compare in one go. Reads such as getValue
    // and getText are not logged.
    std::vector<std::string> calls;
    std::vector<IPlugController*> controllers;
};

// A plug-in controller with the optional interfaces it is given in enabled.
class FakeController : public Counted,
                       public IPlugController,
                       public IPlugController3,
                       public IPlugConditions,
                       public IPlugApply,
                       public IPlugActionHandler,
                       public IPlugSelectionListener,
                       public IPlugViewFactory2,
                       public IPlugSkinProvider,
                       public IPlugFileAccess,
                       public IPlugState {
public:
    QM_FAKE_REFCOUNT

    FUnknown* unknown() { return static_cast<IPlugController*>(this); }

    // The controller itself and FUnknown are answered whatever enabled holds. The names are the
    // fake's own: "controllers" means IPlugController3 here but IPlugValueControllers on
    // FakeValue.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        *obj = nullptr;
        if (iid == IPlugController::iid || iid == FUnknown::iid)
            *obj = static_cast<IPlugController*>(this);
        else if (iid == IPlugController3::iid && answers("controllers"))
            *obj = static_cast<IPlugController3*>(this);
        else if (iid == IPlugConditions::iid && answers("conditions"))
            *obj = static_cast<IPlugConditions*>(this);
        else if (iid == IPlugApply::iid && answers("apply"))
            *obj = static_cast<IPlugApply*>(this);
        else if (iid == IPlugActionHandler::iid && answers("actions"))
            *obj = static_cast<IPlugActionHandler*>(this);
        else if (iid == IPlugSelectionListener::iid && answers("selection"))
            *obj = static_cast<IPlugSelectionListener*>(this);
        else if (iid == IPlugViewFactory2::iid && answers("views"))
            *obj = static_cast<IPlugViewFactory2*>(this);
        else if (iid == IPlugSkinProvider::iid && answers("skin"))
            *obj = static_cast<IPlugSkinProvider*>(this);
        else if (iid == IPlugFileAccess::iid && answers("files"))
            *obj = static_cast<IPlugFileAccess*>(this);
        else if (iid == IPlugState::iid && answers("state"))
            *obj = static_cast<IPlugState*>(this);
        if (!*obj)
            return kNoInterface;
        addRef();
        return kResultOk;
    }

    // IPlugController
    tresult getValue(const char8* name, IPlugValue** out) override
    {
        // Counts misses too, so a test can tell a value served from the bridge's own store from
        // one asked for again.
        ++valueRequests;
        auto found = values.find(name);
        *out = found == values.end() ? nullptr : found->second;
        // On a miss the out pointer has already been set to null; on a hit the caller receives a
        // reference to release.
        if (!*out)
            return kResultFalse;
        (*out)->addRef();
        return kResultOk;
    }
    tresult update(IPlugValue*) override { return kResultOk; }

    // IPlugController3 and IPlugSkinProvider: a published sub-controller, else with a skin
    // the controller itself.
    tresult getController(const char8* name, IPlugController** out) override
    {
        heard.push_back(std::string("controller ") + name);
        // A name in subControllers wins. Otherwise a fake with "skin" enabled answers itself for
        // any name, and one without it answers null.
        auto found = subControllers.find(name);
        *out = found != subControllers.end() ? found->second : answers("skin") ? this
                                                                               : nullptr;
        if (!*out)
            return kResultFalse;
        (*out)->addRef();
        return kResultOk;
    }

    // IPlugConditions
    tresult checkCondition(const char8* name) override { return conditions.count(name) ? kResultOk : kResultFalse; }

    // IPlugApply
    tresult apply() override
    {
        heard.push_back("apply");
        return applyAnswer;
    }

    // IPlugActionHandler
    tresult interpretAction(const char16* category, const char16* name, bool checkOnly) override
    {
        // Gives entries like "check Edit/Undo" or "run Edit/Undo", so a query can be told from a
        // real run.
        heard.push_back(std::string(checkOnly ? "check " : "run ") + String(category).narrowText() + "/"
            + String(name).narrowText());
        return actionAnswer;
    }

    // IPlugSelectionListener
    tresult selectionChanged(IMessage*) override
    {
        heard.push_back("selection");
        return kResultOk;
    }

    // IPlugViewFactory2: answers madeView in place of the access object, after reading it.
    tresult createView(const char8* name, const Rect& rect, FUnknown** object) override
    {
        heard.push_back(std::string("createView ") + name);
        viewRect = rect;
        // Noted before the object may be replaced. No reference is taken, so the pointer is good
        // only as long as the caller keeps the access object.
        accessSeen = *object;
        // The added reference goes to the caller along with the pointer. Without madeView the
        // object stays the access object, and the answer is still kResultOk.
        if (madeView) {
            madeView->addRef();
            *object = madeView;
        }
        // Runs during the call, while the access object can still be read, and gets accessSeen
        // because object may point to the made view by now.
        if (onCreateView)
            onCreateView(accessSeen);
        return kResultOk;
    }

    // IPlugSkinProvider: the skin text, whose second answer may claim more than it wrote.
    tresult getSkin(const char8* name, char8* templateName, char8* out, int32* length) override
    {
        heard.push_back(std::string("skin ") + name);
        // strncpy fills up the rest with zeros, so it writes kTemplateNameSize characters however
        // short the name is. The buffer behind templateName has to be that large.
        if (templateName)
            std::strncpy(templateName, skinTemplate.c_str(), IPlugSkinProvider::kTemplateNameSize);
        // Works in two calls like getText: a null out asks for the size, the next call brings a
        // buffer and its size in length.
        if (!out) {
            *length = int32(skinText.size());
            return kResultOk;
        }
        size_t fits = std::min(skinText.size(), size_t(*length));
        // Copies raw bytes without a terminator, so the caller has to go by the length.
        std::memcpy(out, skinText.data(), fits);
        *length = int32(skinText.size() + skinSurplus);
        return kResultOk;
    }

    // IPlugFileAccess: the files by path; the second answer may claim more than it wrote.
    tresult readFile(const char16* path, void* buffer, int64* size) override
    {
        // Paths are compared as written, separators included: a file stored as skin\a.png is not
        // found under another spelling.
        std::string name = String(path).narrowText();
        heard.push_back("read " + name);
        auto found = files.find(name);
        if (found == files.end())
            return kResultFalse;
        // A claimedSize of 0 means the true size; any other number is reported in its place, so a
        // huge file can be claimed without holding one.
        if (!buffer) {
            *size = claimedSize ? claimedSize : int64(found->second.size());
            return kResultOk;
        }
        // The copy is held to the room the caller names in size, whatever the surplus then claims.
        size_t fits = std::min(found->second.size(), size_t(*size));
        std::memcpy(buffer, found->second.data(), fits);
        *size = int64(found->second.size()) + fileSurplus;
        return kResultOk;
    }

    // IPlugState: the state is the value "level".
    tresult getClassId(FUID* id) override
    {
        *id = FUID(1, 2, 3, 4);
        return kResultOk;
    }
    tresult getState(FAttributes* attributes) override
    {
        return stateAnswer == kResultOk && attributes->setInt64("level", level) ? kResultOk : stateAnswer;
    }
    tresult setState(FAttributes* attributes) override
    {
        // Read into a local first, so attributes without "level" leave the field as it was.
        int64 read = 0;
        if (!attributes->getInt64("level", read))
            return kResultFalse;
        level = read;
        return kResultOk;
    }

    // Holds bare pointers. The test keeps the fakes alive, usually through FakeRef, for as long as
    // the controller may be asked.
    std::map<std::string, IPlugValue*> values;
    std::map<std::string, IPlugController*> subControllers;
    std::set<std::string> conditions;
    // What the plug-in side was asked, in order. Requests for values and conditions are not
    // written here.
    std::vector<std::string> heard;
    tresult applyAnswer = kResultOk;
    tresult actionAnswer = kResultOk;
    int32 valueRequests = 0;
    FUnknown* madeView = nullptr;
    FUnknown* accessSeen = nullptr;
    std::function<void(FUnknown*)> onCreateView;
    Rect viewRect;
    std::string skinTemplate;
    std::string skinText;
    // Added to the length of the second answer only, so it claims more than was written;
    // fileSurplus does the same for files.
    int32 skinSurplus = 0;
    std::map<std::string, std::string> files;
    int64 claimedSize = 0;
    int64 fileSurplus = 0;
    int64 level = 0;
    tresult stateAnswer = kResultOk;
};

#undef QM_FAKE_REFCOUNT

// Holds one reference to a fake and releases it at the end.
template<typename Fake>
class FakeRef {
public:
    // Takes over the count of 1 the fake is born with, so nothing is added here.
    FakeRef()
        : m_fake(new Fake)
    {
    }
    // Gives back that one reference. The fake outlives the holder if someone else still has a
    // reference to it.
    ~FakeRef() { m_fake->releaseCount(); }
    // A copy would release the same single reference a second time.
    FakeRef(const FakeRef&) = delete;
    FakeRef& operator=(const FakeRef&) = delete;
    Fake* operator->() const { return m_fake; }
    Fake& operator*() const { return *m_fake; }
    // Lends the pointer without a reference; whoever keeps it longer than the holder needs its
    // own.
    Fake* get() const { return m_fake; }

private:
    Fake* m_fake;
};

} // namespace Quillmark::PlugSideFakes
