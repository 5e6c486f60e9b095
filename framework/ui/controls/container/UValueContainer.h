#pragma once

#include "base/objects/containers/CmArray.h"
#include "ui/views/controller/FController.h"

namespace Quillmark {

class FAttributes;
class FDefaults;
class UAliasValue;
class UBitmapValue;
class UFloatDefValue;
class UFloatValue;
class UIntDefValue;
class UIntValue;
class UStringListValue;
class UStringValue;
class UValueProxy;

// The controller that owns the values of a dialog or widget and hands them out by name,
// so that skin templates and the code filling the container meet only through the names.
// Values and names are kept in insertion order; neither names nor tags need be unique and
// every lookup answers the first match. The values made or adopted here belong to the
// container: they are handed out without a reference.
class UValueContainer : public FController {
    QM_CLASS(UValueContainer, FController)
public:
    UValueContainer();
    UValueContainer(const UValueContainer&) = delete;
    UValueContainer& operator=(const UValueContainer&) = delete;

    // The first value with the tag, or null; every lookup by tag goes through here.
    virtual UValue* getValueByTag(int32 tag);
    // IController: the first value whose name equals name exactly; an empty name is
    // never found.
    UValue* findValue(const char8* name) override;

    UValue* getValueAt(int32 index) const;
    int32 indexOfValue(UValue* value) const;
    int32 countValues() const { return m_values.count(); }
    // Null when the name is empty or nothing is there.
    const char8* getValueName(int32 index) const;
    const char8* getValueName(UValue* value) const;
    const char8* getValueNameByTag(int32 tag);
    void removeAllValues();
    void setAllValuesEnabled(bool enabled);

    // Each makes a value, keeps it under name and binds it: with a target it reports its
    // edits there with tag, without one it only takes the tag.
    UValue* addValue(CmObject* target, int32 tag, const char8* name);
    UStringValue* addStringValue(CmObject* target, int32 tag, const char8* name);
    UStringListValue* addStringListValue(CmObject* target, int32 tag, const char8* name);
    UBitmapValue* addBitmapValue(CmObject* target, int32 tag, const char8* name);
    UValueProxy* addValueProxy(CmObject* target, int32 tag, const char8* name);
    UAliasValue* addAliasValue(CmObject* target, int32 tag, const char8* name);
    UIntValue* addIntValue(int32 minimum, int32 maximum, CmObject* target, int32 tag,
        const char8* name);
    UIntDefValue* addIntDefValue(int32 minimum, int32 maximum, int32 defaultValue,
        CmObject* target, int32 tag, const char8* name);
    UFloatValue* addFloatValue(float minimum, float maximum, CmObject* target, int32 tag,
        const char8* name);
    UFloatDefValue* addFloatDefValue(float minimum, float maximum, float defaultValue,
        CmObject* target, int32 tag, const char8* name);
    // An on/off value whose target is the registered command; unknown commands give a
    // plain value. The tag is 0 either way.
    UValue* addCommandValue(const char8* category, const char8* command, const char8* name);
    // Take over the caller's reference to value; the first also binds it as above.
    UValue* addValueObject(UValue* value, CmObject* target, int32 tag, const char8* name);
    UValue* addNamedValue(UValue* value, const char8* name);

    // Preferences. The key is key, or name when key is null. restoreValue reports the
    // restored value to its target as a user edit would and answers whether an entry was
    // applied; storeValue answers whether the value was found.
    bool restoreValue(const char8* name, FDefaults& defaults, const char8* key = nullptr);
    bool storeValue(const char8* name, FDefaults& defaults, const char8* key = nullptr);
    // Every value under its own name; values without an entry keep their state.
    bool restoreAll(FDefaults& defaults);
    bool storeAll(FDefaults& defaults);
    // The same on the section of the preference pool, made when missing; false when the
    // pool gives none.
    bool restoreFromSection(const char8* sectionName);
    bool storeToSection(const char8* sectionName);

    // Attribute trees: texts as UTF-16 texts, floats as floating point, other values as
    // integers, each under the value's name.
    bool restoreAll(FAttributes& attributes);
    bool storeAll(FAttributes& attributes);

private:
    template<class T>
    T* keep(OPtr<T> value, CmObject* target, int32 tag, const char8* name);
    void append(UValue* value, const char8* name);
    int32 indexOfName(const char8* name) const;
    static void bind(UValue* value, CmObject* target, int32 tag);
    // Whether an entry was applied.
    static bool restoreFrom(UValue* value, FDefaults& defaults, const char8* key);
    static void storeTo(UValue* value, FDefaults& defaults, const char8* key);
    static const char8* keyFor(const char8* name, const char8* key);

    // Parallel: m_names[i] names m_values[i]. The names go first when the container does.
    CmArray m_values { 0, 10 };
    CmArray m_names { 0, 10 };
};

} // namespace Quillmark
