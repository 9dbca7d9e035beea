#pragma once
// Keys of encrypted files. Deriving a key from a passphrase is deliberately
// slow (tens of milliseconds), and every operation opens its own connection,
// so the derived key is kept in memory per (file salt, password) and later
// connections open with the raw key.

#include <string>

struct sqlite3;

namespace cifrado {

// Keys an open handle for the file at `ruta` with `contrasena`. Answers false
// only when the engine refuses the key. `indice` receives the key's place in
// the cache (empty for a file without salt), for the two calls below.
bool AplicarClave(sqlite3* db, const std::string& ruta, const std::string& contrasena, std::string& indice,
                  bool& claveEnCache);

// Called once a connection keyed by AplicarClave proved readable: the
// derived key is worth keeping.
void ConfirmarClave(const std::string& indice);

// Drops a cached key that did not open its file.
void OlvidarClave(const std::string& indice);

// How many keys this process has derived from a password so far.
long ClavesDerivadas();

}  // namespace cifrado
