// The genre names of ID3 tags, by number, in both interface languages.
#include "formats/ZeltMp3.h"

#include <cstdio>

namespace zelt::formats {
namespace {

// English genre names indexed directly by the tag's genre byte, so entry 0 is genre 0;
// Mp3GenreName reads it only for numbers below kMp3GenreCount.
const char* const kEnglish[kMp3GenreCount] = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip- Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alternative Rock", "Bass", "Soul",
    "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle",
    "Native American", "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer",
    "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll",
    "Hard Rock", "Folk", "Folk-Rock", "National Folk", "Swing", "Fast Fusion", "Bebop", "Latin",
    "Revival", "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock", "Progressive Rock",
    "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening",
    "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony",
    "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba",
    "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "Acapella", "Euro-House", "Dance Hall", "Goa", "Drum & Bass", "Club-House",
    "Hardcore", "Terror", "Indie", "BritPop", "Negropunk", "Polsk Punk", "Beat",
    "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover", "Contemporary Christian",
    "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "JPop", "SynthPop",
};

// Russian names in the same order as kEnglish, so one genre number picks the matching name in
// either table; several entries keep the English name.
const char* const kRussian[kMp3GenreCount] = {
    "Блюз", "Класический рок", "Кантри", "Танцевальная", "Диско", "Фанк", "Гранж", "Хип-Хоп",
    "Джаз", "Метал", "Музыка нью-эйдж", "Старая песня", "Другой", "Поп", "Ритм-энд-блюз", "Рэп",
    "Реггей", "Рок", "Техно", "Индастриал", "Альтернатива", "Ска", "Дэт-ме?тал", "Шутка",
    "фонограмма", "Евро-Техно", "Эмбиент", "Трип-хоп", "Вокал", "Джаз+Фанк", "Фьюжн", "Транс",
    "Классическая", "Инструментальная", "Эйсид-хаус", "Клубная", "Музыка из игр", "Аудиоклип",
    "Госпел", "Пауэр-нойз", "Альтернативный рок", "Бас", "Soul", "Панк", "Космическая",
    "Музыка для медитации", "Инструментальная поп", "Инструментальная рок", "Этническая",
    "Готическая", "Darkwave", "Техно-индустриальная", "электронная", "Поп-фолк", "Танцевальная",
    "Dream", "Южный рок", "Comedy", "Культовая", "Гангста", "Топ 40", "Christian Rap", "Поп/Фанк",
    "Jungle", "Америсанская", "Кабаре", "Новая волна", "Психоделический рок", "Бредовая",
    "Showtunes", "Trailer", "Lo-Fi", "Семейная", "Acid Punk", "Acid Jazz", "Полька", "Ретро",
    "Musical", "Rock & Roll", "Тяжёлый рок", "Народная", "Фолк-рок", "Национальная", "Свинг",
    "Быстрая", "Бибоп", "Latin", "Возрождение", "Кельтская", "Блюграсс", "Авангардная",
    "Готический рок", "Прогрессивный рок", "Психоделический рок", "Симфонический рок", "Slow Rock",
    "Биг-бенд", "Хоровая", "Лёгкая музыка", "Акустическая", "Юмор", "Речь", "Шансон", "Опера",
    "Камерная музыка", "Соната", "Симфония", "Booty Bass", "Primus", "Porn Groove", "Сатира",
    "Slow Jam", "Клубная", "Танго", "Самба", "Фольклор", "Баллада", "Рок-баллада", "Rhythmic Soul",
    "Вольный стиль", "Дуэт", "Панк-рок", "Соло на барабанах", "А капелла", "Euro-House", "Дансинг",
    "Гоа", "Барабан и бас", "Club-House", "Hardcore", "Terror", "Независимая", "Британская музыка",
    "Негритянская", "Польская", "Beat", "Christian Gangsta Rap", "Хэви-метал", "Блэк-метал",
    "Кроссовер", "Современная христианская", "Христианский рок", "Merengue", "Сальса",
    "Thrash Metal", "Аниме", "JPop", "Синти-поп",
};

}  // namespace

// Returns the genre's display name in the chosen language, or the number in parentheses when the
// number is not below kMp3GenreCount.
std::string Mp3GenreName(uint8_t genre, tZeltParam_Language language) {
  // Any language value other than zplRussian falls back to the English table, and the index is
  // checked against kMp3GenreCount before either table is read.
  if (genre < kMp3GenreCount) return language == zplRussian ? kRussian[genre] : kEnglish[genre];
  // Eight bytes hold the longest possible result, "(255)", plus its terminator, since a uint8_t
  // never exceeds 255.
  char text[8];
  // The byte is promoted to int for %d; when genre 200 is not below kMp3GenreCount, the text is
  // "(200)".
  std::snprintf(text, sizeof text, "(%d)", genre);
  // The stack buffer is copied into the returned std::string before the array goes out of scope.
  return text;
}

}  // namespace zelt::formats
