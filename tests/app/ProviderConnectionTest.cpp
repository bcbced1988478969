/*
 * Tests the provider page's connection-string button and the TFrmDataLink dialog it opens. The
 * fixture registers two providers; GetInfo fills the provider tree, and Select picks a node.
 * GetConnection installs a TDialogScript before clicking, so its steps act on the dialog while the
 * modal click handler runs. Cancel writes the selected provider's initial string to edConStr, or
 * "" with no selection. Ok builds a string from the dialog's fields, quoting values that hold ';'
 * or begin with '=', and never includes the password.
 */
#include "app/DataLinkForm.h"
#include "tests/support/DialogScript.h"
#include "tests/app/ProviderPageFixture.h"

#include "base/StringList.h"

namespace {

// Registered with a ProgID.
const std::string Listed = "{C3000000-0000-0000-0000-000000000001}";
// Registered with no ProgID, as only an "OLE DB Provider" subkey.
const std::string NoProgId = "{C3000000-0000-0000-0000-000000000002}";

// What our data-link dialog showed when it opened.
struct TPromptSeen {
    // The defaults, false and -1, show that the dialog never opened.
    bool shown = false;
    std::string provider;
    int providerItems = -1;
};

// Records what the dialog showed, then presses Cancel so the modal click handler returns.
TDialogScript::TStep LookAndCancel(TPromptSeen& seen) {
    return OnForm<TFrmDataLink>([&seen](TFrmDataLink& dialog) {
        seen.shown = true;
        seen.provider = dialog.cbProvider->Text();
        seen.providerItems = dialog.cbProvider->ItemCount();
        Press(dialog.btnCancel->Handle());
    });
}

class ProviderConnection : public ProviderPageFixture {
  protected:
    ProviderConnection() {
        AddProvider(Listed, "Listed provider", "Listed.Provider.1", "");
        // Written directly, so this class has a provider description but no ProgID.
        WriteClassesText("CLSID\\" + NoProgId + "\\OLE DB Provider", nullptr, "Without ProgID");
    }

    void GetConnection(std::deque<TDialogScript::TStep> steps) {
        const TDialogScript script(std::move(steps));
        // Calls the click handler directly; it returns once a script step has closed the dialog,
        // and the script ends with the block.
        FForm->btnCntStr->OnClick(FForm->btnCntStr);
    }
};

TEST_F(ProviderConnection, WithoutASelectionTheEmptyStringIsPromptedAndCancelEmptiesTheField) {
    FForm->edConStr->SetText("Provider=Former");
    TPromptSeen seen;
    GetConnection({LookAndCancel(seen)});
    EXPECT_TRUE(seen.shown);
    // With no selection the dialog starts with an empty provider, and Cancel replaces
    // "Provider=Former" with "".
    EXPECT_EQ(seen.provider, "");
    EXPECT_EQ(FForm->edConStr->Text(), "");
}

TEST_F(ProviderConnection, CancelReturnsTheSelectedProvidersInitialString) {
    GetInfo();
    ASSERT_EQ(NodeCount(), 2);
    const struct {
        int node;
        const char* initial;
    } cases[] = {{0, "Provider=Listed.Provider.1"}, {1, "Provider=N/A"}};
    for (const auto& c : cases) {
        Select(c.node);
        TPromptSeen seen;
        GetConnection({LookAndCancel(seen)});
        EXPECT_EQ(FForm->edConStr->Text(), c.initial);
        EXPECT_EQ("Provider=" + seen.provider, c.initial);
        // The provider list holds only providers with a ProgID, so it has one item in both cases.
        EXPECT_EQ(seen.providerItems, 1); // the listed provider with a ProgID
    }
}

TEST_F(ProviderConnection, AProgIdFromTheRegistryCannotFillInOtherClauses) {
    // A ProgID that holds semicolons and further clauses.
    const std::string progId = "Evil.1;Data Source=attacker;User ID=sa";
    AddProvider("{C3000000-0000-0000-0000-000000000003}", "Evil provider", progId, "");
    GetInfo();
    int evil = -1;
    for (int i = 0; i < NodeCount(); ++i)
        if (Node(i)->Text() == "Evil provider")
            evil = i;
    ASSERT_NE(evil, -1);
    Select(evil);
    std::string provider = "?", dataSource = "?", userName = "?";
    GetConnection({OnForm<TFrmDataLink>([&](TFrmDataLink& dialog) {
        provider = dialog.cbProvider->Text();
        dataSource = dialog.edDataSource->Text();
        userName = dialog.edUserName->Text();
        Press(dialog.btnCancel->Handle());
    })});
    // The whole ProgID stays one provider value: the other fields stay empty, and the written
    // string quotes it.
    EXPECT_EQ(provider, progId);
    EXPECT_EQ(dataSource, "");
    EXPECT_EQ(userName, "");
    EXPECT_EQ(FForm->edConStr->Text(), "Provider=\"" + progId + "\"");
}

TEST_F(ProviderConnection, OkBuildsTheStringWithoutThePassword) {
    GetInfo();
    Select(0);
    const struct {
        const char* dataSource;
        const char* userName;
        const char* catalog;
        const char* built;
    } cases[] = {
        {"server;1", "sa", "pubs",
         "Provider=Listed.Provider.1;User ID=sa;Initial Catalog=pubs;Data Source=\"server;1\""},
        {"==Integrated Security=SSPI", "=sa", "",
         "Provider=Listed.Provider.1;User ID=\"=sa\";Data Source=\"==Integrated Security=SSPI\""},
    };
    for (const auto& c : cases) {
        GetConnection({OnForm<TFrmDataLink>([&c](TFrmDataLink& dialog) {
            SetWindowTextA(dialog.edDataSource->Handle(), c.dataSource);
            SetWindowTextA(dialog.edUserName->Handle(), c.userName);
            SetWindowTextA(dialog.edPassword->Handle(), "Secret!pw");
            SetWindowTextA(dialog.edInitialCatalog->Handle(), c.catalog);
            Press(dialog.btnOk->Handle());
        })});
        const std::string built = FForm->edConStr->Text();
        EXPECT_EQ(built, c.built);
        // The typed password must not appear anywhere in the built string.
        EXPECT_EQ(built.find("Secret!pw"), std::string::npos);
    }
}

TEST_F(ProviderConnection, AProviderPickedFromTheListIsTheOneBuilt) {
    GetInfo();
    Select(1);
    // Picking item 0 replaces node 1's "N/A" provider with the listed ProgID.
    GetConnection({Pause(5), OnForm<TFrmDataLink>([](TFrmDataLink& dialog) {
                       dialog.cbProvider->SetItemIndex(0);
                       SaveScreenshot(dialog.Handle(), "data-link-fallback");
                       Press(dialog.btnOk->Handle());
                   })});
    EXPECT_EQ(FForm->edConStr->Text(), "Provider=Listed.Provider.1");
}

TEST(DataLinkForm, StartsFromTheInitialStringsClauses) {
    TApplication application;
    // Keys match without regard to case or surrounding blanks, single quotes protect ';', and a
    // Password clause never fills the password field.
    const TFrmDataLink dialog(
        {}, "provider = 'My;Prov' ;Data Source=srv;user id=me;Password=pw;Initial Catalog=db");
    EXPECT_EQ(dialog.cbProvider->Text(), "My;Prov");
    EXPECT_EQ(dialog.edDataSource->Text(), "srv");
    EXPECT_EQ(dialog.edUserName->Text(), "me");
    EXPECT_EQ(dialog.edPassword->Text(), "");
    EXPECT_EQ(dialog.edInitialCatalog->Text(), "db");

    // Doubled double quotes inside a quoted value stand for one; the first argument gives the
    // provider list its two items.
    const TFrmDataLink quoted({"A.1", "B.1"}, "Data Source=\"a\"\"b;c\";Provider=P");
    EXPECT_EQ(quoted.edDataSource->Text(), "a\"b;c");
    EXPECT_EQ(quoted.cbProvider->Text(), "P");
    EXPECT_EQ(quoted.cbProvider->ItemCount(), 2);
}

} // namespace
