#pragma once
// Text comparison for queries. Every connection gets:
//  - the collation NOCASE_ES: case and accents ignored (á, Á and A are one
//    letter), with Ñ sorted between N and O, as discriminants must compare;
//  - a LIKE that takes letters as the collation does: "alava" finds
//    "Araba/Álava", "ñ" finds "Ñ" but not "N".

#include <string>

struct sqlite3;

namespace textos {

inline constexpr const char* COLACION_ES = "NOCASE_ES";

bool RegistrarFunciones(sqlite3* db);

// Exposed for tests: <0, 0, >0 as the collation orders a and b.
int CompararEs(const std::string& a, const std::string& b);
bool CoincidePatron(const std::string& texto, const std::string& patron, char32_t escape = 0);

}  // namespace textos
