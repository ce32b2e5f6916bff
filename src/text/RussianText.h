// Russian text in code page 1251: case folding, the Russian-aware comparison and sort, and
// first capitals.
#pragma once
#include <string>
#include <vector>

namespace zelt::text {

// The library's own folding: Latin A-Z, Cyrillic А-Я and Ё only; other bytes stay.
char AnsiLowerChar(char c);
char AnsiUpperChar(char c);
std::string AnsiLowerStr(std::string s);
std::string AnsiUpperStr(std::string s);

// The system's folding of code page 1251: every letter of the code page that has a case pair
// (Ў/ў, Є/є, І/і, Ґ/ґ, Ђ/ђ and the others as well).
char SystemLower1251(char c);
char SystemUpper1251(char c);
// The whole table of SystemLower1251, for searches that fold blocks of bytes.
const unsigned char* SystemLower1251Table();

// Russian order of two lines: their lower-case forms cut to 255 characters, "ё" counted as
// "е", compared as unsigned bytes with the shorter padded by zeros. <0, 0 or >0.
int CompareRussian(const std::string& a, const std::string& b);

// Sorts in Russian order by quicksort with the middle element as pivot, exchanging equal
// elements from both ends, so equal lines end up in that algorithm's order.
void SortRussian(std::vector<std::string>& lines);

// A small Russian letter (а-я, ё) at the start of the line becomes a capital; blank lines and
// lines starting with anything else stay as they are.
std::string FirstCapital(const std::string& line);

// The length a two-language text entry needs: the larger of the two character counts.
size_t ZplLength(size_t englishLength, size_t russianLength);

}  // namespace zelt::text
