#include "Cifrado.h"

#include "tarvolib/Claves.h"

#include <sqlite3.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace {

constexpr int LONGITUD_SAL = 16;
constexpr int LONGITUD_CLAVE = 32;

struct ParametrosDerivacion {
    int iteraciones = 64000;
    const EVP_MD* resumen = EVP_sha1();
};

// The engine's own defaults, asked once, so the derived key is the one the
// engine itself would derive from the passphrase.
const ParametrosDerivacion& Parametros()
{
    static const ParametrosDerivacion parametros = [] {
        ParametrosDerivacion p;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            auto leer = [db](const char* sql) -> std::string {
                sqlite3_stmt* st = nullptr;
                std::string valor;
                if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
                    if (const unsigned char* texto = sqlite3_column_text(st, 0))
                        valor = reinterpret_cast<const char*>(texto);
                }
                sqlite3_finalize(st);
                return valor;
            };
            if (int iter = std::atoi(leer("PRAGMA cipher_default_kdf_iter").c_str()); iter > 0)
                p.iteraciones = iter;
            const std::string algoritmo = leer("PRAGMA cipher_default_kdf_algorithm");
            if (algoritmo.find("SHA512") != std::string::npos)
                p.resumen = EVP_sha512();
            else if (algoritmo.find("SHA256") != std::string::npos)
                p.resumen = EVP_sha256();
        }
        sqlite3_close(db);
        return p;
    }();
    return parametros;
}

using Sal = std::array<unsigned char, LONGITUD_SAL>;

// An unencrypted file starts with the engine's plain header and has no salt.
std::optional<Sal> SiHaySal(const Sal& cabecera)
{
    if (std::memcmp(cabecera.data(), "SQLite format 3", 15) == 0)
        return std::nullopt;
    return cabecera;
}

std::optional<Sal> LeerSal(const std::string& ruta)
{
    std::ifstream fichero(ruta, std::ios::binary);
    Sal sal{};
    if (!fichero.read(reinterpret_cast<char*>(sal.data()), sal.size()))
        return std::nullopt;
    return SiHaySal(sal);
}

// Through the file the handle has open already: every connection reads the
// salt, and opening the file a second time costs as much as the rest of a
// small query. The file is read below the engine's encryption, as stored.
std::optional<Sal> LeerSal(sqlite3* db, const std::string& ruta)
{
    sqlite3_file* fichero = nullptr;
    Sal sal{};
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &fichero) == SQLITE_OK && fichero
        && fichero->pMethods && fichero->pMethods->xRead(fichero, sal.data(), LONGITUD_SAL, 0) == SQLITE_OK)
        return SiHaySal(sal);
    return LeerSal(ruta);
}

// The cache is indexed by a digest of salt and password, so it never holds
// the password itself.
std::string Indice(const Sal& sal, const std::string& contrasena)
{
    std::string datos(reinterpret_cast<const char*>(sal.data()), sal.size());
    datos += contrasena;
    // The digest is fetched once and its context kept: looking them up and
    // making them costs more than hashing these few bytes, at every connection.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(),
                                                                                      &EVP_MD_CTX_free);
    unsigned char resumen[SHA256_DIGEST_LENGTH];
    if (!sha256 || !contexto || !EVP_DigestInit_ex2(contexto.get(), sha256, nullptr)
        || !EVP_DigestUpdate(contexto.get(), datos.data(), datos.size())
        || !EVP_DigestFinal_ex(contexto.get(), resumen, nullptr))
        SHA256(reinterpret_cast<const unsigned char*>(datos.data()), datos.size(), resumen);
    OPENSSL_cleanse(datos.data(), datos.size());
    return std::string(reinterpret_cast<char*>(resumen), sizeof resumen);
}

struct Cache {
    std::mutex cerrojo;
    std::map<std::string, std::string> confirmadas;  // index -> raw key text
    std::map<std::string, std::string> pendientes;

    ~Cache()
    {
        for (auto* mapa : {&confirmadas, &pendientes})
            for (auto& [indice, clave] : *mapa)
                OPENSSL_cleanse(clave.data(), clave.size());
    }
};

Cache& LaCache()
{
    static Cache cache;
    return cache;
}

struct Contador {
    std::mutex cerrojo;
    claves::Derivaciones hechas;
};

Contador& ElContador()
{
    static Contador contador;
    return contador;
}

// "x'<hex>'": the engine's form for a raw key; the salt stays the file's own.
std::string ClaveBruta(const Sal& sal, const std::string& contrasena)
{
    const ParametrosDerivacion& p = Parametros();
    unsigned char clave[LONGITUD_CLAVE];
    const auto inicio = std::chrono::steady_clock::now();
    PKCS5_PBKDF2_HMAC(contrasena.data(), static_cast<int>(contrasena.size()), sal.data(), sal.size(),
                      p.iteraciones, p.resumen, sizeof clave, clave);
    {
        Contador& contador = ElContador();
        std::lock_guard<std::mutex> guarda(contador.cerrojo);
        ++contador.hechas.cuantas;
        contador.hechas.milisegundos +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    }
    static const char* const hex = "0123456789ABCDEF";
    std::string texto = "x'";
    for (unsigned char octeto : clave) {
        texto += hex[octeto >> 4];
        texto += hex[octeto & 0x0F];
    }
    texto += '\'';
    OPENSSL_cleanse(clave, sizeof clave);
    return texto;
}

// The page size each file opened with last, by its path.
struct Paginas {
    std::mutex cerrojo;
    std::unordered_map<std::string, int> porFichero;
};

Paginas& LasPaginas()
{
    static Paginas paginas;
    return paginas;
}

// The page size in the header of the journal beside the file, when there is
// one: the engine plays a journal back with the page size it names. 0 when
// there is none (the usual case: a missing file costs one failed open).
int PaginaDelDiario(const std::string& ruta)
{
    const int fd = ::open((ruta + "-journal").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    static constexpr unsigned char MAGICO[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char cabecera[28];
    const bool leida = ::pread(fd, cabecera, sizeof cabecera, 0) == static_cast<ssize_t>(sizeof cabecera);
    ::close(fd);
    if (!leida || std::memcmp(cabecera, MAGICO, sizeof MAGICO) != 0)
        return 0;
    const int pagina = (cabecera[24] << 24) | (cabecera[25] << 16) | (cabecera[26] << 8) | cabecera[27];
    return pagina == claves::PAGINA_CIFRADA || pagina == cifrado::PAGINA_ANTIGUA ? pagina : 0;
}

}  // namespace

namespace cifrado {

bool AplicarClave(sqlite3* db, const std::string& ruta, const std::string& contrasena, int pagina,
                  std::string& indice, bool& claveEnCache)
{
    claveEnCache = false;
    indice.clear();
    const auto sal = LeerSal(db, ruta);
    if (!sal)  // not an encrypted file of ours: let the engine judge the passphrase
        return sqlite3_key(db, contrasena.data(), static_cast<int>(contrasena.size())) == SQLITE_OK
               && FijarPagina(db, pagina);

    indice = Indice(*sal, contrasena);
    std::string clave;
    {
        Cache& cache = LaCache();
        std::lock_guard<std::mutex> guarda(cache.cerrojo);
        if (auto it = cache.confirmadas.find(indice); it != cache.confirmadas.end()) {
            clave = it->second;
            claveEnCache = true;
        } else if (auto pendiente = cache.pendientes.find(indice); pendiente != cache.pendientes.end()) {
            clave = pendiente->second;  // derived for a try with the other page size
        }
    }
    if (clave.empty()) {
        clave = ClaveBruta(*sal, contrasena);
        Cache& cache = LaCache();
        std::lock_guard<std::mutex> guarda(cache.cerrojo);
        cache.pendientes[indice] = clave;
    }
    const bool ok = sqlite3_key(db, clave.data(), static_cast<int>(clave.size())) == SQLITE_OK;
    OPENSSL_cleanse(clave.data(), clave.size());
    return ok && FijarPagina(db, pagina);
}

bool FijarPagina(sqlite3* db, int pagina)
{
    const std::string sql = "PRAGMA cipher_page_size = " + std::to_string(pagina);
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::vector<int> PaginasAProbar(const std::string& ruta)
{
    if (const int diario = PaginaDelDiario(ruta))
        return {diario};
    int primera = claves::PAGINA_CIFRADA;
    {
        Paginas& paginas = LasPaginas();
        std::lock_guard<std::mutex> guarda(paginas.cerrojo);
        if (auto it = paginas.porFichero.find(ruta); it != paginas.porFichero.end())
            primera = it->second;
    }
    return {primera, primera == claves::PAGINA_CIFRADA ? PAGINA_ANTIGUA : claves::PAGINA_CIFRADA};
}

void RecordarPagina(const std::string& ruta, int pagina)
{
    Paginas& paginas = LasPaginas();
    std::lock_guard<std::mutex> guarda(paginas.cerrojo);
    paginas.porFichero[ruta] = pagina;
}

void ConfirmarClave(const std::string& indice)
{
    if (indice.empty())
        return;
    Cache& cache = LaCache();
    std::lock_guard<std::mutex> guarda(cache.cerrojo);
    if (auto it = cache.pendientes.find(indice); it != cache.pendientes.end()) {
        cache.confirmadas[indice] = std::move(it->second);
        cache.pendientes.erase(it);
    }
}

void OlvidarClave(const std::string& indice)
{
    if (indice.empty())
        return;
    Cache& cache = LaCache();
    std::lock_guard<std::mutex> guarda(cache.cerrojo);
    for (auto* mapa : {&cache.confirmadas, &cache.pendientes})
        if (auto it = mapa->find(indice); it != mapa->end()) {
            OPENSSL_cleanse(it->second.data(), it->second.size());
            mapa->erase(it);
        }
}

std::string ClaveConSal(const std::string& ruta, const std::string& contrasena)
{
    const auto sal = LeerSal(ruta);
    if (!sal)
        return {};
    const std::string indice = Indice(*sal, contrasena);
    std::string clave;
    {
        Cache& cache = LaCache();
        std::lock_guard<std::mutex> guarda(cache.cerrojo);
        if (auto it = cache.confirmadas.find(indice); it != cache.confirmadas.end())
            clave = it->second;
    }
    if (clave.empty())
        clave = ::ClaveBruta(*sal, contrasena);
    static const char* const hex = "0123456789ABCDEF";
    clave.pop_back();  // the closing quote
    for (unsigned char octeto : *sal) {
        clave += hex[octeto >> 4];
        clave += hex[octeto & 0x0F];
    }
    clave += '\'';
    return clave;
}

long ClavesDerivadas() { return claves::DerivacionesHechas().cuantas; }

}  // namespace cifrado

namespace claves {

std::string ClaveBruta(const std::string& ruta, const std::string& contrasena)
{
    const auto sal = LeerSal(ruta);
    return sal ? ::ClaveBruta(*sal, contrasena) : std::string();
}

Derivaciones DerivacionesHechas()
{
    Contador& contador = ElContador();
    std::lock_guard<std::mutex> guarda(contador.cerrojo);
    return contador.hechas;
}

}  // namespace claves
