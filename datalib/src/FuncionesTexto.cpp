#include "FuncionesTexto.h"

#include <sqlite3.h>

#include <vector>

#include "tarvolib/Utf8.h"

namespace {

// The code point at s[i], moving i past it; a malformed byte stands for itself.
char32_t Siguiente(const unsigned char* s, size_t n, size_t& i)
{
    return utf8::Siguiente(s, n, i).codigo;
}

// Into `salida`, whose storage is reused.
void Decodificar(const unsigned char* s, size_t n, std::u32string& salida)
{
    salida.clear();
    for (size_t i = 0; i < n;)
        salida.push_back(Siguiente(s, n, i));
}

std::u32string Decodificar(const unsigned char* s, size_t n)
{
    std::u32string salida;
    salida.reserve(n);
    Decodificar(s, n, salida);
    return salida;
}

// Capital form of the Latin letters, accented ones included.
char32_t Capital(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    return c;
}

// Sort weight: case ignored, accented vowels (and Ç) with their base letter,
// and Ñ between N and O. Weights are doubled so that Ñ fits in between. Two
// letters of the same weight are the same letter to the collation and to
// LIKE, so that a search finds what its list sorts together.
unsigned long Peso(char32_t c)
{
    c = Capital(c);
    switch (c) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5: c = U'A'; break;
    case 0xC7: c = U'C'; break;
    case 0xC8: case 0xC9: case 0xCA: case 0xCB: c = U'E'; break;
    case 0xCC: case 0xCD: case 0xCE: case 0xCF: c = U'I'; break;
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: c = U'O'; break;
    case 0xD9: case 0xDA: case 0xDB: case 0xDC: c = U'U'; break;
    case 0xD1: return 2ul * U'N' + 1;
    default: break;
    }
    return 2ul * c;
}

// Letter by letter as they are decoded: sorting calls this for every pair
// it compares, so nothing is allocated.
int Colacion(void*, int na, const void* a, int nb, const void* b)
{
    const auto* ta = static_cast<const unsigned char*>(a);
    const auto* tb = static_cast<const unsigned char*>(b);
    const auto la = static_cast<size_t>(na), lb = static_cast<size_t>(nb);
    size_t ia = 0, ib = 0;
    while (ia < la && ib < lb) {
        const unsigned long pa = Peso(Siguiente(ta, la, ia)), pb = Peso(Siguiente(tb, lb, ib));
        if (pa != pb)
            return pa < pb ? -1 : 1;
    }
    // The one with letters left is the longer.
    if (ia < la)
        return 1;
    if (ib < lb)
        return -1;
    return 0;
}

// LIKE with % and _; letters compared by their weight: case and accents
// ignored ("alava" finds "Álava"), Ñ apart from N, as the collation has them.
bool Coincide(const char32_t* t, const char32_t* tFin, const char32_t* p, const char32_t* pFin, char32_t escape)
{
    while (p < pFin) {
        char32_t c = *p;
        if (escape != 0 && c == escape) {
            ++p;
            if (p == pFin)
                return false;
            if (t == tFin || Peso(*t) != Peso(*p))
                return false;
            ++t;
            ++p;
            continue;
        }
        if (c == U'%') {
            while (p < pFin && *p == U'%')
                ++p;
            if (p == pFin)
                return true;
            for (const char32_t* resto = t; resto <= tFin; ++resto)
                if (Coincide(resto, tFin, p, pFin, escape))
                    return true;
            return false;
        }
        if (t == tFin)
            return false;
        if (c != U'_' && Peso(*t) != Peso(c))
            return false;
        ++t;
        ++p;
    }
    return t == tFin;
}

void FuncionLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text [, escape]) as the engine calls it for "text LIKE pattern".
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t escape = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(argv[2]);
        std::u32string esc = Decodificar(e, static_cast<size_t>(sqlite3_value_bytes(argv[2])));
        if (esc.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = esc[0];
    }
    const unsigned char* patronBytes = sqlite3_value_text(argv[0]);
    const auto patronLargo = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    const unsigned char* textoBytes = sqlite3_value_text(argv[1]);
    const auto textoLargo = static_cast<size_t>(sqlite3_value_bytes(argv[1]));
    // Called once a row: the decoded texts keep their storage between calls.
    thread_local std::u32string patron, texto;
    Decodificar(patronBytes, patronLargo, patron);
    Decodificar(textoBytes, textoLargo, texto);
    sqlite3_result_int(ctx, Coincide(texto.data(), texto.data() + texto.size(), patron.data(),
                                     patron.data() + patron.size(), escape));
}

}  // namespace

namespace textos {

bool RegistrarFunciones(sqlite3* db)
{
    const int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_collation(db, COLACION_ES, SQLITE_UTF8, nullptr, Colacion) == SQLITE_OK
        && sqlite3_create_function(db, "like", 2, banderas, nullptr, FuncionLike, nullptr, nullptr) == SQLITE_OK
        && sqlite3_create_function(db, "like", 3, banderas, nullptr, FuncionLike, nullptr, nullptr) == SQLITE_OK;
}

int CompararEs(const std::string& a, const std::string& b)
{
    return Colacion(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

bool CoincidePatron(const std::string& texto, const std::string& patron, char32_t escape)
{
    const std::u32string t = Decodificar(reinterpret_cast<const unsigned char*>(texto.data()), texto.size());
    const std::u32string p = Decodificar(reinterpret_cast<const unsigned char*>(patron.data()), patron.size());
    return Coincide(t.data(), t.data() + t.size(), p.data(), p.data() + p.size(), escape);
}

}  // namespace textos
