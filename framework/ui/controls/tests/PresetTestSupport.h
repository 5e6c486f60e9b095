#pragma once

#include "base/core/runtime/Alert.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/presets/FPresetList.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/presets/IPresetHook.h"
#include "ui/controls/presets/IPresetNameCallback.h"
#include "ui/controls/presets/UPresetListValue.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark::PresetTests {

inline std::u16string textOf(const String& text)
{
    return text.wideText() ? text.wideText() : u"";
}

inline std::u16string valueText(UValue& value)
{
    String text;
    value.toText(text);
    return textOf(text);
}

// The object whose state presets capture: one number. Equal states are equal objects; the
// attribute form is "Level".
class LevelObject : public CmObject {
public:
    explicit LevelObject(int32 level = 0)
        : level(level)
    {
    }
    bool isEqual(const CmObject* other) const override
    {
        auto* object = dynamic_cast<const LevelObject*>(other);
        return object && object->level == level;
    }
    [[nodiscard]] CmObject* clone() const override { return new LevelObject(level); }
    bool storeAttributes(FAttributes& attributes) override
    {
        if (refuseStore)
            return false;
        attributes.setInt64("Level", level);
        return true;
    }
    bool restoreAttributes(FAttributes& attributes) override
    {
        attributes.getInt32("Level", level);
        return true;
    }

    int32 level;
    bool refuseStore = false;
};

// A list in memory with the presets of the levels, named as given (a null name stays
// empty), writable unless the name is in readOnly.
inline OPtr<FPresetList> makeLevelList(const char16* id, const std::vector<std::pair<const char16*, int32>>& presets,
    const std::vector<std::u16string>& readOnly = {})
{
    OPtr<FPresetList> list = adoptRef(new FPresetList(id));
    for (const auto& [name, level] : presets) {
        bool fixed = name && std::find(readOnly.begin(), readOnly.end(), std::u16string(name)) != readOnly.end();
        list->addPreset(new LevelObject(level), name, !fixed, -1);
    }
    return list;
}

inline std::vector<std::u16string> presetNames(FPresetList& list)
{
    std::vector<std::u16string> names;
    for (int32 i = 0; i < list.countPresets(false); ++i) {
        const char16* name = list.getPresetName(i);
        names.emplace_back(name ? name : u"");
    }
    return names;
}

// The alert box of the tests: keeps every message and its button titles, and answers from
// a list (1 once the list is used up).
struct AlertRecord {
    std::u16string message;
    std::u16string title1;
    std::u16string title2;
};

inline std::vector<AlertRecord>& recordedAlerts()
{
    static std::vector<AlertRecord> alerts;
    return alerts;
}

inline std::vector<int32>& alertAnswers()
{
    static std::vector<int32> answers;
    return answers;
}

inline int32 recordAlert(const char16* message, int32, const char16* title1, const char16* title2, const char16*, bool*)
{
    recordedAlerts().push_back({ message ? message : u"", title1 ? title1 : u"", title2 ? title2 : u"" });
    if (alertAnswers().empty())
        return 1;
    int32 answer = alertAnswers().front();
    alertAnswers().erase(alertAnswers().begin());
    return answer;
}

inline std::vector<std::string>& modalAnswers()
{
    static std::vector<std::string> answers;
    return answers;
}

inline void keepModalAnswer(const char8* line)
{
    modalAnswers().emplace_back(line);
}

inline OPtr<UView> makePresetTestButton(const URect& rect, int32, UValue* value, const char16* title)
{
    return adoptRef<UView>(new UTextButton(rect, value, title, 0));
}

// While it lives: alerts go to the recording box, dialogs are answered by the scripted
// policy with their default button (the log keeps the answers), the scheme makes push
// buttons (also after a controller of an earlier case ran the term procedures) and scheme
// is the dialog scheme.
class PresetAnswers {
public:
    explicit PresetAnswers(UScheme* scheme)
    {
        OneTimeProcedure::runInit(50);
        UScheme::setControlCreator(UScheme::kTextButton, makePresetTestButton);
        UApplicationSchemes::setDialogScheme(scheme);
        m_previousBox = setAlertBoxHandler(recordAlert);
        m_wasScripted = ModalAnswerPolicy::setScripted(true);
        m_previousSink = ModalAnswerPolicy::setLogSink(keepModalAnswer);
        recordedAlerts().clear();
        alertAnswers().clear();
        modalAnswers().clear();
    }
    ~PresetAnswers()
    {
        ModalAnswerPolicy::setLogSink(m_previousSink);
        ModalAnswerPolicy::setScripted(m_wasScripted);
        setAlertBoxHandler(m_previousBox);
        UApplicationSchemes::setDialogScheme(nullptr);
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
    }
    PresetAnswers(const PresetAnswers&) = delete;
    PresetAnswers& operator=(const PresetAnswers&) = delete;

private:
    AlertBoxHandler m_previousBox = nullptr;
    bool m_wasScripted = true;
    ModalAnswerPolicy::LogSink m_previousSink = nullptr;
};

// A scheme application with a test desktop, answering as PresetAnswers does.
struct PresetFixture : ::testing::Test {
    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    PresetAnswers answers { application.scheme };
};

// Answers the name dialog and the overwrite question in place of the user.
class ScriptedNames : public IPresetNameCallback {
public:
    bool askPresetName(CmObject*, String& name) override
    {
        if (names.empty())
            return false;
        name.assign(names.front().c_str());
        names.erase(names.begin());
        return true;
    }
    bool confirmOverwrite(const char16* name) override
    {
        overwriteAsked.emplace_back(name);
        return allowOverwrite;
    }
    std::vector<std::u16string> names;
    std::vector<std::u16string> overwriteAsked;
    bool allowOverwrite = true;
};

} // namespace Quillmark::PresetTests
