#include "base/core/object/ClassFactory.h"
#include "base/core/object/IObjectPersistence.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/StringObject.h"

#include <gtest/gtest.h>

using namespace Quillmark;

namespace {

class Shape : public FObject {
    QM_META_CLASS(Shape, FObject)
};
QM_REGISTER_CLASS(Shape, nullptr);

class Circle : public Shape {
    QM_META_CLASS(Circle, Shape)
};
QM_REGISTER_CLASS(Circle, &Shape::metaClassRecord);

// Registered by name and by id.
class Square : public Shape {
    QM_CLASS(Square, Shape)
public:
    static constexpr FUID cid { 0x2B9E6C14, 0x7D0A4F35, 0x9C81E2A7, 0x40F3B6D5 };
    static FUnknown* create() { return static_cast<FObject*>(new Square); }
};
MetaClass squareRecord("Square", &Square::create, &Square::cid, &Shape::metaClassRecord);

// Known only by id.
class Engine : public FObject {
    QM_CLASS(Engine, FObject)
public:
    static constexpr FUID cid { 0x5E12A9C3, 0x0B7D4E61, 0xA3F4C8D2, 0x17E95B06 };
    static FUnknown* create() { return static_cast<FObject*>(new Engine); }
};
MetaClass engineRecord(nullptr, &Engine::create, &Engine::cid);

// Two classes under one name: the first registered wins.
class FirstTwin : public FObject {
    QM_CLASS(FirstTwin, FObject)
};
class SecondTwin : public FObject {
    QM_CLASS(SecondTwin, FObject)
};
MetaClass firstTwinRecord("Twin", [] { return static_cast<FUnknown*>(new FirstTwin); });
MetaClass secondTwinRecord("Twin", [] { return static_cast<FUnknown*>(new SecondTwin); });

// A class that can be found but not created.
MetaClass abstractRecord("AbstractShape", nullptr, nullptr, &Shape::metaClassRecord);

// A class written under an alias.
class FSettings : public FObject {
    QM_META_CLASS(FSettings, FObject)
};
QM_REGISTER_CLASS(FSettings, nullptr);
MetaClass settingsAlias(FSettings::metaClassRecord, "Settings");

// A framework class that is not registered.
class Loose : public FObject {
    QM_CLASS(Loose, FObject)
};

// An object of another kind that can be stored by class id; counts its references.
class PersistentPlugin : public IObjectPersistence {
public:
    explicit PersistentPlugin(const FUID& classId)
        : m_classId(classId)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<FUnknown>(iid, this, obj)
            || answerInterface<IObjectPersistence>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return ++references; }
    uint32 release() override { return --references; }
    tresult queryClassId(TUID classId) override
    {
        m_classId.toTUID(classId);
        return kResultOk;
    }
    tresult saveTo(IAttributeTree*) override { return kResultFailed; }
    tresult loadFrom(IAttributeTree*) override { return kResultFailed; }

    uint32 references = 1;

private:
    FUID m_classId;
};

ClassFactory& factory()
{
    return *ClassFactory::instance();
}

// The class name of what createObject made, or "" for null.
std::string createdClass(FUnknown* created)
{
    if (!created)
        return "";
    OPtr<FObject> object = adoptRef(static_cast<FObject*>(created));
    return object->getClassName();
}

std::string idText(const FUID& id)
{
    char8 text[33];
    id.toString(text);
    return text;
}

TEST(ClassFactoryTest, CreatesByNameByIdTextAndAlias)
{
    struct Case {
        const char8* name;
        const char8* expected;
    };
    std::string squareId = idText(Square::cid);
    std::string engineId = idText(Engine::cid);
    const Case cases[] = {
        { "Shape", "Shape" },
        { "Circle", "Circle" },
        { "Square", "Square" },
        { squareId.c_str(), "Square" },
        { engineId.c_str(), "Engine" },
        { "FSettings", "FSettings" },
        { "Settings", "FSettings" },
        { "Twin", "FirstTwin" },
        { "AbstractShape", "" },
        { "Loose", "" },
        { "circle", "" },
        { "", "" },
        { nullptr, "" },
        { "2B9E6C147D0A4F359C81E2A740F3B6D", "" },
        { "00000000000000000000000000000000", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(createdClass(factory().createObject(c.name)), c.expected)
            << (c.name ? c.name : "(null)");
}

TEST(ClassFactoryTest, CreatesById)
{
    EXPECT_EQ(createdClass(factory().createObject(Engine::cid)), "Engine");
    EXPECT_EQ(createdClass(factory().createObject(Square::cid)), "Square");
    EXPECT_EQ(factory().createObject(FUID()), nullptr);
}

TEST(ClassFactoryTest, FindsRecords)
{
    EXPECT_EQ(factory().findClass("Square"), &squareRecord);
    EXPECT_EQ(factory().findClass(Square::cid), &squareRecord);
    EXPECT_EQ(factory().findClass(Engine::cid), &engineRecord);
    EXPECT_EQ(factory().findClass("Twin"), &firstTwinRecord);
    EXPECT_EQ(factory().findClass("AbstractShape"), &abstractRecord);
    EXPECT_EQ(factory().findClass("Settings"), &settingsAlias);
    EXPECT_EQ(factory().findClass("Engine"), nullptr);
    EXPECT_EQ(factory().findClass(static_cast<const char8*>(nullptr)), nullptr);
}

TEST(ClassFactoryTest, RecordsKnowTheirAncestry)
{
    EXPECT_TRUE(Circle::metaClassRecord.isKindOf("Circle"));
    EXPECT_TRUE(Circle::metaClassRecord.isKindOf("Shape"));
    EXPECT_FALSE(Circle::metaClassRecord.isKindOf("Square"));
    EXPECT_FALSE(Circle::metaClassRecord.isKindOf("FObject"));
    EXPECT_FALSE(Circle::metaClassRecord.isKindOf(nullptr));
    EXPECT_TRUE(abstractRecord.isKindOf("Shape"));
    EXPECT_EQ(settingsAlias.baseClass(), nullptr);
    EXPECT_FALSE(settingsAlias.classId().isValid());
}

TEST(ClassFactoryTest, RemovingARecordLeavesOthersOfItsName)
{
    MetaClass later("Twin", [] { return static_cast<FUnknown*>(new SecondTwin); });
    factory().removeClass(&later);
    EXPECT_EQ(factory().findClass("Twin"), &firstTwinRecord);

    MetaClass extra("Extra", &Engine::create, &Square::cid);
    EXPECT_EQ(factory().findClass("Extra"), &extra);
    factory().removeClass(&extra);
    EXPECT_EQ(factory().findClass("Extra"), nullptr);
    EXPECT_EQ(factory().findClass(Square::cid), &squareRecord);
}

TEST(ClassFactoryTest, PersistentNameOfFrameworkObjects)
{
    struct Case {
        FObject* object;
        bool checkRegistered;
        bool found;
        const char8* name;
    };
    OPtr<FObject> settings = adoptRef(new FSettings);
    OPtr<FObject> circle = adoptRef(new Circle);
    OPtr<FObject> loose = adoptRef(new Loose);
    const Case cases[] = {
        { settings, false, true, "FSettings" },
        { settings, true, true, "Settings" },
        { circle, true, true, "Circle" },
        { loose, false, true, "Loose" },
        { loose, true, false, "" },
    };
    for (const Case& c : cases) {
        StringObject out;
        EXPECT_EQ(factory().getPersistentClassName(c.object, out, c.checkRegistered), c.found)
            << c.object->getClassName();
        EXPECT_STREQ(out.getText8(), c.name);
    }
}

TEST(ClassFactoryTest, PersistentNameByClassId)
{
    PersistentPlugin registered(Engine::cid);
    PersistentPlugin unknown(FUID(0x11111111, 0x22222222, 0x33333333, 0x44444444));

    StringObject out;
    EXPECT_TRUE(factory().getPersistentClassName(&registered, out, true));
    EXPECT_EQ(out.getText8(), idText(Engine::cid));

    StringObject unchecked;
    EXPECT_TRUE(factory().getPersistentClassName(&unknown, unchecked, false));
    EXPECT_STREQ(unchecked.getText8(), "11111111222222223333333344444444");

    StringObject checked;
    EXPECT_FALSE(factory().getPersistentClassName(&unknown, checked, true));
    EXPECT_STREQ(checked.getText8(), "");

    EXPECT_FALSE(factory().getPersistentClassName(nullptr, checked, false));
    EXPECT_EQ(registered.references, 1u);
    EXPECT_EQ(unknown.references, 1u);
}

} // namespace
