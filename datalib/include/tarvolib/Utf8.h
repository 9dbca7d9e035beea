#pragma once
// UTF-8 decoding, written once for the library's text functions, the
// configuration file's Windows-1252 conversion and the importers. Header
// only: the comparison functions call it for every letter they compare.

#include <cstddef>
#include <string>

namespace utf8 {

struct Caracter {
    char32_t codigo;
    bool valido;  // false: the byte at the start of a malformed sequence
};

// The character that starts at s[i], moving i past it. A byte that does not
// start a well-formed sequence (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, a code beyond U+10FFFF) is not
// valid: it stands for itself and i moves one byte on.
inline Caracter Siguiente(const unsigned char* s, size_t n, size_t& i)
{
    const unsigned char c = s[i];
    if (c < 0x80) {
        ++i;
        return {c, true};
    }
    size_t largo;
    char32_t codigo, minimo;
    if ((c & 0xE0) == 0xC0) {
        largo = 2, codigo = c & 0x1F, minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        largo = 3, codigo = c & 0x0F, minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        largo = 4, codigo = c & 0x07, minimo = 0x10000;
    } else {
        ++i;
        return {c, false};
    }
    if (i + largo > n) {
        ++i;
        return {c, false};
    }
    for (size_t k = 1; k < largo; ++k) {
        const unsigned char d = s[i + k];
        if ((d & 0xC0) != 0x80) {
            ++i;
            return {c, false};
        }
        codigo = (codigo << 6) | (d & 0x3F);
    }
    if (codigo < minimo || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) {
        ++i;
        return {c, false};
    }
    i += largo;
    return {codigo, true};
}

inline Caracter Siguiente(const std::string& texto, size_t& i)
{
    return Siguiente(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), i);
}

// Whether the whole text is well-formed UTF-8.
inline bool Valido(const std::string& texto)
{
    for (size_t i = 0; i < texto.size();)
        if (!Siguiente(texto, i).valido)
            return false;
    return true;
}

// The character `c` appended to `salida` in UTF-8.
inline void Anadir(std::string& salida, char32_t c)
{
    if (c < 0x80) {
        salida += static_cast<char>(c);
    } else if (c < 0x800) {
        salida += static_cast<char>(0xC0 | (c >> 6));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        salida += static_cast<char>(0xE0 | (c >> 12));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        salida += static_cast<char>(0xF0 | (c >> 18));
        salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace utf8
