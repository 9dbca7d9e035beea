/*
 * Converts between Windows-1252 and UTF-8, reads one value from a bounded INI file, and reads and
 * applies the installation's scrambling key. Text enters and leaves these routines as UTF-8.
 * Leer_Ini and Codificar_Clave work on single-byte codes inside and convert only at their edges,
 * with Caracter and Codigo mapping each way through one table. Dentro_De_Carpeta compares paths
 * component by component, first as written and then with links resolved.
 */
#include "config/ModIni.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <strings.h>

#include "tarvolib/Utf8.h"

namespace {

// Unicode of the Windows-1252 codes 0x80-0x9F; unassigned codes keep their number.
constexpr std::array<char32_t, 32> ALTOS{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Caracter(unsigned char codigo)
{
    return (codigo >= 0x80 && codigo <= 0x9F) ? ALTOS[codigo - 0x80] : codigo;
}

int Codigo(char32_t c)
{
    // Codes below 0x80 and from 0xA0 to 0xFF stand for themselves. The others are found by
    // searching the table, and a character absent from it gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (size_t i = 0; i < ALTOS.size(); ++i)
        if (ALTOS[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string Recortar(const std::string& texto)
{
    // Only spaces and tabs are trimmed. A text that is all blanks becomes empty.
    const size_t inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string::npos)
        return {};
    const size_t fin = texto.find_last_not_of(" \t");
    return texto.substr(inicio, fin - inicio + 1);
}

}  // namespace

std::string Cp1252AUtf8(const std::string& bytes)
{
    std::string salida;
    salida.reserve(bytes.size());
    for (unsigned char b : bytes)
        utf8::Anadir(salida, Caracter(b));
    return salida;
}

bool Utf8ACp1252(const std::string& texto, std::string& bytes)
{
    bytes.clear();
    bool completo = true;
    for (size_t i = 0; i < texto.size();) {
        const utf8::Caracter c = utf8::Siguiente(texto, i);
        // A malformed UTF-8 sequence is treated like an unmappable character and becomes '?'.
        const int codigo = c.valido ? Codigo(c.codigo) : -1;
        if (codigo < 0) {
            bytes += '?';
            completo = false;
        } else {
            bytes += static_cast<char>(codigo);
        }
    }
    return completo;
}

LecturaAcotada Comprobar_Ini(const std::string& fichero)
{
    LecturaAcotada lectura = Leer_Fichero_Acotado(fichero, LARGO_MAXIMO_INI, true);
    // Only the outcome is kept, so the check reports exactly what Leer_Ini's own read would hit.
    lectura.contenido.clear();
    return lectura;
}

std::string Leer_Ini(const std::string& seccion, const std::string& clave, const std::string& fichero)
{
    LecturaAcotada lectura = Leer_Fichero_Acotado(fichero, LARGO_MAXIMO_INI, true);
    if (lectura.fallo != FalloLectura::Ninguno)
        return {};
    std::istringstream entrada(std::move(lectura.contenido));
    const std::string seccionBuscada = Recortar(seccion);
    const std::string claveBuscada = Recortar(clave);
    bool enSeccion = false;
    std::string linea;
    while (std::getline(entrada, linea)) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        const std::string limpia = Recortar(linea);
        // A header without ']' is ignored, so the current section goes on. Any other header starts
        // or ends the wanted section.
        if (!limpia.empty() && limpia.front() == '[') {
            const size_t cierre = limpia.find(']');
            if (cierre == std::string::npos)
                continue;
            enSeccion = strcasecmp(Recortar(limpia.substr(1, cierre - 1)).c_str(), seccionBuscada.c_str()) == 0;
            continue;
        }
        if (!enSeccion)
            continue;
        // Lines without '=' are skipped. The first matching key in the section wins, even if the
        // key repeats.
        const size_t igual = limpia.find('=');
        if (igual == std::string::npos)
            continue;
        if (strcasecmp(Recortar(limpia.substr(0, igual)).c_str(), claveBuscada.c_str()) != 0)
            continue;
        std::string valor = Recortar(limpia.substr(igual + 1));
        // Quotes are stripped only as a matching pair, so "abc' keeps both of its quote
        // characters.
        if (valor.size() >= 2 && (valor.front() == '"' || valor.front() == '\'') && valor.back() == valor.front())
            valor = valor.substr(1, valor.size() - 2);
        // The cut counts single-byte characters, before conversion to UTF-8.
        if (valor.size() > LARGO_MAXIMO_VALOR_INI)
            valor.resize(LARGO_MAXIMO_VALOR_INI);
        return Cp1252AUtf8(valor);
    }
    return {};
}

std::string Obtener_Usuario()
{
    // The platform call gets a buffer of 100 characters: longer names do not fit.
    constexpr size_t LARGO_BUFFER = 100;
    std::string nombre;
    if (const passwd* cuenta = getpwuid(geteuid()); cuenta && cuenta->pw_name)
        nombre = cuenta->pw_name;
    // An empty name, or one of 100 characters or more, gives "DEFAULT".
    if (nombre.empty() || nombre.size() >= LARGO_BUFFER)
        return "DEFAULT";
    return nombre;
}

std::string Codificar_Clave(const std::string& clave, const std::string& texto, int modo)
{
    if (texto.empty() || (modo != 1 && modo != 2))
        return {};
    std::string bytesClave, bytesTexto;
    Utf8ACp1252(clave, bytesClave);
    Utf8ACp1252(texto, bytesTexto);
    // The results of the conversions are ignored: unmappable characters take part as '?'. Only a
    // key that is empty after conversion gives up.
    if (bytesClave.empty())
        return {};
    const size_t n = bytesClave.size();
    size_t p = 0;
    std::string resultado;
    resultado.reserve(bytesTexto.size());
    for (unsigned char c : bytesTexto) {
        // Key positions run 1, 2, ..., n-1 and start again: the last key
        // character is never used (with one character, that one throughout).
        p = (p + 1 >= n) ? 1 : p + 1;
        const int codigoClave = static_cast<unsigned char>(bytesClave[std::min(p, n) - 1]);
        int codigo = c;
        if (modo == 1) {
            // The wrap uses 255, and unscrambling undoes it. For example, 200 + 100 = 300 becomes
            // 45, and 45 - 100 = -55 becomes 200 again.
            codigo += codigoClave;
            if (codigo > 255)
                codigo -= 255;
        } else {
            codigo -= codigoClave;
            if (codigo < 0)
                codigo += 255;
        }
        resultado += static_cast<char>(codigo);
    }
    return Cp1252AUtf8(resultado);
}

LecturaAcotada Leer_Fichero_Clave(const std::string& fichero, std::string& clave)
{
    clave.clear();
    // Links are not followed, and the bound is the key plus "\r\n". For example, "ABCDEFGHI\r\n"
    // is 11 bytes and fits.
    LecturaAcotada lectura = Leer_Fichero_Acotado(fichero, LARGO_MAXIMO_FICHERO_CLAVE, false);
    if (lectura.fallo != FalloLectura::Ninguno)
        return lectura;
    std::string linea = std::move(lectura.contenido);
    lectura.contenido.clear();
    // One line: the key, then at most its line end.
    if (!linea.empty() && linea.back() == '\n')
        linea.pop_back();
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    if (linea.size() > static_cast<size_t>(LONGITUD_CLAVE_INSTALACION) || linea.find('\n') != std::string::npos) {
        lectura.fallo = FalloLectura::Grande;
        return lectura;
    }
    clave = Cp1252AUtf8(linea);
    return lectura;
}

std::string Leer_Clave_Instalacion(const std::string& fichero)
{
    std::string clave;
    // The outcome is dropped. Leer_Fichero_Clave leaves the key empty on every failure.
    Leer_Fichero_Clave(fichero, clave);
    return clave;
}

namespace {

// Absolute, without "." or "..", and without a trailing separator.
std::filesystem::path Normal(const std::filesystem::path& ruta)
{
    std::error_code ec;
    // If the path cannot be made absolute, the error is ignored and the path is only normalized
    // lexically.
    std::filesystem::path normal = std::filesystem::absolute(ruta, ec).lexically_normal();
    // "/a/b/" ends in an empty filename, so its parent "/a/b" is used instead. The root "/" has no
    // relative path and is kept as it is.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

bool Empieza(const std::filesystem::path& ruta, const std::filesystem::path& carpeta)
{
    // The comparison goes component by component, so "/a/bc" is not inside "/a/b".
    return std::mismatch(carpeta.begin(), carpeta.end(), ruta.begin(), ruta.end()).first == carpeta.end();
}

}  // namespace

bool Dentro_De_Carpeta(const std::string& ruta, const std::string& carpeta)
{
    if (ruta.empty() || carpeta.empty())
        return false;
    // The lexical test comes first and needs no filesystem access. Links are resolved only when it
    // fails.
    if (Empieza(Normal(ruta), Normal(carpeta)))
        return true;
    std::error_code ec, ec2;
    const std::filesystem::path real = std::filesystem::weakly_canonical(Normal(ruta), ec);
    const std::filesystem::path carpetaReal = std::filesystem::weakly_canonical(Normal(carpeta), ec2);
    // If either path cannot be resolved, the answer is false.
    return !ec && !ec2 && Empieza(Normal(real), Normal(carpetaReal));
}
