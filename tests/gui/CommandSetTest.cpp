// The menu bar, the accelerator keys and the event table, driven as the
// user drives them: menu commands, and real key presses through X.

#include "GuiTestSupport.h"
#include "MenuBar.h"
#include "MenuKeys.h"

#include <algorithm>
#include <map>
#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/stockitem.h>
#include <wx/uiaction.h>

namespace {

// Holds the frame's menus, keys and event table against expected tables written out here. The menu
// tests walk the live menu bar beside kMenuBar and the two submenu lists, and look for underlined
// letters that clash. The key tests first ask the accelerator table what a made-up key event maps
// to, with kAccelerators as the expected answer, then send simulated key presses and record the
// menu events that arrive. A command whose label, position or key changes needs its row in these
// tables changed with it.
constexpr int kSeparator = wxID_SEPARATOR;
// Marks a row that opens a submenu. ExpectItems does not compare this number with the item's real
// id, so it only has to differ from the other ids in the tables.
constexpr int kSubMenu = -100;

struct Item {
    int id; // kSeparator, kSubMenu or the command
    const char* label;
    // The default lets plain commands leave the kind out. Check and radio items have to name
    // theirs, because ExpectItems compares it.
    wxItemKind kind = wxITEM_NORMAL;
};

struct Menu {
    const char* title;
    std::vector<Item> items;
};

// Order counts, separators included: menus and rows are matched with the live ones by position.
const std::vector<Menu> kMenuBar = {
    {"&File",
     {{wxID_NEW, "&New"},
      {wxID_OPEN, "&Open"},
      {kSubMenu, "Open &Recent"},
      {wxID_SAVE, "&Save"},
      {wxID_SAVEAS, "Save &As"},
      {kSeparator, ""},
      {6002, "&Export to SceneBank"},
      {kSeparator, ""},
      {wxID_PRINT, "&Print\u2026"},
      {wxID_PREVIEW, "Print Pre&view\u2026"},
      {kSeparator, ""},
      {wxID_EXIT, "E&xit"}}},
    {"&Device",
     {{6003, "&View DMX"},
      {6005, "&Merge DMX", wxITEM_CHECK},
      {6004, "&Grab DMX"},
      {6101, "Input from &OLA\u2026"},
      {kSeparator, ""},
      {6006, "&Settings"},
      {kSeparator, ""},
      {6007, "&Import"},
      {6008, "&Export"},
      {kSeparator, ""},
      {6100, "&Restore Previous Controller Show\xE2\x80\xA6"}}},
    {"&Edit",
     {{wxID_UNDO, "&Undo\tCtrl+Z"},
      {wxID_REDO, "R&edo\tCtrl+Y"},
      {kSeparator, ""},
      {6010, "&Record Step"},
      {6011, "&Add Step"},
      {6012, "&Delete Step"},
      {6014, "&Clear Editor"},
      {kSeparator, ""},
      {6013, "C&lear Memory"},
      {kSeparator, ""},
      {kSubMenu, "Pre&heat"},
      {kSubMenu, "&Mask"},
      {6021, "16 &Bit"},
      {kSeparator, ""},
      {6191, "Cu&t"},
      {6190, "C&opy"},
      {6192, "&Paste"},
      {6193, "&Insert Step"},
      {6194, "Mo&ve Step Up"},
      {6195, "Move Step Dow&n"},
      {kSeparator, ""},
      {6196, "Cop&y Cuelist to\u2026"},
      {6197, "&Swap Cuelists\u2026"},
      {kSeparator, ""},
      {6200, "Patch &Fixtures\u2026"},
      {6201, "Ne&w Cuelist Name\u2026"}}},
    {"&View Mode",
     {{6024, "RV860ZE&B", wxITEM_RADIO},
      {6025, "RV860ZE&F", wxITEM_RADIO},
      {6026, "RV860Z&EBF", wxITEM_RADIO},
      {6027, "RV860ZE&Din", wxITEM_RADIO},
      {6028, "&Partner Mini", wxITEM_RADIO},
      {6029, "&gripPanel 5", wxITEM_RADIO}}},
    {"Vie&w", {{6185, "&Preview"}, {6140, "&Timeline", wxITEM_CHECK}}},
    {"&Preview",
     {{6180, "&Play/Pause"},
      {6181, "&Stop"},
      {6182, "&Next Step"},
      {6188, "&Loop", wxITEM_CHECK},
      {kSeparator, ""},
      {6183, "&Output to OLA", wxITEM_CHECK},
      {6184, "OLA &Universe\u2026"}}},
    {"&Help", {{wxID_ABOUT, "&About"}}},
};

// The two submenus share their labels but not their ids: "&Edit" is 6015 here and 6018 under Mask.
// kMenuBar holds just a kSubMenu row for each.
const std::vector<Item> kPreheatMenu = {{6015, "&Edit"}, {6016, "&Store"}, {6017, "&Clear"}};
const std::vector<Item> kMaskMenu = {{6018, "&Edit"}, {6019, "&Store"}, {6020, "&Clear"}};

// Walks the live items and the expected rows in step. A failed ASSERT leaves only this function,
// not the calling test, so the caller still goes on to its next menu.
void ExpectItems(const wxMenu* menu, const std::vector<Item>& expected, const wxString& where) {
    const wxMenuItemList& items = menu->GetMenuItems();
    // The sizes must agree before the loop starts: expected is indexed by a counter that follows
    // the live items, and a longer menu would run it past the end.
    ASSERT_EQ(items.size(), expected.size()) << where;
    size_t i = 0;
    for (const wxMenuItem* item : items) {
        const Item& want = expected[i++];
        SCOPED_TRACE(where + " > " + want.label);
        if (want.id == kSeparator) {
            EXPECT_TRUE(item->IsSeparator());
            continue;
        }
        // This is the raw label, with its "&" and the text after a tab, as in "&Undo\tCtrl+Z". The
        // table holds UTF-8, so the ellipsis has to be decoded before the comparison.
        EXPECT_EQ(item->GetItemLabel(), wxString::FromUTF8(want.label));
        // The toolkit supplies the help of standard items itself.
        if (!wxIsStockID(want.id)) {
            EXPECT_EQ(item->GetHelp(), "");
        }
        // Ends the row before the id check. The caller compares the submenu's own rows.
        if (want.id == kSubMenu) {
            EXPECT_TRUE(item->IsSubMenu());
            continue;
        }
        EXPECT_EQ(item->GetId(), want.id);
        EXPECT_EQ(item->GetKind(), want.kind);
    }
}

// One key code and the command it gives. Letters stand in lower case. Several codes may share a
// command, as 't' and both divide keys give 6077, but no code appears twice in a list.
struct Accelerator {
    int keyCode;
    int id;
};

// Every key of the table that takes no modifier.
const std::vector<Accelerator> kAccelerators = {
    {'0', 6065},
    {WXK_NUMPAD0, 6065},
    {'1', 6066},
    {WXK_NUMPAD1, 6066},
    {'2', 6067},
    {WXK_NUMPAD2, 6067},
    {'3', 6068},
    {WXK_NUMPAD3, 6068},
    {'4', 6069},
    {WXK_NUMPAD4, 6069},
    {'5', 6070},
    {WXK_NUMPAD5, 6070},
    {'6', 6071},
    {WXK_NUMPAD6, 6071},
    {'7', 6072},
    {WXK_NUMPAD7, 6072},
    {'8', 6073},
    {WXK_NUMPAD8, 6073},
    {'9', 6074},
    {WXK_NUMPAD9, 6074},
    {WXK_ADD, 6075},
    {WXK_NUMPAD_ADD, 6075},
    {WXK_SUBTRACT, 6076},
    {WXK_NUMPAD_SUBTRACT, 6076},
    {'t', 6077},
    {WXK_DIVIDE, 6077},
    {WXK_NUMPAD_DIVIDE, 6077},
    {'\'', 6078},
    {'@', 6078},
    {WXK_NUMPAD_MULTIPLY, 6078},
    {'f', 6079},
    {WXK_NUMPAD_DECIMAL, 6079},
    {WXK_RETURN, 6081},
    {WXK_NUMPAD_ENTER, 6081},
    {WXK_BACK, 6080},
    {'r', 6010},
    {'a', 6011},
    {'d', 6012},
    {'c', 6014},
    {'m', 6005},
    {'v', 6003},
    {'g', 6004},
    {'e', 6008},
    {'i', 6007},
    {'s', 6006},
    {WXK_SPACE, 6180},
    {WXK_ESCAPE, 6181},
};

// The key press that an entry of the table stands for; a key press reports a
// letter by its upper-case code.
wxKeyEvent KeyPress(int flags, int keyCode) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    // For 't' this is 116 + 65 - 97 = 84, the code of 'T'. Digits and the WXK_ codes lie outside a
    // to z and pass unchanged.
    key.m_keyCode = keyCode >= 'a' && keyCode <= 'z' ? keyCode + 'A' - 'a' : keyCode;
    // The flags are bits that may be combined; wxACCEL_NORMAL is zero and leaves all three
    // modifiers up.
    key.m_controlDown = (flags & wxACCEL_CTRL) != 0;
    key.m_altDown = (flags & wxACCEL_ALT) != 0;
    key.m_shiftDown = (flags & wxACCEL_SHIFT) != 0;
    return key;
}

// The letter a label underlines (after its "&"), or 0.
wxChar UnderlinedLetter(const wxString& label) {
    wxString text = label.BeforeFirst('\t');
    // Comparing i + 1 keeps text[i + 1] in range and does not wrap round for an empty label, as
    // length() - 1 would. An "&" at the very end underlines nothing.
    for (size_t i = 0; i + 1 < text.length(); ++i) {
        if (text[i] != '&')
            continue;
        // A doubled "&&" is how a label writes a plain ampersand. Lower-casing makes "&S" and "&s"
        // count as the same letter.
        if (text[i + 1] != '&')
            return wxTolower(text[i + 1]);
        // Steps over the second "&" of the pair, which would otherwise be read as a new mark:
        // "A&&B &C" gives 'c', not 'b'.
        ++i;
    }
    return 0;
}

void ExpectLettersOfTheirOwn(const std::vector<wxString>& labels, const wxString& where) {
    std::map<wxChar, wxString> taken;
    for (const wxString& label : labels) {
        wxChar letter = UnderlinedLetter(label);
        EXPECT_NE(letter, 0) << where << ": " << label << " underlines no letter";
        if (!letter)
            continue;
        // emplace leaves an existing entry alone, so on a clash first points at the label that
        // took the letter earlier and the message can name both.
        auto [first, isNew] = taken.emplace(letter, label);
        EXPECT_TRUE(isNew) << where << ": " << label << " and " << first->second << " share "
                           << wxString(letter);
    }
}

// Checks one menu level and calls itself for each submenu, which gets a map of its own. The
// "&Edit" under Preheat therefore does not clash with the one under Mask, while the label that
// opens a submenu still competes with its siblings.
void ExpectLettersOfTheirOwn(const wxMenu* menu, const wxString& where) {
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // A separator has no letter and would fail the check for one.
        if (item->IsSeparator())
            continue;
        labels.push_back(item->GetItemLabel());
        if (item->IsSubMenu())
            ExpectLettersOfTheirOwn(item->GetSubMenu(), where + " > " + item->GetItemLabelText());
    }
    ExpectLettersOfTheirOwn(labels, where);
}

bool MergeTicked(wxFrame* frame) {
    // Runs the update-UI handlers first, so that a tick they keep is current when it is read.
    frame->UpdateWindowUI();
    return frame->GetMenuBar()->IsChecked(6005);
}

} // namespace

TEST_F(EditorFrameTest, MenuBarHoldsEveryItemInOrder) {
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), kMenuBar.size());
    for (size_t m = 0; m < kMenuBar.size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m), kMenuBar[m].title);
        ExpectItems(bar->GetMenu(m), kMenuBar[m].items, kMenuBar[m].title);
    }
    // Menu 2 is Edit. Counted from zero with the separators, Preheat is its row 10 and Mask its
    // row 11; a row added above them shifts both numbers.
    wxMenu* edit = bar->GetMenu(2);
    ExpectItems(edit->FindItemByPosition(10)->GetSubMenu(), kPreheatMenu, "Preheat");
    ExpectItems(edit->FindItemByPosition(11)->GetSubMenu(), kMaskMenu, "Mask");
}

// Alt and a letter open each menu of the bar, and in an open menu a letter
// chooses one item: each needs a letter that no neighbour uses.
TEST_F(EditorFrameTest, EveryMenuAndItemUnderlinesALetterOfItsOwn) {
    wxMenuBar* bar = m_frame->GetMenuBar();
    std::vector<wxString> titles;
    for (size_t m = 0; m < bar->GetMenuCount(); ++m) {
        titles.push_back(bar->GetMenuLabel(m));
        ExpectLettersOfTheirOwn(bar->GetMenu(m), bar->GetMenuLabelText(m));
    }
    ExpectLettersOfTheirOwn(titles, "menu bar");
}

TEST_F(EditorFrameTest, EveryCommandReachesAHandler) {
    // This presenter takes the About information and shows nothing, so wxID_ABOUT can run without
    // a user to close a box.
    m_frame->Help().SetAboutPresenter([](const wxAboutDialogInfo&) {});
    // Open, Save (no file yet), Save As and the SceneBank export ask for a name.
    for (int i = 0; i < 4; ++i)
        AnswerPath("");
    // The runs of ids added below include 6082, which has neither a menu row nor a key in the
    // tables above. The ids expected to stay unhandled lie right beside the runs, such as 6009
    // between 6008 and 6010, so a range that grows by one is noticed.
    std::vector<int> ids = {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_ABOUT};
    for (int id = 6002; id <= 6008; ++id)
        ids.push_back(id);
    for (int id = 6010; id <= 6021; ++id)
        ids.push_back(id);
    for (int id = 6024; id <= 6029; ++id)
        ids.push_back(id);
    for (int id = 6065; id <= 6082; ++id)
        ids.push_back(id);
    for (int id = 6190; id <= 6197; ++id)
        ids.push_back(id);
    for (int id = 6200; id <= 6201; ++id)
        ids.push_back(id);
    CancelEveryDialog cancel;
    for (int id : ids)
        EXPECT_TRUE(Command(id)) << "command " << id;
    // Identifiers without a row stay unhandled.
    for (int id : {6009, 6022, 6023, 6064, 6083, 6198, 6202})
        EXPECT_FALSE(Command(id)) << "command " << id;
}

TEST_F(EditorFrameTest, AcceleratorTableMapsEveryKeyToItsCommand) {
    const wxAcceleratorTable* table = m_frame->GetAcceleratorTable();
    ASSERT_TRUE(table->IsOk());
    for (const Accelerator& accelerator : kAccelerators) {
        EXPECT_EQ(table->GetCommand(KeyPress(wxACCEL_NORMAL, accelerator.keyCode)), accelerator.id)
            << "key code " << accelerator.keyCode;
    }
    // Each key the command set declares reaches its own command, none is
    // hidden behind another, and every key without a modifier is one listed
    // above.
    std::vector<wxAcceleratorEntry> declared = EditorAccelerators();
    for (const wxAcceleratorEntry& entry : declared) {
        SCOPED_TRACE(entry.ToString());
        // If two entries declared the same key and modifiers for different commands, the lookup
        // could return only one of them and the other entry would fail here.
        EXPECT_EQ(table->GetCommand(KeyPress(entry.GetFlags(), entry.GetKeyCode())),
                  entry.GetCommand());
        if (entry.GetFlags() != wxACCEL_NORMAL)
            continue;
        // The codes are compared as declared, so a letter has to be declared in lower case to
        // match the list, although its key press reports upper case.
        EXPECT_TRUE(std::any_of(kAccelerators.begin(), kAccelerators.end(), [&](const auto& a) {
            return a.keyCode == entry.GetKeyCode() && a.id == entry.GetCommand();
        }));
    }
    // A key declared twice for the same command passes the lookups above; the count catches it.
    EXPECT_EQ(std::count_if(declared.begin(), declared.end(),
                            [](const auto& entry) { return entry.GetFlags() == wxACCEL_NORMAL; }),
              static_cast<std::ptrdiff_t>(kAccelerators.size()));
    // Undo and Redo with their modifiers.
    for (auto [shift, id] : {std::pair{false, int{wxID_UNDO}}, std::pair{true, int{wxID_REDO}}}) {
        // Ctrl+Z must give Undo and Ctrl+Shift+Z Redo. The second is a key besides the Ctrl+Y that
        // the Redo label shows.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = 'Z';
        key.m_controlDown = true;
        key.m_shiftDown = shift;
        EXPECT_EQ(table->GetCommand(key), id);
    }
}

TEST_F(EditorFrameTest, RealKeyPressesReachTheirCommands) {
    std::vector<int> received;
    // A handler added with Bind runs before the frame's event table, so it sees each command
    // first. Without Skip the event would end here and no command would be carried out.
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        received.push_back(event.GetId());
        event.Skip(); // on to the frame's own handler
    });
    // Simulated keys go to the window that has the focus, so the click has to come before them.
    ClickIntoTheEditorPane();
    wxUIActionSimulator sim;
    CancelEveryDialog cancel;

    const std::vector<Accelerator> keys = {
        {'r', 6010}, {'a', 6011}, {'d', 6012},  {'c', 6014},        {'m', 6005},
        {'v', 6003}, {'g', 6004}, {'e', 6008},  {'i', 6007},        {'s', 6006},
        {'0', 6065}, {'1', 6066}, {'2', 6067},  {'3', 6068},        {'4', 6069},
        {'5', 6070}, {'6', 6071}, {'7', 6072},  {'8', 6073},        {'9', 6074},
        {'t', 6077}, {'f', 6079}, {'\'', 6078}, {WXK_RETURN, 6081}, {WXK_BACK, 6080},
    };
    std::vector<int> expected;
    for (const Accelerator& key : keys) {
        sim.Char(key.keyCode);
        expected.push_back(key.id);
    }
    // Waits for as many events as keys were sent. The comparison after it shows which ids are
    // missing, doubled or out of order, so the result of the wait is not checked.
    PumpUntil([&] { return received.size() >= expected.size(); });
    EXPECT_EQ(received, expected);
}

// The labels stay as they are; the key shows beside them, and only the
// frame's table binds it (the real key test above sees each command once).
TEST_F(EditorFrameTest, MenuItemsShowTheirOneKeyCommandsKeys) {
    const std::vector<Accelerator> shown = {
        {'r', 6010}, {'a', 6011}, {'d', 6012}, {'c', 6014}, {'m', 6005},
        {'v', 6003}, {'g', 6004}, {'e', 6008}, {'i', 6007}, {'s', 6006},
    };
    wxMenuBar* bar = m_frame->GetMenuBar();
    for (const Accelerator& key : shown) {
        wxMenuItem* item = bar->FindItem(key.id);
        ASSERT_NE(item, nullptr) << key.id;
        EXPECT_EQ(KeyShownInMenu(item), key.keyCode) << item->GetItemLabel();
        // A tab in the label would make the toolkit bind the key as well, beside the frame's
        // table.
        EXPECT_FALSE(item->GetItemLabel().Contains("\t"));
    }
    // Items without a one-key command show no key, which reads as 0. The cast gives the braced
    // list a single element type, without which the loop does not compile.
    for (int id : {int(wxID_SAVE), 6013, 6015, 6021, 6024})
        EXPECT_EQ(KeyShownInMenu(bar->FindItem(id)), 0) << id;
}

TEST_F(EditorFrameTest, MergeDmxStartsTickedAndTheKeyMToggles) {
    EXPECT_TRUE(MergeTicked(m_frame));
    // The first toggle goes through the command itself and clears the tick, so the key press below
    // has to set it again.
    ASSERT_TRUE(Command(6005));
    EXPECT_FALSE(MergeTicked(m_frame));

    ClickIntoTheEditorPane();
    wxUIActionSimulator sim;
    sim.Char('m');
    // The key press arrives through the event loop some time after Char returns, so the tick is
    // polled rather than read once.
    EXPECT_TRUE(PumpUntil([&] { return MergeTicked(m_frame); }));
}
