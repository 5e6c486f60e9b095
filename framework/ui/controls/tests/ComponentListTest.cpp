/*
 * Checks the component list: its cell texts, which of them are links, and the cell that starts and
 * stops a service. The fixture registers two service components in the shared registry, and
 * makeService creates a TestService whenever one of them is started. That service answers with two
 * file-level results, so a test can make the next start or stop fail before it clicks the active
 * cell. The outcome is read from the component's availability, the service manager and the
 * recorded alerts.
 */
#include "ui/controls/components/UComponentListDef.h"

#include "base/core/string/String.h"
#include "base/modules/components/FComponentDescription.h"
#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/services/FServiceManager.h"
#include "ui/controls/help/LinkAddressChecks.h"
#include "ui/controls/tests/HelpTestSupport.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/view/UView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// Kept at file level because the service manager creates the services and a test has no hold on
// them. They outlive a test, so the fixture's destructor sets them back.
tresult initializeResult = kResultOk;
tresult terminateResult = kResultOk;

class TestService final : public FObject, public IPluginBase {
    QM_REFCOUNT_METHODS(FObject)
public:
    // Answers IPluginBase itself and passes other interfaces to FObject, so the identity and
    // reference interfaces keep working.
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult initialize(FUnknown*) override { return initializeResult; }
    tresult terminate() override { return terminateResult; }
};

FUnknown* makeService(FUnknown*, FComponentDescription&)
{
    // FObject and IPluginBase each bring an FUnknown, so the cast names the one to return.
    return static_cast<IPluginBase*>(new TestService);
}

// A service component with its own vendor, website and contact.
class TestComponent : public FComponentDescription {
public:
    // The address texts are kept as bare pointers and not copied, so they must live as long as the
    // component; string literals do.
    TestComponent(const char8* name, const FUID& id, const char8* url, const char8* email)
        : FComponentDescription("Service", name, makeService, 1, &id)
        , m_url(url)
        , m_email(email)
    {
    }
    const char8* getVendor() const override { return "Test Vendor"; }
    const char8* getURL() const override { return m_url; }
    const char8* getEmail() const override { return m_email; }

private:
    const char8* m_url;
    const char8* m_email;
};

const FUID kLinked(0x10, 0x20, 0x30, 0x40);
const FUID kPlain(0x11, 0x21, 0x31, 0x41);

// Two service components: one with a website and a contact, one with texts that are no
// addresses; alerts recorded.
class ComponentList : public ::testing::Test {
protected:
    ComponentList()
    {
        // The registry is shared by the whole test program, so what is added here has to be taken
        // out by its id at the end.
        registry().addComponent(new TestComponent("Linked", kLinked, "http://www.example.com", "mailto:help@example.com"));
        registry().addComponent(new TestComponent("Plain", kPlain, "www.example.com", "nobody"));
    }
    ~ComponentList() override
    {
        // Services stop while the components that made them are still registered.
        manager.stopAllServices();
        // A toggle saves the availability, which a component added again reads: the next
        // case, or this one run again, finds both available.
        for (const FUID* id : { &kLinked, &kPlain }) {
            // A test may have removed the components itself, in which case there is nothing to
            // reset.
            if (FComponentDescription* description = registry().findComponentByCID(*id))
                description->setAvailable(true);
        }
        // Saved after the flags are set and before the components go, as only registered ones can
        // be saved.
        registry().saveAvailability("Service");
        registry().removeComponent(kLinked);
        registry().removeComponent(kPlain);
        initializeResult = kResultOk;
        terminateResult = kResultOk;
    }
    static FComponentRegistry& registry() { return FComponentRegistry::instance(); }
    // Finds rows by name, so the tests do not rely on the order of the list. An unknown name
    // records a failure and gives -1.
    int32 rowOf(UComponentListDef& list, const char16* name)
    {
        for (int32 row = 0; row < list.countItems(); ++row) {
            if (String(list.itemAt(row)->getName()) == String(name))
                return row;
        }
        ADD_FAILURE() << "no row";
        return -1;
    }
    // Returns the text as displayed and sets link to whether the cell acts as a link; a cell that
    // shows nothing fails the test here.
    static std::string shown(UComponentListDef& list, int32 row, int32 column, bool& link)
    {
        String text;
        EXPECT_TRUE(list.getShownText(row, column, text, link));
        return text.narrowText();
    }

    FServiceManager manager;
    // The alerts, with the alert box that the framework's start-up installs taken away.
    HelpTests::RecordingAlerts alerts;
};

TEST_F(ComponentList, AddressTestsOfWebsitesAndContacts)
{
    struct Case {
        const char16* text;
        bool url;
        bool mail;
    };
    // A website needs a scheme before the colon and may not end in a dot, though a host without
    // dots passes. A contact needs text on both sides of the @ and no dot at the end, and a
    // mailto: prefix is accepted.
    const Case cases[] = {
        { u"http://www.example.com", true, false },
        { u"http://example", true, false },
        { u"http://www.example.", false, false },
        { u"www.example.com", false, false },
        { u":/x.com", false, false },
        { u"help@example.com", false, true },
        { u"mailto:help@example.com", false, true },
        { u"@example.com", false, false },
        { u"help@", false, false },
        { u"help@example.", false, false },
        { u"", false, false },
    };
    for (const Case& c : cases) {
        // Each text goes through both tests, so a website must also fail as a contact and the
        // other way round.
        EXPECT_EQ(isValidURL(c.text), c.url) << String(c.text).narrowText();
        EXPECT_EQ(isValidMailAddress(c.text), c.mail) << String(c.text).narrowText();
    }
}

TEST_F(ComponentList, TheCellsShowTheComponentsWithTheirAddressesAsLinks)
{
    UComponentListDef list(manager);
    const int32 linked = rowOf(list, u"Linked");
    const int32 plain = rowOf(list, u"Plain");
    bool link = false;
    EXPECT_EQ(shown(list, linked, UComponentListDef::kWebsite, link), "www.example.com");
    EXPECT_TRUE(link);
    EXPECT_EQ(shown(list, linked, UComponentListDef::kContact, link), "help@example.com");
    EXPECT_TRUE(link);
    EXPECT_EQ(shown(list, plain, UComponentListDef::kWebsite, link), "www.example.com");
    EXPECT_FALSE(link) << "no colon: plain text";
    EXPECT_EQ(shown(list, plain, UComponentListDef::kContact, link), "nobody");
    EXPECT_FALSE(link);
    EXPECT_EQ(shown(list, linked, UComponentListDef::kVendor, link), "Test Vendor");
    EXPECT_EQ(shown(list, linked, UComponentListDef::kName, link), "Linked");
    String path;
    list.getCellText(linked, path, UComponentListDef::kPath);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_FALSE(path.endsWith(u"/")) << "the folder without its trailing separator";
    String none;
    // The row count is one past the last row, so there is no text to give.
    EXPECT_FALSE(list.getCellText(list.countItems(), none, UComponentListDef::kName));
    // There is no link to open, so the click is reported as not handled.
    EXPECT_FALSE(list.editCell(URect(), UComponentListDef::kWebsite, plain, false)) << "a click on plain text";
}

TEST_F(ComponentList, TheActiveCellStartsAndStopsTheServiceAndKeepsItsTickWhenRefused)
{
    UComponentListDef list(manager);
    const int32 row = rowOf(list, u"Linked");
    FComponentDescription& item = *list.itemAt(row);
    ASSERT_TRUE(item.isAvailable());
    // The service has to be running first, so that the first click on the cell has something to
    // stop.
    manager.startAllServices();
    ASSERT_NE(manager.getService(kLinked), nullptr) << "available components run";

    // The cell toggles: this click stops the service and clears its availability, and the next one
    // starts it again.
    list.editCell(URect(), UComponentListDef::kActive, row, false);
    EXPECT_FALSE(item.isAvailable());
    EXPECT_EQ(manager.getService(kLinked), nullptr) << "stopped";
    list.editCell(URect(), UComponentListDef::kActive, row, false);
    EXPECT_TRUE(item.isAvailable());
    EXPECT_NE(manager.getService(kLinked), nullptr) << "started";

    // The stop is refused, so the availability must stay in step with the service that is still
    // running.
    terminateResult = kResultFalse;
    list.editCell(URect(), UComponentListDef::kActive, row, false);
    EXPECT_TRUE(item.isAvailable()) << "a service that refuses to stop keeps its tick";
    EXPECT_NE(manager.getService(kLinked), nullptr);
    terminateResult = kResultOk;
    // With the result back to normal the same click succeeds, which also leaves the component off,
    // as the failing start below needs.
    list.editCell(URect(), UComponentListDef::kActive, row, false);
    EXPECT_FALSE(item.isAvailable());
    // Up to here no alert has appeared, not even for the refused stop.
    EXPECT_TRUE(alerts.texts().empty());

    // Now the start fails: the box stays empty and, unlike the refused stop, the user gets one
    // alert.
    initializeResult = kResultFalse;
    list.editCell(URect(), UComponentListDef::kActive, row, false);
    EXPECT_FALSE(item.isAvailable()) << "a service that fails to start leaves the box empty";
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_EQ(alerts.texts()[0], u"The Component failed to initialize!");
}

TEST_F(ComponentList, TheViewHasARowPerComponentAndNoneWithoutComponents)
{
    OPtr<UMatrixView> view = UComponentListDef::createComponentListView(manager, URect(0, 0, 400, 200));
    ASSERT_TRUE(view);
    // Two rows for the two components of the fixture; another service component left in the shared
    // registry would raise the count.
    EXPECT_EQ(view->getRowCount(), 2);
    EXPECT_EQ(view->getAttach(), uint32(UView::kAttachMask));

    registry().removeComponent(kLinked);
    registry().removeComponent(kPlain);
    // With no components left the function answers a null pointer and not an empty view, so
    // callers have to test the result.
    EXPECT_FALSE(UComponentListDef::createComponentListView(manager, URect(0, 0, 400, 200)));
}

} // namespace
