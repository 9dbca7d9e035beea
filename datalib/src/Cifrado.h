#pragma once
// Keys of encrypted files. Deriving a key from a passphrase is deliberately
// slow (tens of milliseconds), and every operation opens its own connection,
// so the derived key is kept in memory per (file salt, password) and later
// connections open with the raw key.

#include <string>
#include <vector>

#include "tarvolib/Claves.h"

struct sqlite3;

namespace cifrado {

// The cipher page size of the files made before PAGINA_CIFRADA: they keep
// opening until they are rewritten.
inline constexpr int PAGINA_ANTIGUA = 1024;

// Keys an open handle for the file at `ruta` with `contrasena`, and gives it
// the cipher page size `pagina`, both before the first read. Answers false
// only when the engine refuses the key. `indice` receives the key's place in
// the cache (empty for a file without salt), for the two calls below. A key
// derived by an earlier try of the same open is used again, not derived anew.
bool AplicarClave(sqlite3* db, const std::string& ruta, const std::string& contrasena, int pagina,
                  std::string& indice, bool& claveEnCache);

// Gives a keyed handle the cipher page size (and the engine's page size with
// it) before its first read.
bool FijarPagina(sqlite3* db, int pagina);

// The cipher page sizes to try for the encrypted file at `ruta`, in order.
// Nothing in an encrypted file tells its page size, and a wrong one only
// shows as a refused key: the size that opened the file last in this process
// comes first (a new file: PAGINA_CIFRADA), then the other. A journal beside
// the file names the size it was written with, and then that size alone is
// tried, since a journal played back with another size would spoil the file.
std::vector<int> PaginasAProbar(const std::string& ruta);

// The size that opened the file, to try first next time.
void RecordarPagina(const std::string& ruta, int pagina);

// Called once a connection keyed by AplicarClave proved readable: the
// derived key is worth keeping.
void ConfirmarClave(const std::string& indice);

// Drops a cached key that did not open its file.
void OlvidarClave(const std::string& indice);

// The raw key of the encrypted file at `ruta` for `contrasena` with the
// file's salt after it ("x'<key><salt>'"): keyed so, a new file gets that
// salt, and then opens with the password exactly as the file does. Taken
// from the cache when the file was opened before; empty when `ruta` has no
// salt. A secret: never print or log it.
std::string ClaveConSal(const std::string& ruta, const std::string& contrasena);

// How many keys this process has derived from a password so far.
long ClavesDerivadas();

}  // namespace cifrado
