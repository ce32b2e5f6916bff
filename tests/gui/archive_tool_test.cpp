// The archive tool windows (Programs > Archve) driven in the real program, in both languages:
// packing and unpacking through both ZIP kinds, ARJ and RAR through the recording stand-in
// archiver put beside the program, the missing-archiver message and an archive of another kind.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "AppDriver.h"
#include "base/Utf.h"
#include "formats/Archive.h"
#include "formats/ZipEngine.h"
#include "winui/Automation.h"

namespace zelt::gui {
namespace {

// The window's controls (TfrmArcXXX), the comment-and-password box and the folder browser.
enum {
  // GetDlgItem looks identifiers up in one window at a time, and WM_COMMAND goes to one window, so
  // equal values in different windows (103 for the pack folder and the browser's path, 101 for the
  // comment and the message title) do not clash.
  idTabs = 100, idPackFiles = 102, idPackFolder = 103, idPackTargetButton = 110, idUnpackOpen = 112,
  idAnswer = 116, idUnpackTargetButton = 120, idGo = 121,
  idComment = 101, idPassword1 = 200, idPassword2 = 201, idConfirm = 90,
  idBrowsePath = 103, idBrowseSubfolders = 105, idBrowseOk = 106,
  idMsgTitle = 101,
};

// A file that cannot be opened gives an empty string, because nothing is copied out of the
// unopened buffer; StandinLog relies on this and waits until the text is no longer empty. Unlike
// ReadBytes, the whole file is read, with no size limit.
std::string ReadAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
  std::ofstream(path.c_str(), std::ios::binary) << bytes;
}

// Turns the Unix build folder into the program's Z: form by swapping every slash. For example, a
// build folder "/b" and the name "x.exe" give "Z:\b\x.exe".
std::wstring BinaryFile(const char* name) {
  std::wstring path = L"Z:" + Widen(std::string(ZELT_BINARY_DIR) + "/" + name);
  for (auto& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

// The parameter picks the language: false runs the English program, true the Russian one with
// Language=1 in its settings. Every test starts and ends its own program.
class ArchiveToolGui : public ::testing::TestWithParam<bool> {
 protected:
  // The two environment variables are set in this process before Start, so they are already in
  // place when the program starts.
  void SetUp() override {
    ru_ = GetParam();
    app_ = std::make_unique<AppDriver>(ru_ ? "archive_tool_ru" : "archive_tool_en",
                                       AppOptions{ru_, ru_ ? "[Parameters]\r\nLanguage=1\r\n" : ""});
    log_ = app_->PathInFolder(L"standin.log");
    SetEnvironmentVariableW(L"ZELT_STANDIN_LOG", log_.c_str());
    // The stand-in leaves these bytes as the archive it was asked to make.
    const std::wstring made = app_->PathInFolder(L"made.bin");
    WriteAll(made, "archive bytes");
    SetEnvironmentVariableW(L"ZELT_STANDIN_ARCHIVE", made.c_str());
    for (const wchar_t* name : {L"arj.exe", L"rar.exe"})
      ASSERT_TRUE(CopyFileW(BinaryFile("archiver_standin.exe").c_str(), app_->PathInFolder(name).c_str(), FALSE));
    // The source tree has two top-level files (one with a Cyrillic name and a blank), a file in
    // "sub" and an empty folder "пусто". The ZIP test expects that empty folder to come back as
    // its own "пусто/" entry.
    source_ = app_->PathInFolder(L"src");
    CreateDirectoryW(source_.c_str(), nullptr);
    CreateDirectoryW((source_ + L"\\sub").c_str(), nullptr);
    CreateDirectoryW((source_ + L"\\пусто").c_str(), nullptr);
    WriteAll(source_ + L"\\a.txt", "alpha\r\n");
    WriteAll(source_ + L"\\Файл б.txt", "beta beta beta\r\n");
    WriteAll(source_ + L"\\sub\\c.txt", std::string(5000, 'c'));
    ASSERT_TRUE(app_->Start());
    // Taken after the start, so the main window is part of the base and TearDown closes only the
    // windows the test opened.
    base_ = app_->WindowSet();
  }
  void TearDown() override {
    // The windows the test left open are closed first, because a modal tool window could otherwise
    // stand in the way of WM_CLOSE. After that the program must end by itself with exit code 0.
    app_->CloseNewWindows(base_);
    PostMessageW(app_->MainWindow(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(app_->WaitForExit());
  }

  // Returns the first visible top-level window of the class with any caption, or null on time-out.
  // If two windows of the class are open, either may come back, so tests close each tool before
  // opening the next.
  HWND WaitClass(const wchar_t* cls, DWORD timeoutMs = 15000) const {
    HWND found = nullptr;
    AppDriver::WaitFor([&] { return (found = app_->FindTopWindow(L"", cls)) != nullptr; }, timeoutMs);
    return found;
  }
  // Posted, so this returns before the handler runs; every caller then waits on a condition it can
  // observe.
  static void Click(HWND w, int id) { PostMessageW(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Sent rather than posted, so the text is in the control before a Click posted afterwards is
  // handled.
  static void SetText(HWND w, int id, const std::wstring& text) {
    SendMessageW(GetDlgItem(w, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  std::string Shot(const std::string& name) const { return name + (ru_ ? "_ru" : "_en"); }
  std::wstring Pick(const wchar_t* en, const wchar_t* ru) const { return ru_ ? ru : en; }

  // The menu command is posted, and the tool counts as open once any TfrmArcXXX window appears.
  HWND Open(const char* item) {
    app_->PostCommand(AppDriver::CommandOf(item));
    return WaitClass(L"TfrmArcXXX");
  }
  // The answer begins with the page letter ("P\n" or "U\n") followed by the list lines, so a bare
  // "P\n" or "U\n" means the list is empty.
  std::wstring Lines(HWND tool) const { return app_->Query(tool, winui::kQueryLines); }
  // The unpacking page, as the arrow key on the page tabs chooses it.
  void UnpackingPage(HWND tool) {
    SetFocus(nullptr);
    AppDriver::PressKey(GetDlgItem(tool, idTabs), VK_RIGHT);
    // Waits until the answer starts with "U\n", which shows the page really changed before the
    // unpack buttons are used.
    ASSERT_TRUE(AppDriver::WaitFor([&] { return Lines(tool).rfind(L"U\n", 0) == 0; }));
  }
  // Answers the system dialog that `button` opens with `path`.
  void AnswerFileDialog(HWND tool, int button, const std::wstring& path) {
    Click(tool, button);
    // "#32770" is the system dialog class, so this is found only while the file dialog is the sole
    // dialog of the program.
    HWND dialog = WaitClass(L"#32770");
    ASSERT_NE(dialog, nullptr);
    AppDriver::AnswerOpenDialog(dialog, path);
    // Waits until the dialog is gone, because the tool only acts on the chosen path after its
    // dialog has closed.
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(dialog); }));
  }
  // Answers the folder browser that `button` opens (with or without subfolders).
  void AnswerFolder(HWND tool, int button, const std::wstring& folder, bool subfolders) {
    Click(tool, button);
    HWND browse = WaitClass(L"TfrmBrowseDir");
    ASSERT_NE(browse, nullptr);
    HWND box = GetDlgItem(browse, idBrowseSubfolders);
    // BM_SETCHECK alone does not notify the parent, so the box is changed only when its state is
    // wrong. A click is then posted so the browser's own handler also sees the change.
    if ((SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != subfolders) {
      SendMessageW(box, BM_SETCHECK, subfolders ? BST_CHECKED : BST_UNCHECKED, 0);
      Click(browse, idBrowseSubfolders);
    }
    SetText(browse, idBrowsePath, folder);
    Click(browse, idBrowseOk);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(browse); }));
  }
  // Go; the comment-and-password box (when the kind asks) gets `comment` and `password`.
  void Go(HWND tool, bool asksComment, const std::wstring& comment = L"", const std::wstring& password = L"") {
    // The tool takes the last dialog's answer after the dialog is gone: Go follows shortly.
    ASSERT_TRUE(AppDriver::WaitFor([&] { return IsWindowEnabled(GetDlgItem(tool, idGo)) != FALSE; }));
    Click(tool, idGo);
    // Without the comment box, this returns right after Go is posted, and the caller waits for the
    // run to end.
    if (!asksComment) return;
    HWND box = WaitClass(L"TfrmCmntPswrd");
    ASSERT_NE(box, nullptr);
    SetText(box, idComment, comment);
    // The password goes into both fields, since the box takes it together with its repetition.
    SetText(box, idPassword1, password);
    SetText(box, idPassword2, password);
    Click(box, idConfirm);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(box); }));
  }
  // Waits until the page's list was cleared after Go (the run ended); a message instead fails.
  bool RunEnded(HWND tool) const {
    // Each round also looks for a TfrmZeltMsg window. Finding one ends the wait at once, and the
    // result is false even though the wait itself succeeded.
    bool message = false;
    const bool ended = AppDriver::WaitFor([&] {
      const std::wstring lines = Lines(tool);
      message = app_->FindTopWindow(L"", L"TfrmZeltMsg") != nullptr;
      return message || lines == L"P\n" || lines == L"U\n";
    });
    // TakeMessage waits for the same message, reports its title and closes it, so the next step
    // does not find it still open.
    if (message) ADD_FAILURE() << "message: " << WideToUtf8(TakeMessage());
    return ended && !message;
  }
  // Returns "<no message>" on time-out, so a comparison against the expected text fails with a
  // readable value instead of a null window.
  std::wstring TakeMessage(const std::string& shot = "archive_message") const {
    HWND message = WaitClass(L"TfrmZeltMsg");
    if (!message) return L"<no message>";
    // Only the title control is read; the message's full text is not needed by the checks.
    const std::wstring text = AppDriver::TextOf(GetDlgItem(message, idMsgTitle));
    AppDriver::SaveScreenIfAsked(Shot(shot));
    AppDriver::CloseAndWait(message);
    return text;
  }
  // `answer` is the index chosen in the existing-file box. The tests use 0 for Prompt or No, 1 for
  // Always or Yes, and 2 for Never.
  void UnpackInto(HWND tool, const std::wstring& archive, const std::wstring& target, int answer) {
    UnpackingPage(tool);
    AnswerFileDialog(tool, idUnpackOpen, archive);
    // More than two characters means that at least one line of the archive's list follows "U\n",
    // so the archive was opened.
    ASSERT_TRUE(AppDriver::WaitFor([&] { return Lines(tool).size() > 2; })) << WideToUtf8(Lines(tool));
    AnswerFolder(tool, idUnpackTargetButton, target, false);
    SendMessageW(GetDlgItem(tool, idAnswer), CB_SETCURSEL, answer, 0);
  }
  std::string StandinLog() const {
    std::string log;
    AppDriver::WaitFor([&] { return !(log = ReadAll(log_)).empty(); });
    DeleteFileW(log_.c_str());
    return log;
  }

  bool ru_ = false;
  std::unique_ptr<AppDriver> app_;
  std::set<HWND> base_;
  std::wstring log_, source_;
};

// A folder with subfolders into a ZIP (with a comment), then unpacked with Always and Never.
TEST_P(ArchiveToolGui, ZipKindsPackAFolderAndUnpackAlwaysAndNever) {
  for (const char* item : {"mnPrg_Archve_ZIP", "mnPrg_Archve_ZIPvcl"}) {
    SCOPED_TRACE(item);
    // Both ZIP items run the same steps; only the expected caption, the archive name and the shot
    // name depend on whether the item name contains "vcl".
    const bool vcl = std::string(item).find("vcl") != std::string::npos;
    HWND tool = Open(item);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(AppDriver::TextOf(tool), std::wstring(vcl ? L"ZIP (VCL)" : L"ZIP") +
                                           Pick(L":  Packing and unpacking of data", L":  Упаковка и распаковка данных"));
    AnswerFolder(tool, idPackFolder, source_, true);
    const std::wstring lines = Lines(tool);
    // Top-level files are listed indented by eight blanks, and a subfolder shows as a " ..\sub\"
    // line before its own files.
    EXPECT_NE(lines.find(L"        Файл б.txt\n"), std::wstring::npos) << WideToUtf8(lines);
    EXPECT_NE(lines.find(L" ..\\sub\\\n        c.txt\n"), std::wstring::npos) << WideToUtf8(lines);
    const std::wstring archive = app_->PathInFolder(vcl ? L"vcl.zip" : L"plain.zip");
    AnswerFileDialog(tool, idPackTargetButton, archive);
    AppDriver::SaveScreenIfAsked(Shot(vcl ? "arc_zipvcl_pack" : "arc_zip_pack"));
    Go(tool, true, L"комментарий");
    ASSERT_TRUE(RunEnded(tool));
    // The archive is checked with the library's own reader, independent of the window. Folders get
    // a trailing "/", so the empty folder can be told apart from a file.
    const formats::ZipUnpackPlan plan = formats::PlanZipUnpack(WideToUtf8(archive));
    ASSERT_TRUE(plan.ok) << plan.error;
    std::set<std::string> names;
    for (const auto& i : plan.items) names.insert(i.path + (i.folder ? "/" : ""));
    EXPECT_EQ(names, (std::set<std::string>{"a.txt", "Файл б.txt", "sub/c.txt", "пусто/"}));

    const std::wstring target = app_->PathInFolder(vcl ? L"out_vcl" : L"out_zip");
    CreateDirectoryW(target.c_str(), nullptr);
    // The stale a.txt tells the two answers apart: Never must keep "old", and Always must replace
    // it with "alpha\r\n".
    WriteAll(target + L"\\a.txt", "old");
    UnpackInto(tool, archive, target, 2);  // Never
    AppDriver::SaveScreenIfAsked(Shot(vcl ? "arc_zipvcl_unpack" : "arc_zip_unpack"));
    Go(tool, false);
    ASSERT_TRUE(RunEnded(tool));
    EXPECT_EQ(ReadAll(target + L"\\a.txt"), "old");
    EXPECT_EQ(ReadAll(target + L"\\sub\\c.txt"), std::string(5000, 'c'));
    EXPECT_EQ(ReadAll(target + L"\\Файл б.txt"), "beta beta beta\r\n");
    // The same target is used again, so with Always every file already exists and a.txt is
    // replaced.
    UnpackInto(tool, archive, target, 1);  // Always
    Go(tool, false);
    ASSERT_TRUE(RunEnded(tool));
    EXPECT_EQ(ReadAll(target + L"\\a.txt"), "alpha\r\n");
    ASSERT_TRUE(AppDriver::CloseAndWait(tool));
  }
}

// Prompt on a passworded ZIP: the password box first, then the file-exists dialog for each
// file already there: a copy name for the first, a replacement for the second.
TEST_P(ArchiveToolGui, ZipPromptAsksForThePasswordAndEachExistingFile) {
  const std::wstring archive = app_->PathInFolder(L"locked.zip");
  formats::ZipPackOptions options;
  options.password = "pass word";
  // The passworded archive is made here with the library rather than the window, and holds the two
  // top-level files in this order.
  ASSERT_TRUE(formats::ZipPack(WideToUtf8(archive),
                               formats::PlanZipFiles({WideToUtf8(source_ + L"\\a.txt"), WideToUtf8(source_ + L"\\Файл б.txt")}),
                               options)
                  .ok);
  const std::wstring target = app_->PathInFolder(L"out_prompt");
  CreateDirectoryW(target.c_str(), nullptr);
  WriteAll(target + L"\\a.txt", "old a");
  WriteAll(target + L"\\Файл б.txt", "old b");
  HWND tool = Open("mnPrg_Archve_ZIP");
  ASSERT_NE(tool, nullptr);
  UnpackInto(tool, archive, target, 0);  // Prompt
  Go(tool, false);
  HWND password = WaitClass(L"TfrmPswrdBox");
  ASSERT_NE(password, nullptr);
  SetText(password, idPassword1, L"pass word");
  AppDriver::SaveScreenIfAsked(Shot("arc_zip_password"));
  Click(password, idConfirm);
  enum { idReplace = 102, idSaveCopy = 103 };
  // The file-exists prompts are expected in the archive's order. The first, for a.txt, gets a copy
  // name; the second, for Файл б.txt, gets a replacement, and the checks after the run depend on
  // that order.
  for (int choice : {idSaveCopy, idReplace}) {
    HWND exists = WaitClass(L"TfrmFileExists");
    ASSERT_NE(exists, nullptr) << choice;
    if (choice == idSaveCopy) AppDriver::SaveScreenIfAsked(Shot("arc_zip_file_exists"));
    CheckRadioButton(exists, idReplace, idSaveCopy, choice);
    Click(exists, idConfirm);
    ASSERT_TRUE(AppDriver::WaitFor([&] { return !IsWindow(exists); }));
  }
  ASSERT_TRUE(RunEnded(tool));
  EXPECT_EQ(ReadAll(target + L"\\a.txt"), "old a");
  // The copy name follows the program's language.
  EXPECT_EQ(ReadAll(target + Pick(L"\\a (Copy 1).txt", L"\\a (Копия 1).txt")), "alpha\r\n");
  EXPECT_EQ(ReadAll(target + L"\\Файл б.txt"), "beta beta beta\r\n");
  ASSERT_TRUE(AppDriver::CloseAndWait(tool));
}

// ARJ and RAR run the archiver beside the program: the lines it got, the archive it left.
TEST_P(ArchiveToolGui, ArjAndRarRunTheArchiverBesideTheProgram) {
  struct Case {
    const char* item;
    const wchar_t* exe;
    const wchar_t* fixture;
    std::string packPart, unpackYes;
  } cases[] = {
      {"mnPrg_Archve_ARJ", L"arj.exe", L"basic.arj", " a -m1 -g\"pass word\" ", " x -y \""},
      {"mnPrg_Archve_RAR", L"rar.exe", L"basic.rar", " a -ep1 -m3 -p\"pass word\" ", " x -y \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    HWND tool = Open(c.item);
    ASSERT_NE(tool, nullptr);
    AnswerFileDialog(tool, idPackFiles, source_ + L"\\a.txt");
    // Built from the first three letters of the archiver name; for example "arj.exe" gives
    // "arj_out.arj".
    const std::wstring archive = app_->PathInFolder(std::wstring(c.exe).substr(0, 3) + L"_out." +
                                                    std::wstring(c.exe).substr(0, 3));
    AnswerFileDialog(tool, idPackTargetButton, archive);
    AppDriver::SaveScreenIfAsked(Shot(std::string("arc_") + WideToUtf8(c.exe).substr(0, 3) + "_pack"));
    Go(tool, true, L"", L"pass word");
    ASSERT_TRUE(RunEnded(tool));
    const std::string log = StandinLog();
    EXPECT_NE(log.find("line=\"" + WideToUtf8(app_->PathInFolder(c.exe)) + "\"" + c.packPart), std::string::npos) << log;
    // ARJ must receive the bare file name, while RAR receives a path that ends in \src\a.txt.
    EXPECT_NE(log.find(c.exe == std::wstring(L"arj.exe") ? "\"a.txt\"\n" : "\\src\\a.txt\"\n"), std::string::npos)
        << log;
    EXPECT_EQ(ReadAll(archive), "archive bytes");

    // A real archive of the kind (the stand-in leaves its own bytes in its place, so copied anew).
    const std::wstring fixture = app_->PathInFolder(c.fixture);
    const std::wstring original = L"Z:" + Widen(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures/archive/") + c.fixture;
    ASSERT_TRUE(CopyFileW(original.c_str(), fixture.c_str(), FALSE));
    const std::wstring target = app_->PathInFolder(L"out " + std::wstring(c.exe).substr(0, 3));
    CreateDirectoryW(target.c_str(), nullptr);
    UnpackInto(tool, fixture, target, 1);  // Yes: overwrite
    AppDriver::SaveScreenIfAsked(Shot(std::string("arc_") + WideToUtf8(c.exe).substr(0, 3) + "_unpack"));
    Go(tool, false);
    ASSERT_TRUE(RunEnded(tool));
    const std::string unpackLog = StandinLog();
    EXPECT_NE(unpackLog.find(c.unpackYes), std::string::npos) << unpackLog;
    ASSERT_TRUE(CopyFileW(original.c_str(), fixture.c_str(), FALSE));
    UnpackInto(tool, fixture, target, 0);  // No
    Go(tool, false);
    ASSERT_TRUE(RunEnded(tool));
    const std::string noLog = StandinLog();
    // With the No answer, the command line must not contain the overwrite switch.
    EXPECT_EQ(noLog.find(" -y "), std::string::npos) << noLog;
    ASSERT_TRUE(AppDriver::CloseAndWait(tool));
  }
}

// CAB without the user's cabarc.exe: the cabinet tool the program wrote to its temporary folder
// at start makes a real cabinet.
TEST_P(ArchiveToolGui, CabUsesTheCarriedCabinetToolFromTheTemporaryFolder) {
  // The program reports its temporary folder through automation, and the carried tool must already
  // be there before the CAB tool is used.
  const std::wstring temp = app_->Query(app_->MainWindow(), winui::kQueryTempFolder);
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((temp + L"Zelt1*.exe").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE) << WideToUtf8(temp);
  FindClose(find);
  HWND tool = Open("mnPrg_Archve_CAB");
  ASSERT_NE(tool, nullptr);
  AnswerFileDialog(tool, idPackFiles, source_ + L"\\a.txt");
  const std::wstring archive = app_->PathInFolder(L"made.cab");
  AnswerFileDialog(tool, idPackTargetButton, archive);
  Go(tool, false);
  ASSERT_TRUE(RunEnded(tool));
  bool signature = false;
  const formats::ArchiveListing listing =
      formats::ReadArchiveFile(WideToUtf8(archive), formats::ArchiveKind::Cab, &signature);
  ASSERT_TRUE(signature && listing.ok()) << listing.problem;
  ASSERT_EQ(listing.entries.size(), 1u);
  EXPECT_EQ(listing.entries[0].name, "a.txt");
  ASSERT_TRUE(AppDriver::CloseAndWait(tool));
}

// ARJ without the user's arj.exe: the ARJ archiver the program carries packs a folder with its
// subfolders and a comment, and unpacks that archive again, contents intact.
TEST_P(ArchiveToolGui, ArjUsesTheCarriedArchiverFromTheTemporaryFolder) {
  ASSERT_TRUE(DeleteFileW(app_->PathInFolder(L"arj.exe").c_str()));
  const std::wstring temp = app_->Query(app_->MainWindow(), winui::kQueryTempFolder);
  WIN32_FIND_DATAW found{};
  HANDLE find = FindFirstFileW((temp + L"Zelt0*.exe").c_str(), &found);
  ASSERT_NE(find, INVALID_HANDLE_VALUE) << WideToUtf8(temp);
  FindClose(find);
  // ARJ reads its command line in the ANSI code page: names stay within it.
  const std::wstring source = app_->PathInFolder(L"arj src");
  CreateDirectoryW(source.c_str(), nullptr);
  CreateDirectoryW((source + L"\\sub").c_str(), nullptr);
  const std::pair<const wchar_t*, std::string> files[] = {
      {L"a.txt", "alpha\r\n"}, {L"with blank.txt", "beta beta beta\r\n"}, {L"sub\\c.txt", std::string(5000, 'c')}};
  for (const auto& [name, bytes] : files) WriteAll(source + L"\\" + name, bytes);

  HWND tool = Open("mnPrg_Archve_ARJ");
  ASSERT_NE(tool, nullptr);
  AnswerFolder(tool, idPackFolder, source, true);
  const std::wstring archive = app_->PathInFolder(L"carried.arj");
  AnswerFileDialog(tool, idPackTargetButton, archive);
  AppDriver::SaveScreenIfAsked(Shot("arc_arj_carried_pack"));
  Go(tool, true, L"our comment");
  ASSERT_TRUE(RunEnded(tool));
  bool signature = false;
  const formats::ArchiveListing listing = formats::ReadArchiveFile(WideToUtf8(archive), formats::ArchiveKind::Arj, &signature);
  ASSERT_TRUE(signature && listing.ok()) << listing.problem;
  // Exactly three entries are expected, one for each file written above.
  EXPECT_EQ(listing.entries.size(), 3u);

  const std::wstring target = app_->PathInFolder(L"arj out");
  CreateDirectoryW(target.c_str(), nullptr);
  // Answer 1 overwrites, although the target folder starts empty.
  UnpackInto(tool, archive, target, 1);
  AppDriver::SaveScreenIfAsked(Shot("arc_arj_carried_unpack"));
  Go(tool, false);
  ASSERT_TRUE(RunEnded(tool));
  // The bytes of every file, including sub\c.txt, must come back unchanged.
  for (const auto& [name, bytes] : files) EXPECT_EQ(ReadAll(target + L"\\" + name), bytes) << WideToUtf8(name);
  ASSERT_TRUE(AppDriver::CloseAndWait(tool));
}

// LZH without the user's lha.exe: a message naming the program and where it was looked for.
TEST_P(ArchiveToolGui, MissingArchiverIsNamed) {
  HWND tool = Open("mnPrg_Archve_LZH");
  ASSERT_NE(tool, nullptr);
  AnswerFileDialog(tool, idPackFiles, source_ + L"\\a.txt");
  AnswerFileDialog(tool, idPackTargetButton, app_->PathInFolder(L"x.lzh"));
  Go(tool, false);
  const std::wstring text = TakeMessage("archive_missing_archiver");
  EXPECT_NE(text.find(Pick(L"The archiver lha.exe was not found.", L"Архиватор lha.exe не найден.")), std::wstring::npos)
      << WideToUtf8(text);
  // The message must name the full path where the archiver was looked for, which is the folder of
  // the program.
  EXPECT_NE(text.find(app_->PathInFolder(L"lha.exe")), std::wstring::npos) << WideToUtf8(text);
  // No archive file may be left behind when the archiver is missing.
  EXPECT_EQ(GetFileAttributesW(app_->PathInFolder(L"x.lzh").c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(AppDriver::CloseAndWait(tool));
}

// An archive of another kind under the kind's extension.
TEST_P(ArchiveToolGui, FileOfAnotherKindIsAnErrorInArchiveFile) {
  HWND tool = Open("mnPrg_Archve_ZIP");
  ASSERT_NE(tool, nullptr);
  const std::wstring fake = app_->PathInFolder(L"fake.zip");
  WriteAll(fake, "this is plain text, not an archive");
  UnpackingPage(tool);
  AnswerFileDialog(tool, idUnpackOpen, fake);
  // The message is the archive path, a blank line, and then the error text.
  EXPECT_EQ(TakeMessage("archive_wrong_kind"), fake + L"\r\n\r\n" + Pick(L"Error in archive file", L"Ошибка в архивном файле"));
  // The list stays empty after the failed open.
  EXPECT_EQ(Lines(tool), L"U\n");
  ASSERT_TRUE(AppDriver::CloseAndWait(tool));
}

// Every test runs twice, once in English (false) and once in Russian (true), each time under its
// own language-specific folder name.
INSTANTIATE_TEST_SUITE_P(Languages, ArchiveToolGui, ::testing::Values(false, true));

}  // namespace
}  // namespace zelt::gui
