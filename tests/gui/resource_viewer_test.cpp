// The resource windows of the real program, in both languages: the resource viewer on one of
// Wine's own executables (an icon, a cursor, a bitmap, a string table, a menu and raw data
// selected and saved, the saved files checked with icotool, identify and wrestool, an existing
// file saved again through the file-exists dialog), the wait animation, the check window and
// the DLL information window over a folder of DLLs.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cwctype>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "base/File.h"
#include "base/Utf.h"

namespace zelt::gui {
namespace {

// Control ids and automation queries of the windows under test.
constexpr int kViewerSave = 102, kViewerTree = 103;
constexpr int kCheckType = 101, kCheckMode = 102, kCheckGlyph = 103, kCheckError = 104, kCheckSection = 10;
constexpr int kDllList = 103, kDllInfo = 104, kDllFunctions = 106;
constexpr WPARAM kQueryDisplay = 3, kQueryTree = 10;
constexpr UINT kFileExistsSaveCopy = 103, kFileExistsConfirm = 90;

// A real PE32+ library with icons, cursors, bitmaps, menus, dialogs, strings and a version
// record, as Wine ships it (the tests run the 64-bit build).
const std::wstring kUnixLibrary = L"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/user32.dll";
std::wstring WindowsPath(const std::wstring& unixPath) {
  std::wstring path = L"Z:" + unixPath;
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

std::string Read(const std::wstring& path) { return ReadFileBytes(WideToUtf8(path)).value_or(""); }
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  std::wstringstream in(text);
  for (std::wstring part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// Runs a Unix command whose output goes to `output`, and returns that output once complete.
std::string UnixOutput(const std::wstring& command, const std::wstring& output) {
  DeleteFileW(output.c_str());
  const std::wstring unix = AppDriver::UnixPath(output);
  AppDriver::RunUnixShell(command + L" > " + unix + L".part 2>&1; mv " + unix + L".part " + unix);
  AppDriver::WaitFor([&] { return Exists(output); }, 20000);
  return Read(output);
}

HTREEITEM NextNode(HWND tree, HTREEITEM node, UINT how) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(node), SMTO_NORMAL, 5000, &result);
  return reinterpret_cast<HTREEITEM>(result);
}

// The resource viewer of a running program, driven through its tree and its automation answers.
class Viewer {
 public:
  Viewer(AppDriver& app, HWND window) : app_(app), window_(window), tree_(GetDlgItem(window, kViewerTree)) {}

  // Every node's label path ("Icon\32512\32 X 32 0 Colors") and handle, in display order.
  std::vector<std::pair<std::wstring, HTREEITEM>> Nodes() const {
    std::vector<HTREEITEM> handles;
    std::function<void(HTREEITEM)> walk = [&](HTREEITEM node) {
      for (; node; node = NextNode(tree_, node, TVGN_NEXT)) {
        handles.push_back(node);
        walk(NextNode(tree_, node, TVGN_CHILD));
      }
    };
    walk(NextNode(tree_, nullptr, TVGN_ROOT));
    std::vector<std::pair<std::wstring, HTREEITEM>> nodes;
    std::vector<std::wstring> stack;
    for (const std::wstring& line : Split(app_.Query(window_, kQueryTree), L'\n')) {
      const auto fields = Split(line, L'\t');
      if (fields.size() < 2 || nodes.size() >= handles.size()) continue;
      stack.resize(std::stoul(fields[0]));
      stack.push_back(fields[1]);
      std::wstring path;
      for (const auto& part : stack) path += (path.empty() ? L"" : L"\\") + part;
      nodes.emplace_back(path, handles[nodes.size()]);
    }
    return nodes;
  }
  // The first node at `depth` levels below the top whose path starts with `prefix`.
  std::wstring FirstPath(const std::wstring& prefix, size_t depth) const {
    for (const auto& node : Nodes())
      if (node.first.rfind(prefix, 0) == 0 && Split(node.first, L'\\').size() == depth + 1) return node.first;
    return L"";
  }

  struct Shown {
    int page = -1;
    std::wstring info, text;
  };
  // Selects a node as a click would and returns what the viewer shows then.
  Shown Select(const std::wstring& path) const {
    for (const auto& node : Nodes()) {
      if (node.first != path) continue;
      SendMessageTimeoutW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node.second), SMTO_NORMAL,
                          10000, nullptr);
      const std::wstring answer = app_.Query(window_, kQueryDisplay);
      const size_t first = answer.find(L'\n'), second = answer.find(L'\n', first + 1);
      if (first == std::wstring::npos || second == std::wstring::npos) return {};
      return {std::stoi(answer.substr(0, first)), answer.substr(first + 1, second - first - 1),
              answer.substr(second + 1)};
    }
    return {};
  }

  // Runs Save; returns the name the save dialog proposed, answers it with `file` and, when the
  // file-exists dialog comes up, chooses a numbered copy.
  std::wstring Save(const std::wstring& file, bool expectExists = false) const {
    const auto before = app_.WindowSet();
    PostMessageW(window_, WM_COMMAND, kViewerSave, 0);
    HWND dialog = app_.WaitNewWindow(before);
    if (!dialog) return L"<no save dialog>";
    const std::wstring proposed = AppDriver::TextOf(AppDriver::FileNameField(dialog));
    AppDriver::AnswerOpenDialog(dialog, file);
    AppDriver::WaitFor([&] { return !IsWindow(dialog); });
    if (expectExists) {
      HWND exists = app_.WaitNewWindow(before);
      if (!exists) return L"<no file-exists dialog>";
      AppDriver::SaveScreenIfAsked(existsShot_);
      PostMessageW(GetDlgItem(exists, kFileExistsSaveCopy), BM_CLICK, 0, 0);
      AppDriver::WaitFor([&] { return SendMessageW(GetDlgItem(exists, kFileExistsSaveCopy), BM_GETCHECK, 0, 0) == BST_CHECKED; });
      PostMessageW(exists, WM_COMMAND, kFileExistsConfirm, 0);
      AppDriver::WaitFor([&] { return !IsWindow(exists); });
    }
    app_.Query(window_, kQueryDisplay);  // answered once the file is written
    return proposed;
  }
  void SetFileExistsShot(const std::string& name) { existsShot_ = name; }

 private:
  AppDriver& app_;
  HWND window_;
  HWND tree_;
  std::string existsShot_;
};

class ResourceWindows : public ::testing::TestWithParam<bool> {
 protected:
  // One program per language for the whole suite: each test opens and closes its own windows.
  ResourceWindows()
      : russian_(GetParam()),
        app_(SharedApp::Get(russian_ ? "resource_windows_ru" : "resource_windows_en",
                            {russian_, russian_ ? "[Parameters]\r\nLanguage=1\r\n" : ""})) {}
  static void TearDownTestSuite() { EXPECT_TRUE(SharedApp::EndAll()); }
  void SetUp() override { ASSERT_TRUE(app_.Running()); }
  void TearDown() override { EXPECT_TRUE(SharedApp::Release(app_)); }
  std::string Shot(const std::string& name) const { return name + (russian_ ? "_ru" : "_en"); }
  bool russian_;
  AppDriver& app_;
};

TEST_P(ResourceWindows, ViewerShowsAndSavesTheResourcesOfARealLibrary) {
  const std::wstring caption = russian_ ? L"Содержимое файла ресурсов для предопределенных типов"
                                        : L"The contents of the resource file for predefined types";
  const auto before = app_.WindowSet();
  app_.PostCommand(AppDriver::CommandOf("mnZelt_Resource"));
  // The first activation asks for the file at once.
  HWND open = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (open = app_.FindTopWindow(caption, L"#32770")) != nullptr; }));
  HWND window = app_.FindTopWindow(caption, L"TfrmResource");
  ASSERT_NE(window, nullptr);
  AppDriver::AnswerOpenDialog(open, WindowsPath(kUnixLibrary));
  Viewer viewer(app_, window);
  viewer.SetFileExistsShot(Shot("resource_file_exists"));
  ASSERT_TRUE(AppDriver::WaitFor([&] { return viewer.Nodes().size() > 100; }));

  // Types 1 and 3 stand under their groups only.
  std::vector<std::wstring> top;
  for (const auto& node : viewer.Nodes())
    if (node.first.find(L'\\') == std::wstring::npos) top.push_back(node.first);
  EXPECT_EQ(top, (std::vector<std::wstring>{L"Bitmap", L"Menu", L"Dialog", L"String", L"Cursor", L"Icon", L"Version"}));

  const std::wstring folder = app_.Folder() + L"\\";
  const std::wstring library = kUnixLibrary;

  // An icon entry: a picture; saved under its group's name as a one-image .ico of its size.
  const std::wstring icon = viewer.FirstPath(L"Icon\\", 2);
  ASSERT_FALSE(icon.empty());
  const std::wstring iconGroup = Split(icon, L'\\')[1];
  auto shown = viewer.Select(icon);
  EXPECT_EQ(shown.page, 1);
  EXPECT_NE(shown.info.find(russian_ ? L"Смещение: 0x" : L"Offset: 0x"), std::wstring::npos);
  AppDriver::SaveScreenIfAsked(Shot("resource_icon"));
  EXPECT_EQ(viewer.Save(folder + L"icon.ico"), iconGroup);
  const std::wstring label = Split(icon, L'\\')[2];  // "W X H N Colors"
  std::wstring width = label.substr(0, label.find(L' '));
  if (width == L"0") width = L"256";  // a group entry's 0 stands for 256
  const std::string icons = UnixOutput(L"icotool -l " + AppDriver::UnixPath(folder + L"icon.ico"), folder + L"icon.txt");
  EXPECT_NE(icons.find("--icon --index=1 --width=" + WideToUtf8(width) + " "), std::string::npos) << icons;
  EXPECT_EQ(icons.find("--index=2"), std::string::npos) << icons;

  // Saved again onto the same name: the file-exists dialog offers a numbered copy.
  viewer.Save(folder + L"icon.ico", true);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return Exists(folder + L"icon (Copy 1).ico"); }));
  EXPECT_EQ(Read(folder + L"icon (Copy 1).ico"), Read(folder + L"icon.ico"));

  // A cursor entry keeps its hot spot: the first entry of the I-beam group against the group
  // and cursor data that wrestool extracts.
  const std::wstring cursor = viewer.FirstPath(L"Cursor\\32513\\", 2);
  ASSERT_FALSE(cursor.empty());
  EXPECT_EQ(viewer.Select(cursor).page, 1);
  viewer.Save(folder + L"cursor.cur");
  const std::string saved = UnixOutput(L"icotool -l " + AppDriver::UnixPath(folder + L"cursor.cur"), folder + L"cursor.txt");
  UnixOutput(L"wrestool -x --raw --type=12 --name=32513 " + library + L" > " + AppDriver::UnixPath(folder + L"group.bin") +
                 L"; echo",
             folder + L"group.txt");
  const std::string groupData = Read(folder + L"group.bin");
  ASSERT_GE(groupData.size(), 20u);
  const auto word = [](const std::string& bytes, size_t at) {
    return static_cast<unsigned>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  UnixOutput(L"wrestool -x --raw --type=1 --name=" + std::to_wstring(word(groupData, 6 + 12)) + L" " + library + L" > " +
                 AppDriver::UnixPath(folder + L"entry.bin") + L"; echo",
             folder + L"entry.txt");
  const std::string entry = Read(folder + L"entry.bin");
  ASSERT_GE(entry.size(), 4u);
  EXPECT_NE(saved.find("--cursor --index=1 --width=" + std::to_string(word(groupData, 6)) + " "), std::string::npos) << saved;
  EXPECT_NE(saved.find("--hotspot-x=" + std::to_string(word(entry, 0)) + " --hotspot-y=" + std::to_string(word(entry, 2))),
            std::string::npos)
      << saved;

  // A bitmap: shown with its size, saved as a .bmp that ImageMagick reads at that size.
  const std::wstring bitmap = viewer.FirstPath(L"Bitmap\\", 1);
  shown = viewer.Select(bitmap);
  EXPECT_EQ(shown.page, 1);
  const size_t at = shown.info.find(L"Image: ");
  ASSERT_NE(at, std::wstring::npos) << WideToUtf8(shown.info);
  viewer.Save(folder + L"bitmap.bmp");
  std::wstring size = shown.info.substr(at + 7);
  size[size.find(L'x')] = L' ';
  EXPECT_EQ(UnixOutput(L"identify -format '%w %h' " + AppDriver::UnixPath(folder + L"bitmap.bmp"), folder + L"bitmap.txt"),
            WideToUtf8(size));

  // A string table and a menu: lines of text, saved as shown.
  shown = viewer.Select(L"String\\1");
  EXPECT_EQ(shown.page, 2);
  // Lines "id,  \"text\"" for the strings 0 to 15 that are not empty.
  ASSERT_FALSE(shown.text.empty());
  EXPECT_TRUE(iswdigit(shown.text[0])) << WideToUtf8(shown.text);
  EXPECT_NE(shown.text.find(L",  \""), std::wstring::npos) << WideToUtf8(shown.text);
  AppDriver::SaveScreenIfAsked(Shot("resource_strings"));
  viewer.Save(folder + L"strings.txt");
  EXPECT_EQ(Utf8ToWide(Read(folder + L"strings.txt")), shown.text);
  shown = viewer.Select(L"Menu\\SYSMENU");
  EXPECT_EQ(shown.page, 2);
  EXPECT_NE(shown.text.find(L"MENUITEM SEPARATOR"), std::wstring::npos) << WideToUtf8(shown.text);
  AppDriver::SaveScreenIfAsked(Shot("resource_menu"));
  viewer.Save(folder + L"menu.txt");
  EXPECT_EQ(Utf8ToWide(Read(folder + L"menu.txt")), shown.text);

  // Raw data (the version record): the hex page, saved byte for byte as wrestool extracts it.
  shown = viewer.Select(L"Version\\1");
  EXPECT_EQ(shown.page, 3);
  EXPECT_EQ(shown.text.rfind(L"00000000", 0), 0u) << WideToUtf8(shown.text);
  AppDriver::SaveScreenIfAsked(Shot("resource_hex"));
  viewer.Save(folder + L"version.bin");
  UnixOutput(L"wrestool -x --raw --type=16 " + library + L" > " + AppDriver::UnixPath(folder + L"wrestool.bin") +
                 L"; echo done",
             folder + L"wrestool.txt");
  const std::string raw = Read(folder + L"version.bin");
  EXPECT_GT(raw.size(), 100u);
  EXPECT_EQ(raw, Read(folder + L"wrestool.bin"));

  // A directory shows its items in the list.
  shown = viewer.Select(L"Icon");
  EXPECT_EQ(shown.page, 0);
  AppDriver::SaveScreenIfAsked(Shot("resource_list"));
  EXPECT_TRUE(app_.CloseNewWindows(before));
}

TEST_P(ResourceWindows, WaitAnimationTurnsTheMincersBothWays) {
  const auto before = app_.WindowSet();
  HWND window = app_.OpenFromMenu("mnZelt_ResProgram");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WideToUtf8(AppDriver::TextOf(window)), russian_ ? "Процесс ожидания" : "Wait process");
  // "clock left right clocks mincers": the left mincer goes forwards, the right one backwards.
  std::vector<int> state;
  auto read = [&] {
    state.clear();
    for (const auto& part : Split(app_.Query(window, kQueryDisplay), L' ')) state.push_back(std::stoi(part));
    return state.size() == 5;
  };
  ASSERT_TRUE(read());
  EXPECT_EQ(state[3], 8);
  EXPECT_EQ(state[4], 8);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return read() && state[0] >= 3; }));
  EXPECT_EQ(state[1], state[0]);
  EXPECT_EQ((state[1] + state[2]) % state[4], 0);
  AppDriver::SaveScreenIfAsked(Shot("resource_wait"));
  EXPECT_TRUE(app_.CloseNewWindows(before));
}

TEST_P(ResourceWindows, CheckWindowCutsGlyphsOrShowsTheErrorPicture) {
  const auto before = app_.WindowSet();
  HWND window = app_.OpenFromMenu("mnZelt_FromCheck");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WideToUtf8(AppDriver::TextOf(window)), russian_ ? "Извлечь из CheckXXX" : "Extract from CheckXXX");
  auto visible = [&](int id) { return IsWindowVisible(GetDlgItem(window, id)) != FALSE; };
  auto choose = [&](int id, int index) {
    SendMessageW(GetDlgItem(window, id), CB_SETCURSEL, index, 0);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
  };
  // Both sections extract on the first activation.
  ASSERT_TRUE(AppDriver::WaitFor([&] { return visible(kCheckGlyph) && visible(kCheckGlyph + kCheckSection); }));
  EXPECT_FALSE(visible(kCheckError));
  choose(kCheckType, 2);  // _citYes
  choose(kCheckMode, 4);  // _cimNegEnabled
  EXPECT_TRUE(AppDriver::WaitFor([&] { return visible(kCheckGlyph) && !visible(kCheckError); }));
  struct Case {
    int type, mode;
    bool glyph;
  };
  const Case cases[] = {{0, 4, false}, {2, 4, true}, {2, 0, false}, {1, 3, true}};  // _cbmNone with _cbtCheck fails
  for (const Case& c : cases) {
    choose(kCheckType + kCheckSection, c.type);
    choose(kCheckMode + kCheckSection, c.mode);
    EXPECT_TRUE(AppDriver::WaitFor([&] {
      return visible(kCheckGlyph + kCheckSection) == c.glyph && visible(kCheckError + kCheckSection) == !c.glyph;
    })) << c.type << "/" << c.mode;
    if (!c.glyph) AppDriver::SaveScreenIfAsked(Shot("resource_check_error"));
  }
  choose(kCheckType + kCheckSection, 1);
  choose(kCheckMode + kCheckSection, 1);
  AppDriver::WaitFor([&] { return visible(kCheckGlyph + kCheckSection); });
  AppDriver::SaveScreenIfAsked(Shot("resource_check"));
  EXPECT_TRUE(app_.CloseNewWindows(before));
}

TEST_P(ResourceWindows, DllInformationListsAFolderOfDlls) {
  const std::wstring folder = app_.Folder() + L"\\dlls";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring wine = WindowsPath(L"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/");
  for (const wchar_t* name : {L"version.dll", L"shlwapi.dll", L"comdlg32.dll"})
    ASSERT_TRUE(CopyFileW((wine + name).c_str(), (folder + L"\\" + name).c_str(), FALSE));
  const auto before = app_.WindowSet();
  app_.PostCommand(AppDriver::CommandOf("mnZelt_DllInfo"));
  // The first activation asks for the folder through the program's folder choice.
  HWND browse = nullptr;
  ASSERT_TRUE(AppDriver::WaitFor([&] { return (browse = app_.FindTopWindow(L"", L"TfrmSelectFldrEx")) != nullptr; }));
  AppDriver::SaveScreenIfAsked(Shot("dll_browse"));
  HWND window = app_.FindTopWindow(L"", L"TfrmDllInfo");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(AppDriver::ChooseFolder(browse, folder));
  HWND dlls = GetDlgItem(window, kDllList);
  ASSERT_TRUE(AppDriver::WaitFor([&] { return SendMessageW(dlls, LB_GETCOUNT, 0, 0) == 3; }));
  // The first DLL is shown: its file and version rows, and its exports read from the file.
  EXPECT_TRUE(AppDriver::WaitFor([&] {
    return ListView_GetItemCount(GetDlgItem(window, kDllInfo)) > 5 &&
           ListView_GetItemCount(GetDlgItem(window, kDllFunctions)) > 5;
  }));
  AppDriver::SaveScreenIfAsked(Shot("dll_information"));
  EXPECT_TRUE(app_.CloseNewWindows(before));
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceWindows, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
