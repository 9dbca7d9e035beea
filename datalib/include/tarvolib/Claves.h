#pragma once
// What tools outside the program may ask about the keys of encrypted files:
// the raw key that a file opens with, and the time this process has spent
// deriving keys from passwords (the one slow step of opening a file).

#include <string>

namespace claves {

// The cipher page size of the library's encrypted files (and the engine's
// page size with it). A tool that opens one with its raw key, or the stock
// shell with the password, sets it before the first read:
// PRAGMA cipher_page_size = 4096. Files made before it have 1024-byte pages;
// they keep opening until `tarvo-setup --actualizar` rewrites them.
inline constexpr int PAGINA_CIFRADA = 4096;

// The raw key ("x'<hex>'", the engine's form) of the encrypted file at
// `ruta` for `contrasena`, derived as the library derives it; empty when the
// file is not one of ours or cannot be read. It is a secret: never print or
// log it.
std::string ClaveBruta(const std::string& ruta, const std::string& contrasena);

struct Derivaciones {
    long cuantas = 0;
    double milisegundos = 0;
};

// Every derivation of this process so far.
Derivaciones DerivacionesHechas();

}  // namespace claves
