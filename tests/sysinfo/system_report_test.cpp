// The system-information report and the System lists, composed from a fake source filled
// like a real Windows machine, and from an empty one.
#include <gtest/gtest.h>

#include "../search/TempFolder.h"
#include "FakeSystemSource.h"
#include "sysinfo/KernelModules.h"
#include "sysinfo/Processes.h"
#include "sysinfo/SystemReport.h"

namespace zelt::sysinfo {
namespace {

using testing::FakeSystemSource;
// Short names for the two registry roots the fake is filled under.
const RegRoot HKLM = RegRoot::LocalMachine, HKCU = RegRoot::CurrentUser;
// Key holding the operating-system values; the boot-description subkey below is built by appending
// to it.
const char kNtKey[] = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// One line per item: "# heading", "label=value", "label?True", "" for a blank line.
std::string Text(const std::vector<ReportItem>& items) {
  std::string out;
  for (const ReportItem& i : items) {
    // A Blank item adds only the newline, so each Blank shows as an empty line in the expected
    // texts.
    switch (i.kind) {
      case ItemKind::Heading: out += "# " + i.label; break;
      case ItemKind::Item: out += i.label + "=" + i.value; break;
      case ItemKind::Flag: out += i.label + (i.flag ? "?True" : "?False"); break;
      case ItemKind::Blank: break;
    }
    out += "\n";
  }
  return out;
}

// Fills every value the report reads, so the full test can show each item and its place in the
// order.
FakeSystemSource FullWindowsXp() {
  FakeSystemSource s;
  // The first element is the whole command line and the rest are its parameters.
  s.commandLine = {"\"C:\\Zelt\\ZeltUnitType.exe\" a.txt b", "a.txt", "b"};
  // Longer than 15 characters, so the report's cut to WORKSTATION-LON shows.
  s.computerName = "WORKSTATION-LONG-NAME";
  s.userName = "anna";
  s.family = OsFamily::WindowsNT;
  for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
           {"RegisteredOrganization", "Zelt Ltd"}, {"RegisteredOwner", "Anna"}, {"ProductName", "Microsoft Windows XP"},
           {"ProductId", "76487-OEM-0011903-00102"}, {"ProductKey", "BCDFG-HJKMP-QRTVW-XY234-6789B"},
           {"CSDVersion", "Service Pack 3"}, {"CurrentVersion", "5.1"}, {"CurrentBuildNumber", "2600"},
           {"SoftwareType", ""}, {"SystemRoot", "C:\\WINDOWS"}})
    s.SetValue(HKLM, kNtKey, name, value);
  // The boot description lives in a WOW subkey of the key above; its System.drv value becomes the
  // System item under the DOS heading.
  s.SetValue(HKLM, std::string(kNtKey) + "\\WOW\\boot.description", "System.drv", "vga.drv");
  s.SetValue(HKCU, "\\Software\\Microsoft\\Windows\\CurrentVersion\\MS-DOS Emulation\\Font", "Font", "Lucida Console");
  s.hostAddress = "192.168.0.7";
  s.hostName = "ws.zelt.local";
  s.timeStamp = 1200000000;
  s.formats = {"d MMMM yyyy", "dd.MM.yyyy", "H:mm:ss", "H:mm"};
  s.packedVersion = 0x0A280105;
  s.ansiCodePage = 1251;
  s.oemCodePage = 866;
  const std::string acpi = "SYSTEM\\CurrentControlSet\\Enum\\ACPI\\";
  s.SetValue(HKLM, acpi + "PNP0C02\\1", "Class", "System");
  s.SetValue(HKLM, acpi + "PNP0C02\\1", "DeviceDesc", "Motherboard resources");
  s.SetValue(HKLM, acpi + "PNP0303\\3&13c0b0c5&0", "Class", "keyboard");
  s.SetValue(HKLM, acpi + "PNP0303\\3&13c0b0c5&0", "DeviceDesc", "@keyboard.inf,%pnp0303%;Standard PS/2 Keyboard");
  s.SetValue(HKLM, acpi + "PNP0F13\\4&2658d0a0&0", "Class", "Mouse");
  s.SetValue(HKLM, acpi + "PNP0F13\\4&2658d0a0&0", "DeviceDesc", "PS/2 Compatible Mouse");
  s.adapters = {"NVIDIA GeForce 6600", "Intel HD"};
  // Presence flag, default printer and the full list; with the flag set, the report writes a
  // Printer item instead of a False flag.
  s.printers = {true, "HP LaserJet", {"HP LaserJet", "PDF Writer"}};
  // Both the modem and the LAN bits are set, and the report names LAN.
  s.connection = {true, true, kConnModem | kConnLan};
  const std::string policy = "Software\\Microsoft\\.NETFramework\\Policy\\";
  s.SetValue(HKLM, policy + "v1.0", "3705", "3321-3705");
  // An empty build under v2.0 and an Upgrades key show that the pick compares build names, not
  // values, and skips keys that are not versions.
  s.SetValue(HKLM, policy + "v2.0", "50000", "");
  s.SetValue(HKLM, policy + "v2.0", "50727", "50727-50727");
  s.SetValue(HKLM, policy + "v1.1", "4322", "3706-4322");
  s.SetValue(HKLM, policy + "Upgrades", "9", "");
  // The second Default Browser line is the name BrowserName derives from this path.
  s.htmlProgram = "C:\\Program Files\\Mozilla Firefox\\firefox.exe";
  s.layouts = {"English (United States)", "Russian"};
  s.defaultLanguage = "Russian";
  // 120 dots per inch gives the Large font line; the empty source's 96 gives Small.
  s.fontDpi = 120;
  s.wordVersion = "11.0";
  // A key with no values is enough for the first Database flag to read True.
  s.MakeKey(HKLM, "SOFTWARE\\Borland\\Database Engine");
  s.windowsFolder = "C:\\WINDOWS";
  // DLLPath lists folders; the second Database flag reads True because one of them holds the file
  // listed in existingFiles.
  s.iniFiles["C:\\WINDOWS\\win.ini"] = {{"IDAPI", {{"DLLPath", "C:\\BDE;C:\\OTHER"}}}};
  s.existingFiles = {"C:\\BDE\\IDAPI01.DLL"};
  // The trailing backslash is kept in the installation-disk item.
  s.SetValue(HKLM, "Software\\Microsoft\\Windows\\CurrentVersion\\SETUP", "SourcePath", "D:\\I386\\");
  s.currentFolder = "C:\\Zelt";
  s.tempFolder = "C:\\TEMP\\";
  s.systemFolder = "C:\\WINDOWS\\system32";
  // Supplies the value that expands %USERPROFILE% in the Favorites shell folder below.
  s.environment = {"USERPROFILE=C:\\Documents and Settings\\anna"};
  const std::string shell = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
  s.SetValue(HKCU, shell, "Favorites", "%USERPROFILE%\\Favorites");
  s.SetValue(HKCU, shell, "AppData", "C:\\Documents and Settings\\anna\\Application Data\\");
  // An empty shell folder is left out under the Windows paths heading.
  s.SetValue(HKCU, shell, "Personal", "");
  return s;
}

TEST(SystemReport, FullSourceGivesEveryItemInOrder) {
  // The interface language is global state, and the expected labels are the English ones.
  SetInterfaceLanguage(zplEnglish);
  // The computer name is cut to 15 characters, the product key is masked except its last block,
  // and every system path gains a trailing backslash; the Program path appears even though no such
  // value is set.
  EXPECT_EQ(Text(ComposeSystemReport(FullWindowsXp())),
            "Command line=\"C:\\Zelt\\ZeltUnitType.exe\" a.txt b\n"
            "Parameter from command-line=a.txt\n=b\n\n"
            "# Registered\n\tComputer name=WORKSTATION-LON\n\tUser name=anna\n\tOrganization=Zelt Ltd\n\tOwner=Anna\n\n"
            "# Local Area Connection\n\tIP Address=192.168.0.7\n\tDomain Name=ws.zelt.local\n\n"
            "# Operating system\n\tProduct name=Microsoft Windows XP\n\tProduct Id=76487-OEM-0011903-00102\n"
            "\tProduct key=XXXXX-XXXXX-XXXXX-XXXXX-6789B\n\tCSD version=Service Pack 3\n\tVersion=5.1\n"
            "\tBuild number=2600\n\tSystem Root=C:\\WINDOWS\n\tCPU speed=2400.000000 MHz\n\n"
            "# Date and Time Formats\n\tDate (Long)=d MMMM yyyy\n\tDate (Short)=dd.MM.yyyy\n\tTime (Long)=H:mm:ss\n"
            "\tTime (Short)=H:mm\n\n"
            "# Disk Operating System\n\tVersion=10.40\n\tSystem=vga.drv\n\tFont name=Lucida Console\n\n"
            "# Code - Page\n\tANSI=Windows 3.1 Cyrillic\n\tOEM=MS-DOS Russian (former USSR)\n"
            "Keyboard=Standard PS/2 Keyboard\nMouse=PS/2 Compatible Mouse\nDisplay=\n=NVIDIA GeForce 6600\n=Intel HD\n\n"
            "Printer=HP LaserJet\nPrinters=\n=PDF Writer\n=HP LaserJet\n\n"
            "Internet is present?True\n\tConnection type=LAN\n\n"
            "Net Framework Version=2.0.50727\n\n"
            "Default Browser=C:\\Program Files\\Mozilla Firefox\\firefox.exe\n=Firefox\n"
            "Language=\n=English (United States)\n=Russian\nDefault language=Russian\nLanguages of Middle East?False\n\n"
            "System Fonts Size=Large font   [120]\n\n"
            "Microsoft=Version: 11.0\n=Office:     2003\n=Word:      2003\n\n"
            "# Database\n\tBDE?True\n\tIDAPI?True\n\n"
            "Windows installation disk=D:\\I386\\\n\n"
            "# Windows system paths\n\tCurrent=C:\\Zelt\\\n\tTemporary=C:\\TEMP\\\n\tProgram=C:\\Program Files\\\n"
            "\tWindows=C:\\WINDOWS\\\n\tSystem=C:\\WINDOWS\\system32\\\n\n"
            "# Windows paths\n\tApplication Data=C:\\Documents and Settings\\anna\\Application Data\\\n"
            "\tFavorites=C:\\Documents and Settings\\anna\\Favorites\\\n");
}

TEST(SystemReport, EmptySourceWritesTheFixedItemsWithEmptyValues) {
  FakeSystemSource empty;
  empty.commandLine = {};
  // With nothing set, a missing command line reads «None» and fixed headings still show their
  // labels with empty values. Optional items such as Display, the .NET version, the browser and
  // the installation disk vanish. Printer and Internet become False flags, and CPU speed, DOS
  // version and font size fall back to zero or default numbers.
  EXPECT_EQ(Text(ComposeSystemReport(empty)),
            "Command line=«None»\n\n"
            "# Registered\n\tComputer name=\n\tUser name=\n\tOrganization=\n\tOwner=\n\n"
            "# Local Area Connection\n\tIP Address=\n\tDomain Name=\n\n"
            "# Operating system\n\tCPU speed=0.000000 MHz\n\n"
            "# Date and Time Formats\n\tDate (Long)=\n\tDate (Short)=\n\tTime (Long)=\n\tTime (Short)=\n\n"
            "# Disk Operating System\n\tVersion=0.00\n\n"
            "# Code - Page\n\tANSI=\n\tOEM=\nKeyboard=\nMouse=\n\n"
            "Printer is present?False\n\n"
            "Internet is present?False\n\n"
            "Language=\nDefault language=\nLanguages of Middle East?False\n\n"
            "System Fonts Size=Small font   [96]\n\n"
            "# Database\n\tBDE?False\n\tIDAPI?False\n\n"
            "# Windows system paths\n\tCurrent=\n\tTemporary=\n\tProgram=\\Program Files\\\n\tWindows=\n\tSystem=\n\n"
            "# Windows paths\n");
  FakeSystemSource one;  // only the program's own path: no parameters either
  EXPECT_EQ(ComposeSystemReport(one).front().value, "«None»");
}

TEST(SystemReport, PageRunsCarryTheLineKinds) {
  // One item of each kind, to show how each maps to runs.
  const RichPage page = SystemReportPage({{ItemKind::Heading, "Registered", "", false},
                                          {ItemKind::Item, "\tOwner", "Anna", false},
                                          {ItemKind::Flag, "Internet is present", "", false},
                                          {ItemKind::Blank, "", "", false}});
  EXPECT_EQ(page.tabStops, (std::vector<int>{0, 13, 141}));
  std::string runs;
  for (const RichRun& r : page.runs) runs += std::to_string(r.style) + ":" + r.text + "|";
  // A heading is one style-0 run ending in \r. An item splits into a style-1 label ending in a tab
  // and a style-2 value ending in \r. A flag's value is a style-4 True or False, and a blank is a
  // bare style-2 \r.
  EXPECT_EQ(runs, "0:Registered\r|1:\tOwner\t|2:Anna\r|1:Internet is present\t|4:False\r|2:\r|");
}

TEST(SystemReport, ProductKeyCodePagesBrowsersAndEditions) {
  // Every letter or digit becomes X except the last five characters; separators stay, and a text
  // of five or fewer characters is returned unchanged.
  EXPECT_EQ(MaskProductKey("BCDFG-HJKMP-QRTVW-XY234-6789B"), "XXXXX-XXXXX-XXXXX-XXXXX-6789B");
  EXPECT_EQ(MaskProductKey("AB1"), "AB1");
  EXPECT_EQ(MaskProductKey("a-b.c/d12345"), "X-X.X/X12345");
  const std::pair<uint32_t, const char*> ansi[] = {{1251, "Windows 3.1 Cyrillic"}, {1255, "Hebrew"}, {1200, "Unicode (BMP of ISO 10646)"}, {437, ""}, {65001, ""}};
  // Unknown pages give an empty name. The ANSI and OEM tables are separate, so 437 is named only
  // as OEM and 1251 only as ANSI.
  for (const auto& [cp, name] : ansi) EXPECT_EQ(AnsiCodePageName(cp), name) << cp;
  const std::pair<uint32_t, const char*> oem[] = {{437, "MS-DOS United States"}, {866, "MS-DOS Russian (former USSR)"}, {1361, "Korean (Johab)"}, {1251, ""}};
  for (const auto& [cp, name] : oem) EXPECT_EQ(OemCodePageName(cp), name) << cp;
  const std::pair<const char*, const char*> browsers[] = {
      {"C:\\Program Files\\Internet Explorer\\iexplore.exe", "Internet Explorer"}, {"C:\\Yandex\\browser.exe", "Yandex"},
      {"C:\\R\\RamblerBrowser.exe", "Rambler"}, {"C:\\Opera\\opera.exe", "opera"}, {"x.exe", "x"}, {"", ""}};
  // Some paths map to fixed names; otherwise the file name without its extension is used, and an
  // empty path gives an empty name.
  for (const auto& [path, name] : browsers) EXPECT_EQ(BrowserName(path), name) << path;
  EXPECT_EQ(OfficeEditionOf("8.5", zplEnglish).word, "97 (Word 98)");
  EXPECT_EQ(OfficeEditionOf("10.0", zplEnglish).office, "2002");
  EXPECT_EQ(OfficeEditionOf("10.0", zplEnglish).word, "XP");
  // Unknown versions give the localised "undefined" text in both the office and the word field.
  EXPECT_EQ(OfficeEditionOf("16.0", zplRussian).office, "Неопределенно");
  EXPECT_EQ(OfficeEditionOf("16.0", zplEnglish).word, "Undefined");
  EXPECT_EQ(CpuSpeedText(0x1'0000'0000ull + 1000000), "2.000000 MHz");  // only the low 32 bits count
}

TEST(SystemReport, DotNetPickTakesTheLargestVersionAndBuild) {
  struct Case {
    // Each case lists Policy subkeys with the build values created under each.
    std::vector<std::pair<std::string, std::vector<std::string>>> keys;
    const char* expected;
  };
  // The largest numeric version key wins even when it holds no builds, and then the result is
  // empty instead of falling back; v10 beats V4.0 and v2.0 numerically. Keys that are not v
  // followed by numbers are skipped. Builds compare as numbers, so 4322 beats 999, and abc is
  // ignored.
  const Case cases[] = {
      {{{"v1.0", {"3705"}}, {"v2.0", {"50727", "50000"}}, {"v1.1", {"4322"}}}, "2.0.50727"},
      {{{"V4.0", {"30319"}}, {"v10", {}}, {"v2.0", {"50727"}}}, ""},  // the largest version has no build
      {{{"Upgrades", {"1"}}, {"v", {"1"}}, {"vx.1", {"1"}}}, ""},
      {{{"v1.1", {"4322", "abc", "999"}}}, "1.1.4322"},
      {{}, ""}};
  for (const Case& c : cases) {
    FakeSystemSource s;
    for (const auto& [key, values] : c.keys) {
      // MakeKey creates the version key even when no values follow, as v10 needs.
      s.MakeKey(HKLM, "Software\\Microsoft\\.NETFramework\\Policy\\" + key);
      for (const auto& v : values) s.SetValue(HKLM, "Software\\Microsoft\\.NETFramework\\Policy\\" + key, v, "");
    }
    EXPECT_EQ(DotNetVersion(s), c.expected);
  }
}

TEST(SystemReport, WebAddressesForTheHotKeyPage) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.org/keys.html", true}, {"HTTPS://example.org", true}, {"file:///C:/x.html", false},
      {"C:\\Windows\\notepad.exe", false}, {"https://", false}, {"http:///x", false},
      {"http://a b", false}, {"javascript:alert(1)", false}, {"", false}, {"http://x\"y", false}};
  // Only http and https, in any case and with a non-empty host, are accepted; spaces, quotes,
  // other schemes and bare paths are refused.
  for (const auto& [url, ok] : cases) EXPECT_EQ(IsWebAddress(url), ok) << url;
}

TEST(SystemLists, HotKeysKeepTheLowestCodeOfEachTextAndGroupByFirstLetter) {
  FakeSystemSource s;
  // BkSp and Shift+A each appear with two codes, and the empty text at 0xFFFF must not appear.
  s.shortcuts = {{0x1C41, "A"},          {0x2041, "Shift+A"}, {0x3041, "Shift+A"},  {0x4041, "Ctrl+A"},
                 {0x2070, "Shift+F1"}, {0x1C08, "BkSp"},    {0x1D08, "BkSp"},     {0x8008, "Alt+BkSp"},
                 {0xFFFF, ""}};
  const std::vector<std::string> lines = HotKeyLines(s);
  // Lines are sorted by text and show the code in decimal. Duplicates keep their lowest code, so
  // BkSp shows 0x1C08 = 7176 and Shift+A shows 0x2041 = 8257, and an empty line is inserted
  // whenever the first letter changes.
  EXPECT_EQ(lines, (std::vector<std::string>{" Alt+BkSp\t32776", "", " BkSp\t7176", "", " Ctrl+A\t16449", "",
                                              " Shift+A\t8257", " Shift+F1\t8304"}));
  // Captions follow the global interface language, which is set back to English afterwards so
  // later tests get English texts.
  SetInterfaceLanguage(zplRussian);
  EXPECT_EQ(HotKeyCaption(5), "[ 5 ]   Список горячих клавиш в Windows");
  SetInterfaceLanguage(zplEnglish);
}

TEST(SystemLists, EnvironmentSplitRule) {
  // Entries whose name starts with '=' are skipped. PATH splits at ';' into one row per non-empty
  // piece, with the name only on the first, and EMPTY and EQ give no rows.
  const std::vector<EnvironmentRow> rows = EnvironmentRows(
      {"=C:=C:\\Zelt", "PATH=C:\\WINDOWS;;C:\\WINDOWS\\system32;C:\\Tools;", "EMPTY=", "EQ=a=b", "windir=C:\\WINDOWS",
       "ODD=one", "ODD=two"});
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].name, "PATH");
  EXPECT_EQ(rows[0].value, "C:\\WINDOWS");
  EXPECT_EQ(rows[0].comment, "Specifies the search path for executable files.");
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].value, "C:\\WINDOWS\\system32");
  EXPECT_EQ(rows[1].comment, "");
  EXPECT_EQ(rows[2].value, "C:\\Tools");
  EXPECT_EQ(rows[3].name, "windir");
  EXPECT_FALSE(rows[3].comment.empty());  // looked up without regard to case
  EXPECT_EQ(rows[4].name, "ODD");
  EXPECT_EQ(rows[4].comment, "");
  EXPECT_EQ(rows[5].name, "");  // a run of equal names shows the name once
  SetInterfaceLanguage(zplRussian);
  // Comments follow the interface language as well.
  EXPECT_EQ(EnvironmentRows({"PATH=C:\\A"})[0].comment, "Указывает путь поиска исполняемых файлов.");
  EXPECT_EQ(ListCaption(ListKind::Environment, 3), "[3]   Среда Windows");
  EXPECT_EQ(ListCaption(ListKind::Processes, 8), "[8]   Запущенные процессы: по Имени");
  SetInterfaceLanguage(zplEnglish);
  EXPECT_EQ(ListCaption(ListKind::Windows, 2), "[2]   by Title");
}

// Records of the module list as the system lays them out for 32- and 64-bit programs.
std::string ModuleList(unsigned pointerSize, const std::vector<std::string>& names, uint32_t count) {
  // The header is one pointer wide; its first four bytes hold the count, low byte first.
  std::string bytes(pointerSize, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(count >> (8 * i));
  for (const std::string& n : names) {
    // Each record holds three pointers and 16 more bytes before a 256-byte name field. The nonzero
    // filler means names must be found by offset, not by scanning for zeros.
    std::string record(3 * pointerSize + 16 + 256, '\x5A');
    std::string field = n;
    field.resize(256, '\0');
    // The name is padded with zeros to fill its field exactly.
    record.replace(3 * pointerSize + 16, 256, field);
    bytes += record;
  }
  return bytes;
}

TEST(SystemLists, KernelModuleListIsParsedWithinItsBytes) {
  for (unsigned size : {4u, 8u}) {
    const std::string bytes = ModuleList(size, {"\\SystemRoot\\system32\\ntoskrnl.exe", "\\??\\C:\\x.sys"}, 2);
    // Both layouts give the same names.
    EXPECT_EQ(ParseKernelModules(bytes, size), (std::vector<std::string>{"\\SystemRoot\\system32\\ntoskrnl.exe", "\\??\\C:\\x.sys"}));
    EXPECT_EQ(ParseKernelModules(bytes.substr(0, bytes.size() - 1), size).size(), 1u) << "a cut record is left out";
    EXPECT_EQ(ParseKernelModules(ModuleList(size, {"a"}, 0xFFFFFFFF), size).size(), 1u) << "the count is not trusted";
  }
  std::string full(256, 'x');  // a name filling its whole field has no terminator: it ends with the field
  EXPECT_EQ(ParseKernelModules(ModuleList(4, {full}, 1), 4), std::vector<std::string>{full});
  // Input shorter than the header yields nothing.
  EXPECT_TRUE(ParseKernelModules("", 4).empty());
  EXPECT_TRUE(ParseKernelModules("\x01\x00\x00", 4).empty());
  // A pointer size of 2 yields no names at all.
  EXPECT_TRUE(ParseKernelModules(ModuleList(4, {"a"}, 1), 2).empty());
}

TEST(SystemLists, DriverNamesAreNormalised) {
  FakeSystemSource s;
  s.environment = {"SystemRoot=C:\\windows", "SourcePath=D:\\I386"};
  const std::pair<const char*, const char*> cases[] = {
      {"\\SystemRoot\\system32\\ntoskrnl.exe", "C:\\windows\\system32\\ntoskrnl.exe"},
      {"\\SystemRoot\\SourcePath\\x.sys", "C:\\windows\\SourcePath\\x.sys"},  // only the first name of the list
      {"\\??\\C:\\drivers\\mountmgr.sys", "??\\C:\\drivers\\mountmgr.sys"},
      {"\\Wrapper\\a.sys", "%Wrapper%\\a.sys"},  // an unknown variable stays as the system leaves it
      {"hal.dll", "hal.dll"},
      {"", ""}};
  for (const auto& [raw, expected] : cases) EXPECT_EQ(NormaliseDriverName(raw, s), expected) << raw;
  s.kernelModules = ModuleList(4, {"\\SystemRoot\\system32\\hal.dll"}, 1);
  // The source's module bytes are parsed and each name is normalised.
  EXPECT_EQ(DriverNames(s), std::vector<std::string>{"C:\\windows\\system32\\hal.dll"});
}

TEST(SystemLists, IniPageListsSectionsOrSaysNoneFound) {
  FakeSystemSource s;
  // A 600-character value and an empty section exercise the value cut and the empty-section
  // output.
  s.iniFiles["C:\\a.ini"] = {{"Main", {{"Name", "Zelt"}, {"Long", std::string(600, 'v')}}}, {"Empty", {}}};
  s.iniFiles["C:\\none.ini"] = {};
  std::string runs;
  for (const RichRun& r : IniPage(s, "C:\\a.ini").runs) runs += std::to_string(r.style) + ":" + r.text.substr(0, 20) + "|";
  // Style 5 holds the file name, 6 each section, 7 a key with its tab and '=', and 8 the value; an
  // empty section still gets a blank style-8 line.
  EXPECT_EQ(runs, "5:C:\\a.ini\r\r|6:Main\r|7:\tName=|8:Zelt\r|7:\tLong=|8:" + std::string(20, 'v') + "|8:\r|6:Empty\r|8:\r|");
  // 512 kept characters plus the closing \r.
  EXPECT_EQ(IniPage(s, "C:\\a.ini").runs[5].text.size(), 513u) << "values are cut at 512 characters";
  // An empty file and a missing one both give the title and one centred notice.
  for (const char* file : {"C:\\none.ini", "C:\\missing.ini"}) {
    const RichPage page = IniPage(s, file);
    ASSERT_EQ(page.runs.size(), 2u);
    EXPECT_EQ(page.runs[1].text, "Sections not found\r");
    EXPECT_EQ(page.runs[1].style, rsNoSections);
    EXPECT_TRUE(page.runs[1].centred);
  }
}

TEST(SystemLists, FavoritesHeadingsFollowTheFolders) {
  // Real files are used because CollectFavorites reads the disk through the platform source.
  search::testing::TempFolder root("favorites");
  const auto link = [](const std::string& url) { return "[InternetShortcut]\r\nURL=" + url + "\r\n"; };
  root.Write("Work/Docs.url", link("http://docs.example/"));
  root.Write("News/Sport/Match.url", link("http://sport.example/"));
  root.Write("News/BBC.url", link("http://bbc.example/"));
  root.Write("Direct.url", link("http://direct.example/"));
  // notes.txt is not a .url file and .hidden is dot-named, so neither shows up in the result.
  root.Write("notes.txt", "not a link");
  root.Write(".hidden/Secret.url", link("http://secret.example/"));
  const std::vector<FavoriteEntry> entries = CollectFavorites(PlatformSystemSource(), root.Path());
  // Root links come first, then folders in name order with each subfolder right after its parent;
  // nested folder paths use backslashes.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].folder, "");
  EXPECT_EQ(entries[0].url, "http://direct.example/");
  EXPECT_EQ(entries[1].folder, "News");
  EXPECT_EQ(entries[2].folder, "News\\Sport");
  EXPECT_EQ(entries[3].folder, "Work");
  EXPECT_EQ(entries[3].name, "Docs.url");

  std::string runs;
  for (const RichRun& r : FavoritesPage("F", entries).runs)
    runs += std::to_string(r.style) + "," + std::to_string(r.indent) + (r.bullet ? ",b" : "") + ":" + r.text + "|";
  // Top-level headings and bullets sit at indent 3, with URLs at 17. A nested folder gets an
  // ellipsis run at 30, then a heading at -1 holding only the part after its parent, bullets at 30
  // and URLs at 44; a blank style-13 run closes the nested group before the next top-level folder.
  EXPECT_EQ(runs,
            "10,0:F\r\r|"
            "13,3,b:Direct.url\r|14,17:http://direct.example/\r|"
            "12,3:News\r|13,3,b:BBC.url\r|14,17:http://bbc.example/\r|"
            "11,30:…|12,-1:\\Sport\r|13,30,b:Match.url\r|14,44:http://sport.example/\r|"
            "13,0:\r|12,3:Work\r|13,3,b:Docs.url\r|14,17:http://docs.example/\r|");

  search::testing::TempFolder direct("favorites-direct");
  direct.Write("One.url", link("http://one.example/"));
  direct.Write("Two.url", link("http://two.example/"));
  // A folder holding only root links must give no heading run.
  for (const RichRun& r : FavoritesPage("F", CollectFavorites(PlatformSystemSource(), direct.Path())).runs)
    EXPECT_NE(r.style, rsFavHeading) << "direct links have no heading";
}

TEST(Processes, ListsModulesAndWindows) {
  FakeSystemSource s;
  // Two names differ only in case, and one name is Cyrillic, so matching must ignore case beyond
  // ASCII.
  s.processes = {{"services.exe", 8}, {"winedevice.exe", 12}, {"Helper.exe", 30}, {"helper.EXE", 31}, {"Файл.exe", 40}};
  s.modules[30] = {"C:\\t\\Helper.exe", "C:\\windows\\system32\\kernel32.dll", "C:\\t\\extra.dll"};
  s.modules[31] = {"C:\\t\\Helper.exe", "C:\\windows\\system32\\kernel32.dll"};
  s.modules[40] = {"C:\\файл.exe", "C:\\a.dll"};
  const std::vector<ProcessEntry> list = ListProcesses(s);
  // Five processes give four entries; the checks fix the first entry and the position of id 31.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "winedevice.exe");
  EXPECT_EQ(list[2].id, 31u);
  const std::vector<std::string> first{"C:\\windows\\system32\\kernel32.dll", "C:\\t\\extra.dll"};
  // The returned lists leave out the first module, which here is the process's own file.
  EXPECT_EQ(ModulesOfFirstNamed(s, "HELPER.exe"), first) << "equal names give the first process's modules";
  EXPECT_EQ(ModulesOfFirstNamed(s, "helper.exe"), first);
  EXPECT_EQ(ModulesOfFirstNamed(s, "ФАЙЛ.EXE"), std::vector<std::string>{"C:\\a.dll"});
  // An unknown name and an empty source both give empty lists.
  EXPECT_TRUE(ModulesOfFirstNamed(s, "gone.exe").empty());
  EXPECT_TRUE(ListProcesses(FakeSystemSource()).empty());

  // Fields are id, title, class name, visibility and whether the window is owned.
  const std::vector<TopWindow> windows = {
      {1, "Main", "TfrmZ_U_T", true, false},     {2, "Shown", "HelperClass", true, false},
      {3, "Hidden", "HelperClass", false, false}, {4, "", "Untitled", true, false},
      {5, "Owned", "Dlg", true, true},           {6, " Blank first", "X", true, false},
      {7, "", "", true, false},                  {8, "", "Both", false, false}};
  const auto titles = [](const std::vector<WindowEntry>& e) {
    std::string out;
    for (const auto& w : e) out += w.title + "/" + w.className + ";";
    return out;
  };
  // The two flags add hidden and untitled windows, and the third argument's id, here Main, is left
  // out. Owned windows, windows with neither title nor class, and the window whose title starts
  // with a space appear in none of these lists.
  EXPECT_EQ(titles(ListTopWindows(windows, {false, false}, 1)), "Shown/HelperClass;");
  EXPECT_EQ(titles(ListTopWindows(windows, {true, false}, 1)), "Shown/HelperClass;Hidden/HelperClass;");
  EXPECT_EQ(titles(ListTopWindows(windows, {false, true}, 1)), "Shown/HelperClass;/Untitled;");
  EXPECT_EQ(titles(ListTopWindows(windows, {true, true}, 0)), "Main/TfrmZ_U_T;Shown/HelperClass;Hidden/HelperClass;/Untitled;/Both;");
  // This list keeps every titled window, hidden or owned, in the given order, and drops only the
  // untitled ones.
  EXPECT_EQ(titles(WindowsByTitle(windows)),
            "Main/TfrmZ_U_T;Shown/HelperClass;Hidden/HelperClass;Owned/Dlg; Blank first/X;");
}

}  // namespace
}  // namespace zelt::sysinfo
