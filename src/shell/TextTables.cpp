/*
 * Holds the program's bilingual texts as TextPair tables and turns indices or codes into strings
 * through Tr or an explicitly chosen language column. Lookup serves position-indexed tables and
 * returns an empty string for an index out of range. LookupCode scans code-keyed tables for the
 * first matching code. Several public functions shift a 1-based or special index to the table's
 * 0-based position first. Environment-variable help matches names without regard to case but in
 * full.
 */
#include "shell/TextTables.h"

#include <cctype>

namespace zelt {
namespace {

// N is deduced from the array reference, so the bounds check follows the table size; negative
// indices are rejected before the cast to size_t.
template <size_t N>
std::string Lookup(const TextPair (&table)[N], int index) {
  if (index < 0 || static_cast<size_t>(index) >= N) return "";
  return Tr(table[index]);
}

// Pairs a numeric code with its text; codes need not be contiguous.
struct CodeText {
  int code;
  TextPair text;
};
// Linear scan where the first match wins; a code absent from the table, such as 1 here, gives an
// empty string.
template <size_t N>
std::string LookupCode(const CodeText (&table)[N], int code) {
  for (const auto& entry : table)
    if (entry.code == code) return Tr(entry.text);
  return "";
}

// Texts for a failure to run a program, keyed by the same codes as kShellDocument but worded
// differently.
const CodeText kShellProgram[] = {
    {0, {"The operating system is out of memory or resources.", "Операционной системе не хватает памяти или ресурсов."}},
    {2, {"The specified file was not found.", "Указанный файл не был найден."}},
    {3, {"The specified path was not found.", "Указанный путь не найден."}},
    {5, {"The operating system denied access to the specified file.",
         "Операционной системе отказано в доступе к указанному файлу."}},
    {8, {"There was not enough memory to complete the operation.", "Недостаточно памяти для завершения операции."}},
    {11, {"The .EXE file is invalid\r(non-Win32 .EXE or error in .EXE image.",
          "EXE-файл является недопустимым\r(отличных от Win32 .EXE или ошибка в .EXE изображения."}},
    {26, {"A sharing violation occurred.", "Нарушение прав доступа."}},
    {27, {"The filename association is incomplete or invalid.", "Ассоциация файла является неполной или недействительной."}},
    {28, {"The DDE transaction could not be completed\rbecause the request timed out.",
          "DDE транзакция не может быть завершена,\rпотому что превышен интервал ожидания для запроса."}},
    {29, {"The DDE transaction failed.", "DDE транзакция неудачна."}},
    {30, {"The DDE transaction could not be completed because\rother DDE transactions were being processed.",
          "DDE транзакция не может быть завершена, потому что\rнаходится в процессе переработки других сделок DDE."}},
    {31, {"There is no application associated with the given filename extension.",
          "Отсутствует приложение, связанное с данным расширением."}},
    {32, {"The specified dynamic-link library was not found.", "Указанная динамическая библиотека не была найдена."}},
};

// Texts for a failure to open a document; code 29 has no entry here, so ShellErrorDocument(29)
// returns an empty string.
const CodeText kShellDocument[] = {
    {0, {"The operating system is out of memory or resources", "Операционной системе не хватает памяти или ресурсов"}},
    {2, {"The system cannot find the file specified", "Не удается найти указанный файл"}},
    {3, {"The system cannot find the path specified", "Системе не удается найти указанный путь"}},
    {5, {"Access is denied", "Отказано в доступе"}},
    {8, {"Not enough storage is available to process this command", "Недостаточно памяти для обработки команды"}},
    {11, {"An attempt was made to load a program with an incorrect format",
          "Была сделана попытка загрузить программу, имеющую неверный формат"}},
    {26, {"The specified disk or diskette cannot be accessed", "Нет доступа к диску или дискете"}},
    {27, {"The drive cannot find the sector requested", "Не удается найти заданный сектор на диске"}},
    {28, {"The printer is out of paper", "Нет бумаги в принтере"}},
    {30, {"The system cannot read from the specified device", "Системе не удается произвести чтение с устройства"}},
    {31, {"A device attached to the system is not functioning", "Присоединенное к системе устройство не работает"}},
    {32, {"The process cannot access the file because\rit is being used by another process",
          "The process cannot access the file because\rit is being used by another process"}},
};

// Returned for index 0 by both day-name functions.
const TextPair kToday{"Today", "Сегодня"};
// Sunday first: DayNameSundayFirst shifts by one, and DayNameMondayFirst maps through index % 7.
const TextPair kDays[] = {  // Sunday first
    {"Sunday", "Воскресенье"}, {"Monday", "Понедельник"}, {"Tuesday", "Вторник"}, {"Wednesday", "Среда"},
    {"Thursday", "Четверг"},   {"Friday", "Пятница"},     {"Saturday", "Суббота"}};
// Monday first, read 1-based through ShortDayName.
const TextPair kShortDays[] = {  // Monday first
    {"Mon", "Пн."}, {"Tue", "Вт."}, {"Wed", "Ср."}, {"Thu", "Чт."}, {"Fri", "Пт."}, {"Sat", "Сб."}, {"Sun", "Вс."}};
// Read 1-based through MonthName.
const TextPair kMonths[] = {
    {"January", "Январь"}, {"February", "Февраль"}, {"March", "Март"},     {"April", "Апрель"},
    {"May", "Май"},        {"June", "Июнь"},        {"July", "Июль"},      {"August", "Август"},
    {"September", "Сентябрь"}, {"October", "Октябрь"}, {"November", "Ноябрь"}, {"December", "Декабрь"}};
// The English column repeats kMonths; only the Russian column uses different forms.
const TextPair kMonthsGenitive[] = {
    {"January", "Января"}, {"February", "Февраля"}, {"March", "Марта"},     {"April", "Апреля"},
    {"May", "Мая"},        {"June", "Июня"},        {"July", "Июля"},       {"August", "Августа"},
    {"September", "Сентября"}, {"October", "Октября"}, {"November", "Ноября"}, {"December", "Декабря"}};
// Read 1-based through ShortMonthName.
const TextPair kShortMonths[] = {
    {"Jan", "Янв"}, {"Feb", "Фев"}, {"Mar", "Мрт"}, {"Apr", "Апр"}, {"May", "Май"}, {"Jun", "Июн"},
    {"Jul", "Июл"}, {"Aug", "Авг"}, {"Sep", "Сен"}, {"Oct", "Окт"}, {"Nov", "Ноя"}, {"Dec", "Дек"}};
// Order follows tWinStdColors, so ColorName takes the enum value as the index.
const TextPair kColors[] = {
    {"Black", "Чёрный"},   {"Maroon", "Тёмно-бордовый"}, {"Green", "Зелёный"},     {"Olive", "Оливковый"},
    {"Navy", "Тёмно-синий"}, {"Purple", "Пурпурный"},    {"Teal", "Сине-зелёный"}, {"Gray", "Серый"},
    {"Silver", "Серебристый"}, {"Red", "Красный"},       {"Lime", "Лайм"},         {"Yellow", "Жёлтый"},
    {"Blue", "Синий"},     {"Fuchsia", "Пурпурный"},     {"Aqua", "Морская волна"}, {"White", "Белый"}};
// Returned for ColorName(-1).
const TextPair kCustomColor{"Custom…", "Пользовательский…"};
// The Russian kilo forms start with the Latin "K", as stored.
const TextPair kShortUnits[] = {{"B", "Б"},   {"KB", "KБ"}, {"MB", "МБ"}, {"GB", "ГБ"}, {"TB", "ТБ"},
                                {"PB", "ПБ"}, {"EB", "ЭБ"}, {"ZB", "ЗБ"}, {"YB", "ЙБ"}};
// Same magnitudes as kShortUnits, from 0 for bytes up to 8; SizeUnit chooses between the two
// tables.
const TextPair kLongUnits[] = {{"byte", "байт"},         {"Kilobyte", "KилоБайт"}, {"MegaByte", "МегаБайт"},
                               {"GigaByte", "ГигаБайт"}, {"TeraByte", "ТераБайт"}, {"PetaByte", "ПетаБайт"},
                               {"ExaByte", "ЭксаБайт"},  {"ZettaByte", "ЗеттаБайт"}, {"YottaByte", "ЙоттаБайт"}};
// Indexed by caption code; its size must equal kArchiveCaptionCount, which ArchiveCaptionIn
// enforces with a static_assert.
const TextPair kArchiveCaptions[] = {
    {"File size", "Размер файла"},
    {"File type", "Тип файла"},
    {"Folders number", "Число папок"},
    {"Files number", "Число файлов"},
    {"Password", "Пароль"},
    {"File is protected by a password", "Файл защищён паролем"},
    {"UnCompressed file size", "Размер несжатого файла"},
    {"Compressed file size", "Размер сжатого файла"},
    {"Percentage compression", "Процент сжатия"},
    {"Attributes", "Атрибуты"},
    {"Cyclic redundancy check", "Циклический контроль избыточности"},
    {"Full name", "Полное имя"},
    {"Path name", "Имя пути"},
    {"File name", "Имя файла"},
    {"Comment", "Комментарий"},
    {"Date / Time", "Дата / Время"},
    {"Created date", "Дата создания"},
    {"Modified date", "Дата изменения"},
    {"Operating System", "Операционная система"},
    {"Compression method", "Метод сжатия"},
    {"File continues on the next volume", "Файл продолжается на следующем томе"},
    {"The file position (for split files)", "Позиция файла (для разделеных файлов"},
    {"Path converted (\\ changed to /)", "Путь преобразован (\\ заменён на /)"},
    {"File marked as backup", "Файл, отмеченнен как резервное копирование"},
    {"Encrypted", "Зашифрованный"},
    {"File Is OK", "Файл OK"},
    {"Version number", "Номер версии"},
    {"Version to extract", "Версия для извлечения"},
    {"Base OS", "Базовая ОС"},
    {"Stored", "Хранящийся"},
    {"Compressed most", "Сжатый наиболее"},
    {"Compressed", "Сжатый"},
    {"Compressed faster", "Сжатый быстрее"},
    {"Compressed fastest", "Сжатый быстро"},
    {"Binary", "Двоичный"},
    {"7-bit text", "7-битный текст"},
    {"Comment header", "Заголовок комментария"},
    {"Directory", "Справочник"},
    {"Volume label", "Метка том"},
};
// Six entries, read 1-based through Saying.
const TextPair kSayings[] = {
    {"The more we learn, the more we know.", "Чем больше мы учимся, тем больше мы знаем."},
    {"The more we know, the more we forget.", "Чем больше мы знаем, тем больше мы забываем."},
    {"The more we forget, the less we know.", "Чем больше мы забываем, тем меньше мы знаем."},
    {"The less we know, the less we forget.", "Чем меньше мы знаем, тем меньше мы забываем."},
    {"The less we forget, the more we know.", "Чем меньше мы забываем, тем больше мы знаем."},
    {"So why study?", "Так зачем учиться?"},
};

// Line breaks are carriage returns, as in the other multi-line texts.
const TextPair kDisplayFilter{
    "Enter templates and extensions that will define your filter.\r\r"
    "For example, “*.txt” would display only files with the “.txt” extension.\r\r"
    "To apply multiple filter masks, separate them with a semicolon (;).\r\r"
    "The special characters asterisks (*) or question marks (?):\r"
    "    • An asterisk matches any number of characters.\r"
    "    • A question mark matches a single arbitrary character.\r\r"
    "If the filter value is not defined, then the filter value is  *,*\r\r"
    "The program does not check the admissibility of the mask.",
    "Введите шаблоны и расширения, которые будут определять ваш фильтр.\r\r"
    "Например, “*.txt” будет отображать только файлы с расширением “txt”.\r\r"
    "Чтобы применить несколько масок фильтра, разделяйте их точкой с запятой (;).\r\r"
    "Спецсимволы звездочки (*) или знак вопроса (?):\r"
    "    • Звездочка соответствует любому количеству символов.\r"
    "    • Вопросительный знак соответствует одному произвольному символу.\r\r"
    "Если значение фильтра не определено - то значение фильтра равно  *,*\r\r"
    "Программа не проверяет допустимость маски."};
// Body for the search dialog; FilterHelp adds the optional heading.
const TextPair kSearchFilter{
    "Enter wildcards and extensions that will define your filter.\r\r"
    "For example, “*.txt”  - searches only files with the “.txt” extension.\r\r"
    "To apply multiple file extensions to your filter,\r"
    "separate them using a semicolon (;).\r\r"
    "Wildcards are asterisks (*) or question marks (?):\r"
    "\t• An asterisk matches any number of characters.\r"
    "\t• A question mark matches a single arbitrary character.\r\r"
    "The program does not check the admissibility of the mask",
    "Введите шаблоны и расширений, которые будут определять ваш фильтр.\r\r"
    "Например, “*.txt” - поиск только файлов с .расширение “txt”.\r\r"
    "Чтобы применить различные расширения файлов в ваш фильтр,\r"
    "разделяйте их точкой с запятой (;).\r\r"
    "Спецсимволы звездочки (*) или знак вопроса (?):\r"
    "\t• Звездочка совпадает с любым количеством символов.\r"
    "\t• Вопросительный знак соответствует одному любому символу.\r\r"
    "Программа не проверяет допустимость маски"};

// The heading goes through Tr, but the body uses the explicit language. Any language other than
// English or Russian returns the heading alone, or an empty string without it.
std::string FilterHelp(const TextPair& body, int language, bool withHeading) {
  std::string text;
  if (withHeading) text = Tr({"Enter the name of the file", "Введите имя файла"}) + " " + Tr({"or", "или"}) + "\r";
  if (language == zplEnglish || language == zplRussian) text += body[static_cast<tZeltParam_Language>(language)];
  return text;
}

struct EnvEntry {
  const char* name;
  TextPair text;
};
// Shared by TEMP and TMP so that both describe the same text.
const TextPair kTempText{"Returns the temporary directory that by default used by the applications.",
                         "Возвращает временные каталоги, по умолчанию используемые приложениями."};
// Sized by kEnvironmentEntryCount; EnvironmentName indexes this table in declaration order.
const EnvEntry kEnvironment[kEnvironmentEntryCount] = {
    {"ALLUSERSPROFILE", {"Location of the All Users profile.", "Расположение профиля «Все пользователи»."}},
    {"APPDATA", {"Folder where applications store data by default.", "Папка, в которой приложения по умолчанию хранят данные."}},
    {"CD", {"The current directory string.", "Строка текущего каталога."}},
    {"CLIENTNAME", {"Computer name of the client of a remote session.", "Имя компьютера клиента удалённого сеанса."}},
    {"CMDCMDLINE", {"The command line used to start the current command interpreter.",
                    "Командная строка, которой запущен текущий командный интерпретатор."}},
    {"CMDEXTVERSION", {"Version number of the current command processor extensions.",
                       "Номер версии текущих расширений командного процессора."}},
    {"COMMONPROGRAMFILES", {"Folder of the files shared by programs.", "Папка общих файлов программ."}},
    {"COMMONPROGRAMFILES(x86)", {"Folder of the files shared by 32-bit programs on a 64-bit system.",
                                 "Папка общих файлов 32-разрядных программ в 64-разрядной системе."}},
    {"COMPUTERNAME", {"Computer name", "Имя компьютера"}},
    {"COMSPEC", {"Path of the command interpreter.", "Путь командного интерпретатора."}},
    {"DATE", {"The current date.", "Текущая дата."}},
    {"ERRORLEVEL", {"The exit code of the most recently run command.", "Код завершения последней выполненной команды."}},
    {"HOMEDRIVE", {"Drive letter of the user's home directory.", "Буква диска домашнего каталога пользователя."}},
    {"HOMEPATH", {"Full path of the user's home directory.", "Полный путь домашнего каталога пользователя."}},
    {"HOMESHARE", {"Network path of the user's shared home directory.", "Сетевой путь общего домашнего каталога пользователя."}},
    {"LOCALAPPDATA", {"Folder where applications store local data.", "Папка, в которой приложения хранят локальные данные."}},
    {"LOGONSERVER", {"Name of the domain controller that validated the current logon session.",
                     "Имя контроллера домена, проверившего текущий сеанс входа."}},
    {"NUMBER_OF_PROCESSORS", {"Number of processors installed on the computer.", "Число процессоров компьютера."}},
    {"OS", {"The operating system name.", "Название операционной системы."}},
    {"PATH", {"Specifies the search path for executable files.", "Указывает путь поиска исполняемых файлов."}},
    {"PATHEXT", {"File extensions the operating system considers executable.",
                 "Расширения файлов, которые операционная система считает исполняемыми."}},
    {"PROCESSOR_ARCHITECTURE", {"The chip architecture of the processor.", "Архитектура процессора."}},
    {"PROCESSOR_IDENTIFIER", {"Description of the processor.", "Описание процессора."}},
    {"PROCESSOR_LEVEL", {"Model number of the processor.", "Номер модели процессора."}},
    {"PROCESSOR_REVISION", {"Revision number of the processor.", "Номер ревизии процессора."}},
    {"PROGRAMDATA", {"Folder of the program data shared by all users.", "Папка данных программ, общих для всех пользователей."}},
    {"PROGRAMFILES", {"Folder where programs are installed.", "Папка, в которую устанавливаются программы."}},
    {"PROGRAMFILES(x86)", {"Folder where 32-bit programs are installed on a 64-bit system.",
                           "Папка установки 32-разрядных программ в 64-разрядной системе."}},
    {"PROMPT", {"Command-prompt settings of the current interpreter.", "Параметры приглашения текущего интерпретатора."}},
    {"PUBLIC", {"Folder of the public user profile.", "Папка общего профиля пользователей."}},
    {"RANDOM", {"Random decimal number between 0 and 32767.", "Случайное десятичное число от 0 до 32767."}},
    {"SESSIONNAME", {"Name of the current terminal session.", "Имя текущего терминального сеанса."}},
    {"SYSTEMDRIVE", {"The drive that contains the Windows folder.", "Диск, содержащий папку Windows."}},
    {"SYSTEMROOT", {"Location of the Windows folder.", "Расположение папки Windows."}},
    {"TEMP", kTempText},
    {"TMP", kTempText},
    {"TIME", {"The current time.", "Текущее время."}},
    {"USERDOMAIN", {"Name of the domain that contains the user's account.", "Имя домена, содержащего учётную запись пользователя."}},
    {"USERNAME", {"Name of the user who is currently logged on.", "Имя пользователя, выполнившего вход."}},
    {"USERPROFILE", {"Location of the profile of the current user.", "Расположение профиля текущего пользователя."}},
    {"WINDIR", {"Location of the operating system folder.", "Расположение папки операционной системы."}},
};

// Compares case-insensitively and requires equal length. "path" matches "PATH", but "PATH" does
// not match "PATHEXT" because b[4] is still 'E' when a runs out.
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

}  // namespace

// The same error code can give different texts depending on whether a program or a document
// failed.
std::string ShellErrorProgram(int code) { return LookupCode(kShellProgram, code); }
std::string ShellErrorDocument(int code) { return LookupCode(kShellDocument, code); }

// 0 is Today, 1 Sunday through 7 Saturday; negative values or 8 and above give an empty string.
std::string DayNameSundayFirst(int index) {
  if (index == 0) return Tr(kToday);
  return Lookup(kDays, index - 1);
}

std::string DayNameMondayFirst(int index) {
  if (index == 0) return Tr(kToday);
  // The range is checked before % so that 8 is not wrapped around to Monday.
  if (index < 1 || index > 7) return "";
  // 1 Monday through 6 Saturday map straight to kDays; 7 % 7 = 0 selects Sunday.
  return Lookup(kDays, index % 7);  // 7 is Sunday
}

// 1 is Mon through 7 Sun; 0 gives an empty string, not Today.
std::string ShortDayName(int index) { return Lookup(kShortDays, index - 1); }
// Months are 1-based: 0 or 13 gives an empty string.
std::string MonthName(int month) { return Lookup(kMonths, month - 1); }
std::string MonthNameGenitive(int month) { return Lookup(kMonthsGenitive, month - 1); }
std::string ShortMonthName(int month) { return Lookup(kShortMonths, month - 1); }

std::string ColorName(int index) {
  // -1 names the custom-colour choice; 0..15 follow tWinStdColors.
  if (index == -1) return Tr(kCustomColor);
  return Lookup(kColors, index);
}

std::string SizeUnit(int magnitude, bool shortForm) {
  // Magnitudes 0..8 are valid; SizeText passes its power of 1,024 with the short form.
  return shortForm ? Lookup(kShortUnits, magnitude) : Lookup(kLongUnits, magnitude);
}

std::string ArchiveCaption(int code, bool withColon) {
  // The colon and two spaces are appended even when the code is out of range, giving just ":  ".
  return Lookup(kArchiveCaptions, code) + (withColon ? ":  " : "");
}

std::string ArchiveCaptionIn(int code, tZeltParam_Language language) {
  static_assert(std::size(kArchiveCaptions) == kArchiveCaptionCount);
  // Reads the requested language column directly instead of going through Tr.
  return code >= 0 && code < kArchiveCaptionCount ? kArchiveCaptions[code][language] : "";
}

std::string Saying(int number, bool russian) {
  if (number < 1 || number > 6) return "";
  // The russian flag picks the column itself, independent of the interface language.
  return kSayings[number - 1][russian ? zplRussian : zplEnglish];
}

std::string DisplayFilterHelp(int language, bool withHeading) { return FilterHelp(kDisplayFilter, language, withHeading); }
std::string SearchFilterHelp(int language, bool withHeading) { return FilterHelp(kSearchFilter, language, withHeading); }

// Linear search; an unknown name gives an empty string.
std::string EnvironmentDescription(const std::string& name) {
  for (const auto& entry : kEnvironment)
    if (SameName(name, entry.name)) return Tr(entry.text);
  return "";
}

const char* EnvironmentName(int index) {
  // Out of range gives an empty string, never nullptr, so callers can use the result as a C
  // string.
  return index >= 0 && index < kEnvironmentEntryCount ? kEnvironment[index].name : "";
}

}  // namespace zelt
