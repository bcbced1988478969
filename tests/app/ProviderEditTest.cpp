/*
 * Tests the provider options editor TFrmOleEdt, both as opened by the provider page's edit button
 * and through EditProviderOptions directly. From the page, Ok writes OLEDB_Services and SPTimeout
 * under the provider's CLSID key and then rebuilds the tree; Close writes nothing. The fixture
 * registers one provider with services 4294967294 and pool timeout 60, so each test can tell
 * whether a write happened. EditFirst runs GetInfo, selects the first node and clicks the edit
 * button under a TDialogScript. The script's steps, in order, drive the modal editor and any
 * message box it raises, and the last step must close the editor or the click never returns.
 */
#include "tests/support/DialogScript.h"
#include "app/OleEdit.h"
#include "winui/com/OleErrors.h"
#include "tests/app/ProviderPageFixture.h"

namespace {

// The provider's class id, written with braces as the registry key name expects.
const std::string Clsid = "{B2000000-0000-0000-0000-000000000001}";
const std::string ClassKey = "CLSID\\" + Clsid;

// What the editor showed when it opened.
struct TEditorSeen {
    // Recorded by Look; the itemIndex default of -2 tells "never looked" from -1, meaning no item
    // checked.
    std::string caption;
    int itemIndex = -2;
    bool okEnabled = false;
    std::string pool;
};

// Records without closing, so a later step must press a button.
TDialogScript::TStep Look(TEditorSeen& seen) {
    return OnForm<TFrmOleEdt>([&seen](TFrmOleEdt& dialog) {
        seen.caption = dialog.Caption();
        seen.itemIndex = dialog.rgSrv->ItemIndex();
        seen.okEnabled = dialog.btnOk->Enabled();
        seen.pool = dialog.edPool->Text();
    });
}

// Types the pool text (the edit's own text change) and presses a button of the editor.
TDialogScript::TStep TypeAndPress(const std::string& pool, TButton* TFrmOleEdt::*button) {
    return OnForm<TFrmOleEdt>([pool, button](TFrmOleEdt& dialog) {
        SetWindowTextA(dialog.edPool->Handle(), pool.c_str());
        // The button comes as a pointer to member, so one helper serves both Ok and Close.
        Press((dialog.*button)->Handle());
    });
}

TDialogScript::TStep PressEditorButton(TButton* TFrmOleEdt::*button) {
    return OnForm<TFrmOleEdt>([button](TFrmOleEdt& dialog) { Press((dialog.*button)->Handle()); });
}

class ProviderEdit : public ProviderPageFixture {
  protected:
    ProviderEdit() {
        AddProvider(Clsid, "Edited provider", "Edited.1", "");
        // 4294967294 is -2 as a 32-bit value, which the page shows as "All services except
        // pooling".
        WriteClassesDword(ClassKey, "OLEDB_Services", 4294967294u);
        WriteClassesDword(ClassKey, "SPTimeout", 60);
    }

    // "Get info", then the edit button on the first node while the script answers the dialogs.
    void EditFirst(std::deque<TDialogScript::TStep> steps) {
        GetInfo();
        ASSERT_GE(NodeCount(), 1);
        Select(0);
        const TDialogScript script(std::move(steps));
        // The direct OnClick opens the editor modally and returns only after a script step has
        // closed it.
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }

    // Gives nullopt when the value is absent, which several tests check.
    std::optional<std::uint32_t> Stored(const char* name) const { return ReadClassesDword(ClassKey, name); }
};

TEST_F(ProviderEdit, GetInfoListsTheRegisteredProviderAndSelectionFillsTheFields) {
    GetInfo();
    // The second build must replace the nodes, not add to them, so the count stays 1.
    GetInfo(); // a rebuild replaces the nodes
    ASSERT_EQ(NodeCount(), 1);
    Select(0);
    const std::vector<std::string> expected = {
        "Edited provider", "Edited.1", "", "", Clsid, "All services except pooling", "60", "Edited.1"};
    // Record 0 shows the services name for -2 and the pool timeout as text.
    EXPECT_EQ(Shown(Record(0)), expected);
    EXPECT_EQ(FForm->edServ->Text(), "All services except pooling");
    EXPECT_EQ(FForm->edParName->Text(), "Edited.1");
    FForm->Show();
    SaveScreenshot(FForm->Handle(), "provider-page");
}

TEST_F(ProviderEdit, OkAtOnceWritesTheUnchangedValuesAndRebuilds) {
    TEditorSeen seen;
    EditFirst({Look(seen), Pause(5), OnForm<TFrmOleEdt>([](TFrmOleEdt& dialog) {
                   SaveScreenshot(dialog.Handle(), "provider-options-editor");
                   Press(dialog.btnOk->Handle());
               })});
    EXPECT_EQ(seen.caption, "Edited provider");
    // Item 1 is the radio item for -2; Ok is enabled because an item is checked and the pool field
    // has text.
    EXPECT_EQ(seen.itemIndex, 1);
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(seen.pool, "60");
    // Ok with nothing changed still writes back the same two values, and the rebuilt record keeps
    // -2.
    EXPECT_EQ(Stored("SPTimeout"), 60u);
    EXPECT_EQ(Stored("OLEDB_Services"), 4294967294u);
    ASSERT_EQ(NodeCount(), 1);
    EXPECT_EQ(Record(0).FServices, -2);
}

TEST_F(ProviderEdit, AcceptedPoolTextsAreWrittenAsTheirNumber) {
    struct Case {
        const char* text;
        std::uint32_t stored;
        const char* shown;
    };
    // Accepted forms include a leading blank, the '$' and '0x' hex prefixes (3C is 60) and a sign;
    // "-1" is stored as 4294967295 but shown again as "-1".
    const Case cases[] = {
        {"60", 60, "60"},   {" 60", 60, "60"},         {"$3C", 60, "60"},
        {"0x3C", 60, "60"}, {"-1", 4294967295u, "-1"}, {"+7", 7, "7"},
    };
    for (const Case& c : cases) {
        // Reset to 1 on each pass, so a stored value equal to the case's number proves that this
        // pass wrote it.
        WriteClassesDword(ClassKey, "SPTimeout", 1);
        EditFirst({TypeAndPress(c.text, &TFrmOleEdt::btnOk)});
        EXPECT_EQ(Stored("SPTimeout"), c.stored) << c.text;
        ASSERT_EQ(NodeCount(), 1);
        EXPECT_EQ(Record(0).FPoolTimeout, c.shown) << c.text;
    }
}

TEST_F(ProviderEdit, RefusedPoolTextsKeepTheDialogOpenWithTheFocusInThePoolField) {
    // A trailing blank, an empty text, a word, 2147483648 (one above the largest signed 32-bit
    // value) and "N/A" are all refused.
    for (const char* text : {"60 ", "", "sixty", "2147483648", "N/A"}) {
        TSeenDialog box;
        bool focusInPool = false;
        bool stillOpen = false;
        // After the box is answered and gone, the editor must still be open; Close then ends the
        // run.
        EditFirst({TypeAndPress(text, &TFrmOleEdt::btnOk), AnswerMessageBox(box), MessageBoxGone(),
                   OnForm<TFrmOleEdt>([&](TFrmOleEdt& dialog) {
                       stillOpen = true;
                       focusInPool = GetFocus() == dialog.edPool->Handle();
                       Press(dialog.Button1->Handle());
                   })});
        EXPECT_EQ(box.Text, "Incorrect value!") << '"' << text << '"';
        EXPECT_EQ(box.Caption, "PELK");
        EXPECT_FALSE(box.HasIcon);
        EXPECT_TRUE(stillOpen) << text;
        EXPECT_TRUE(focusInPool) << '"' << text << '"';
        // A refused text writes nothing, so the timeout stays 60.
        EXPECT_EQ(Stored("SPTimeout"), 60u) << text;
    }
}

// A missing pool timeout shows "N/A", which Ok refuses; the focus then goes back to the pool
// field with its text selected, and so does Tab, so that typing replaces it.
TEST_F(ProviderEdit, TypingIntoTheRefocusedPoolFieldReplacesNA) {
    std::string typed;
    // Sends '4' then '5' as WM_CHAR to whatever has the focus, so the result shows both where the
    // focus is and whether the old text was selected.
    const auto type45AndPressOk = [&typed](TFrmOleEdt& dialog) {
        for (const char* key = "45"; *key; ++key)
            SendMessageA(GetFocus(), WM_CHAR, static_cast<WPARAM>(*key), 0);
        typed = dialog.edPool->Text();
        // Ok on anything else would be refused again: Close ends the run then.
        Press(typed == "45" ? dialog.btnOk->Handle() : dialog.Button1->Handle());
    };
    for (const bool byTab : {false, true}) {
        // A text value where a number is expected makes the editor show "N/A".
        WriteClassesText(ClassKey, "SPTimeout", "not a number");
        std::string shown;
        TSeenDialog box;
        std::deque<TDialogScript::TStep> steps{OnForm<TFrmOleEdt>([&](TFrmOleEdt& dialog) {
            shown = dialog.edPool->Text();
            Press(dialog.btnOk->Handle());
        })};
        steps.push_back(AnswerMessageBox(box));
        steps.push_back(MessageBoxGone());
        if (byTab)
            steps.push_back(OnForm<TFrmOleEdt>([](TFrmOleEdt& dialog) {
                // Focus goes to the radio group first, so the posted Tab must bring it back to the
                // pool field.
                dialog.rgSrv->SetFocus();
                PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
            }));
        steps.push_back(OnForm<TFrmOleEdt>(type45AndPressOk));
        EditFirst(std::move(steps));
        EXPECT_EQ(shown, "N/A");
        EXPECT_EQ(box.Text, "Incorrect value!");
        EXPECT_EQ(typed, "45") << (byTab ? "by Tab" : "refocused");
        // Both ways must end with 45 typed over "N/A" and stored as a number.
        EXPECT_EQ(Stored("SPTimeout"), 45u) << (byTab ? "by Tab" : "refocused");
    }
}

TEST_F(ProviderEdit, AMissingServicesValueOpensOnNoServicesAndOkWritesZero) {
    HKEY key = nullptr;
    // Deletes OLEDB_Services, so the editor opens with no stored services value.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, ClassKey.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    RegDeleteValueA(key, "OLEDB_Services");
    RegCloseKey(key);
    ASSERT_FALSE(Stored("OLEDB_Services").has_value());
    TEditorSeen seen;
    EditFirst({Look(seen), PressEditorButton(&TFrmOleEdt::btnOk)});
    // A missing value opens on item 5, and Ok then creates the value as 0.
    EXPECT_EQ(seen.itemIndex, 5); // "No services"
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(Stored("OLEDB_Services"), 0u); // the value exists now
    EXPECT_EQ(Stored("SPTimeout"), 60u);
}

TEST_F(ProviderEdit, CloseWritesNothingAndKeepsTheTree) {
    GetInfo();
    const TTreeNode* before = Node(0);
    Select(0);
    {
        const TDialogScript script({OnForm<TFrmOleEdt>([](TFrmOleEdt& dialog) {
            // Both fields change, then Close: nothing is written, and the first node is the same
            // object, so the tree was not rebuilt.
            Press(dialog.rgSrv->ItemHandle(5));
            SetWindowTextA(dialog.edPool->Handle(), "5");
            Press(dialog.Button1->Handle());
        })});
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }
    EXPECT_EQ(Stored("SPTimeout"), 60u);
    EXPECT_EQ(Stored("OLEDB_Services"), 4294967294u);
    EXPECT_EQ(Node(0), before);
}

TEST_F(ProviderEdit, WithoutASelectionNothingHappens) {
    GetInfo();
    // With no node selected the handler must return without opening the editor.
    FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1); // no dialog may open: it would hang
    EXPECT_EQ(Stored("SPTimeout"), 60u);
}

TEST_F(ProviderEdit, ADeletedClassKeyGetsOnlyTheServicesValue) {
    GetInfo();
    Select(0);
    // The class key disappears after selection, so the writes recreate what the editor saves under
    // a missing key.
    DeleteClassesTree(ClassKey);
    {
        const TDialogScript script({TypeAndPress("30", &TFrmOleEdt::btnOk)});
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }
    EXPECT_EQ(Stored("OLEDB_Services"), 4294967294u);
    EXPECT_FALSE(Stored("SPTimeout").has_value());
    EXPECT_FALSE(ClassesKeyExists(ClassKey + "\\OLE DB Provider"));
    // The rebuilt tree is empty because the class has no "OLE DB Provider" subkey any more.
    EXPECT_EQ(NodeCount(), 0); // no "OLE DB Provider" key: the enumerator lists it no more
}

TEST_F(ProviderEdit, AServicesValueOutsideTheTableAsksForAChoice) {
    // 7 matches no radio item: none is checked, but the pool text keeps Ok enabled, and Ok then
    // asks for a choice.
    WriteClassesDword(ClassKey, "OLEDB_Services", 7);
    TEditorSeen seen;
    TSeenDialog box;
    EditFirst({Look(seen), PressEditorButton(&TFrmOleEdt::btnOk), AnswerMessageBox(box), MessageBoxGone(),
               OnForm<TFrmOleEdt>([](TFrmOleEdt& dialog) {
                   Press(dialog.rgSrv->ItemHandle(2));
                   Press(dialog.btnOk->Handle());
               })});
    EXPECT_EQ(seen.itemIndex, -1);
    EXPECT_TRUE(seen.okEnabled);
    EXPECT_EQ(box.Text, "Choose one of the services settings.");
    // Item 2 is stored as 4294967292, which is -4 as a 32-bit value.
    EXPECT_EQ(Stored("OLEDB_Services"), 4294967292u);
}

// Which control of the editor has the focus: its name, or "item N" of the radio group.
std::string FocusedControl(const TFrmOleEdt& dialog) {
    // Radio items have handles of their own, so they are checked before the control lookup by
    // handle.
    for (int i = 0; i < dialog.rgSrv->Items().Count(); ++i)
        if (GetFocus() == dialog.rgSrv->ItemHandle(i))
            return "item " + std::to_string(i);
    const TControl* control = TControl::FromHandle(GetFocus());
    return control ? control->Name() : "";
}

// Notes the focused control, then presses the key on it (with Shift when shift is set).
TDialogScript::TStep NoteFocusAndPress(std::vector<std::string>& focused, WPARAM key, bool shift = false) {
    return OnForm<TFrmOleEdt>([&focused, key, shift](TFrmOleEdt& dialog) {
        focused.push_back(FocusedControl(dialog));
        // PressKey gives a function that is applied to the editor's handle, sending the key with
        // Shift when asked.
        PressKey(key, shift ? VK_SHIFT : 0)(dialog.Handle());
    });
}

// A services value outside the table checks no item: the keyboard alone still reaches the items
// and saves a choice, and Ok before a choice leaves the focus on an item, where Down chooses.
TEST_F(ProviderEdit, AServicesValueOutsideTheTableIsChosenWithTheKeyboardAlone) {
    // 0x7fffffff matches no item of the table.
    WriteClassesDword(ClassKey, "OLEDB_Services", 0x7fffffff);
    {
        SCOPED_TRACE("Tab and Shift+Tab");
        std::vector<std::string> focused;
        std::deque<TDialogScript::TStep> steps;
        for (int i = 0; i < 4; ++i)
            steps.push_back(NoteFocusAndPress(focused, VK_TAB));
        for (int i = 0; i < 4; ++i)
            steps.push_back(NoteFocusAndPress(focused, VK_TAB, true));
        steps.push_back(NoteFocusAndPress(focused, VK_DOWN));
        steps.push_back(NoteFocusAndPress(focused, VK_RETURN));
        EditFirst(std::move(steps));
        // Tab cycles item 0, edPool, Button1, btnOk and back to item 0; Shift+Tab goes the other
        // way; Down moves to item 1, and Enter saves that choice.
        const std::vector<std::string> expected = {"item 0", "edPool",  "Button1", "btnOk",  "item 0",
                                                   "btnOk",  "Button1", "edPool",  "item 0", "item 1"};
        EXPECT_EQ(focused, expected);
        // Item 1 is stored as -2.
        EXPECT_EQ(Stored("OLEDB_Services"), 4294967294u); // "All services except pooling"
        EXPECT_EQ(Stored("SPTimeout"), 60u);
    }
    {
        SCOPED_TRACE("Ok before a choice");
        WriteClassesDword(ClassKey, "OLEDB_Services", 0x7fffffff);
        std::vector<std::string> focused;
        TSeenDialog box;
        // Enter is pressed in the pool field with no item chosen, so the box appears; then Down
        // twice moves from item 0 to item 2.
        EditFirst({NoteFocusAndPress(focused, VK_TAB), NoteFocusAndPress(focused, VK_RETURN),
                   AnswerMessageBox(box), MessageBoxGone(), NoteFocusAndPress(focused, VK_DOWN),
                   NoteFocusAndPress(focused, VK_DOWN), NoteFocusAndPress(focused, VK_RETURN)});
        EXPECT_EQ(box.Text, "Choose one of the services settings.");
        // Enter in the pool field; the answer to the box gives the focus to the first item.
        const std::vector<std::string> expected = {"item 0", "edPool", "item 0", "item 1", "item 2"};
        EXPECT_EQ(focused, expected);
        // Item 2 is stored as -4.
        EXPECT_EQ(Stored("OLEDB_Services"), 4294967292u); // "All services except pooling and auto-enlistment"
    }
}

TEST_F(ProviderEdit, AClassIdThatIsNoClassIdIsNotWritten) {
    TStringList sources;
    // None of these three lines has a class id alone on its name side: one climbs out of CLSID,
    // one names a subkey, and one has blanks around the id.
    sources.Add("CLSID\\..\\Elsewhere=Escaping");
    sources.Add("{B2000000-0000-0000-0000-000000000001}\\Sub=Below");
    sources.Add("  " + Clsid + "\t=Padded");
    FForm->FillProviderTree(sources);
    // The first two nodes are refused with a message about the form of a class id, and nothing is
    // written.
    for (int i = 0; i < 2; ++i) {
        Select(i);
        TSeenDialog box;
        {
            const TDialogScript script({AnswerMessageBox(box)});
            FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
        }
        EXPECT_NE(box.Text.find("is not of the form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"),
                  std::string::npos)
            << box.Text;
    }
    // No key was created outside or below the class key, and the tree kept all three nodes.
    EXPECT_FALSE(ClassesKeyExists("Elsewhere"));
    EXPECT_FALSE(ClassesKeyExists(ClassKey + "\\Sub"));
    EXPECT_EQ(NodeCount(), 3);
    // Blanks around a class id are what the reads trim too: the editor opens.
    Select(2);
    TEditorSeen seen;
    {
        const TDialogScript script({Look(seen), PressEditorButton(&TFrmOleEdt::Button1)});
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }
    // The padded id reads the fixture's key, so the editor opens on item 1.
    EXPECT_EQ(seen.itemIndex, 1);
}

TEST_F(ProviderEdit, AKeyThatCannotBeCreatedIsReported) {
    // Below a volatile key only volatile keys can be created: the services write must fail.
    const std::string volatileClsid = "{B2000000-0000-0000-0000-0000000000F0}";
    // Recreates CLSID as a volatile key; creating a non-volatile class key below it must then
    // fail.
    DeleteClassesTree("CLSID");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "CLSID", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    TStringList sources;
    sources.Add(volatileClsid + "=Volatile");
    FForm->FillProviderTree(sources);
    Select(0);
    TSeenDialog box;
    {
        const TDialogScript script({TypeAndPress("10", &TFrmOleEdt::btnOk), AnswerMessageBox(box)});
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }
    // The message must start with the key path and the value name; the system's reason follows it.
    EXPECT_EQ(box.Text.rfind("Cannot open HKEY_CLASSES_ROOT\\CLSID\\" + volatileClsid +
                                 " to write 'OLEDB_Services': ",
                             0),
              0u)
        << box.Text;
    // Only the length is checked, to show that a reason follows the prefix.
    EXPECT_GT(box.Text.size(), 80u) << "the system's reason is missing";
    EXPECT_FALSE(ClassesKeyExists("CLSID\\" + volatileClsid));
    // The class key was not created, and the rebuild lists nothing.
    EXPECT_EQ(NodeCount(), 0); // rebuilt as after every edit
}

TEST_F(ProviderEdit, AKeyWithoutWriteAccessIsReportedForBothWrites) {
    GetInfo();
    Select(0);
    TSeenDialog first;
    TSeenDialog second;
    {
        // The class key is read-only for this block only, so both writes fail: SPTimeout first,
        // then OLEDB_Services, each with its own box.
        const TReadOnlyKey readOnly(HKEY_CLASSES_ROOT, ClassKey);
        const TDialogScript script({OnForm<TFrmOleEdt>([](TFrmOleEdt& dialog) {
                                        Press(dialog.rgSrv->ItemHandle(5));
                                        SetWindowTextA(dialog.edPool->Handle(), "10");
                                        Press(dialog.btnOk->Handle());
                                    }),
                                    AnswerMessageBox(first), AnswerNextMessageBox(second, first, 30)});
        FForm->FlatSpeedButton1->OnClick(FForm->FlatSpeedButton1);
    }
    const std::string prefix = "Cannot open HKEY_CLASSES_ROOT\\CLSID\\" + Clsid + " to write '";
    // The reason is the system's text for ERROR_ACCESS_DENIED.
    EXPECT_EQ(first.Text, prefix + "SPTimeout': " + OleErrorMessage(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Stored("SPTimeout"), 60u);
    EXPECT_EQ(second.Text, prefix + "OLEDB_Services': " + OleErrorMessage(ERROR_ACCESS_DENIED));
    // Neither failed write changed the stored values.
    EXPECT_EQ(Stored("OLEDB_Services"), 4294967294u); // "No services" was chosen, but not written
    ASSERT_EQ(NodeCount(), 1);                        // rebuilt as after every edit
}

TEST(EditProviderOptions, TheEditorsLayout) {
    TApplication application;
    TFrmOleEdt dialog;
    EXPECT_EQ(dialog.Caption(), "Edit options");
    RECT client{};
    GetClientRect(dialog.Handle(), &client);
    // The client area must be 322 by 254.
    EXPECT_EQ(client.right, 322);
    EXPECT_EQ(client.bottom, 254);
    struct TExpected {
        const TControl* Control;
        const TControl* Parent;
        std::string Caption;
        TPlace Place; // width and height 0: the label sizes itself
        int TabOrder; // -1: takes no focus
    };
    // Panel1 and the buttons sit on the form, rgSrv, edPool and Label1 on Panel1; tab order puts
    // Close before Ok, although Ok sits to its left.
    const TExpected expected[] = {
        {dialog.Panel1, &dialog, "", {5, 4, 313, 217}, 0},
        {dialog.rgSrv, dialog.Panel1, "Services", {22, 8, 269, 141}, 0},
        {dialog.edPool, dialog.Panel1, "", {119, 161, 121, 21}, 1},
        {dialog.Label1, dialog.Panel1, "Pool Timeout(s)", {41, 164, 0, 0}, -1},
        {dialog.Button1, &dialog, "Close", {243, 225, 75, 25}, 1},
        {dialog.btnOk, &dialog, "Ok", {163, 225, 75, 25}, 2},
    };
    for (const TExpected& e : expected) {
        SCOPED_TRACE(e.Control->Name());
        EXPECT_EQ(e.Control->Parent(), e.Parent);
        EXPECT_EQ(e.Control->Caption(), e.Caption);
        EXPECT_EQ(e.Control->Left(), e.Place.Left);
        EXPECT_EQ(e.Control->Top(), e.Place.Top);
        if (e.Place.Width) {
            EXPECT_EQ(e.Control->Width(), e.Place.Width);
            EXPECT_EQ(e.Control->Height(), e.Place.Height);
        }
        if (e.TabOrder >= 0) {
            EXPECT_EQ(e.Control->TabOrder(), e.TabOrder);
        }
    }
    const std::vector<std::string> items = {"All Services",
                                            "All services except pooling",
                                            "All services except pooling and auto-enlistment",
                                            "All services except client cursor",
                                            "All services except client cursor and pooling",
                                            "No services"};
    ASSERT_EQ(dialog.rgSrv->Items().Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.rgSrv->Items()[i], items[static_cast<std::size_t>(i)]);
    // Opened without values, the editor checks no item, and Ok stays disabled.
    EXPECT_EQ(dialog.rgSrv->ItemIndex(), -1);
    // Close is the Cancel button with mrCancel, and Ok is the Default button with mrOk, which Esc
    // and Enter rely on.
    EXPECT_TRUE(dialog.Button1->Cancel());
    EXPECT_FALSE(dialog.Button1->Default());
    EXPECT_EQ(dialog.Button1->ModalResult(), mrCancel);
    EXPECT_TRUE(dialog.btnOk->Default());
    EXPECT_FALSE(dialog.btnOk->Cancel());
    EXPECT_EQ(dialog.btnOk->ModalResult(), mrOk);
    EXPECT_FALSE(dialog.btnOk->Enabled());
}

// Esc presses Close, Enter presses Ok, on a radio item and in the pool field alike.
TEST(EditProviderOptions, EscCancelsAndEnterConfirms) {
    TApplication application;
    application.SetTitle("PELK");
    // Posts the key to the focused control, then a press of the other button, which closes the
    // dialog the other way when the key does nothing.
    const auto pressKey = [](WPARAM key, bool inPool, TButton* TFrmOleEdt::*otherwise) {
        return OnForm<TFrmOleEdt>([key, inPool, otherwise](TFrmOleEdt& dialog) {
            if (inPool)
                dialog.edPool->SetFocus();
            else
                SetFocus(dialog.rgSrv->ItemHandle(1)); // the checked item
            // The key-down lParam holds a repeat count of 1; the key-up lParam also sets the
            // previous-state and transition bits a real release carries.
            PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
            PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
            Press((dialog.*otherwise)->Handle());
        });
    };
    // The same Esc and Enter checks run with the focus on the checked radio item and in the pool
    // field.
    for (const bool inPool : {false, true}) {
        SCOPED_TRACE(inPool ? "in the pool field" : "on a radio item");
        std::string services = "All services except pooling";
        std::string pool = "60";
        {
            const TDialogScript script({pressKey(VK_ESCAPE, inPool, &TFrmOleEdt::btnOk)});
            // Esc must end the dialog with false and Enter with true; the texts stay as they were
            // both times.
            EXPECT_FALSE(EditProviderOptions("Esc", services, pool));
        }
        {
            const TDialogScript script({pressKey(VK_RETURN, inPool, &TFrmOleEdt::Button1)});
            EXPECT_TRUE(EditProviderOptions("Enter", services, pool));
        }
        EXPECT_EQ(services, "All services except pooling");
        EXPECT_EQ(pool, "60");
    }
}

TEST(EditProviderOptions, FindsTheItemWithoutRegardToCaseAndLeavesTextsOnCancel) {
    TApplication application;
    application.SetTitle("PELK");
    // The lower-case name still finds item 3, and Ok replaces it with the item's own spelling.
    std::string services = "all services except client cursor";
    std::string pool = "12";
    TEditorSeen seen;
    {
        const TDialogScript script({Look(seen), PressEditorButton(&TFrmOleEdt::btnOk)});
        EXPECT_TRUE(EditProviderOptions("N/A", services, pool));
    }
    EXPECT_EQ(seen.caption, "N/A");
    EXPECT_EQ(seen.itemIndex, 3);
    EXPECT_EQ(services, "All services except client cursor");
    EXPECT_EQ(pool, "12");

    std::string unknown = "Unknown";
    std::string empty;
    {
        const TDialogScript script({Look(seen), PressEditorButton(&TFrmOleEdt::Button1)});
        // An unknown services name checks no item, and an empty pool leaves Ok disabled; Close
        // leaves both texts unchanged.
        EXPECT_FALSE(EditProviderOptions("", unknown, empty));
    }
    EXPECT_EQ(seen.caption, "");
    EXPECT_EQ(seen.itemIndex, -1);
    EXPECT_FALSE(seen.okEnabled); // neither an item nor a pool text
    EXPECT_EQ(unknown, "Unknown");
    EXPECT_EQ(empty, "");
}

} // namespace
