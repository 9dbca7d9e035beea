#include "setup/Instalacion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "setup/DatosDemo.h"
#include "shell/ModIni.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/clsAdo05.h"

namespace fs = std::filesystem;
using namespace instalacion;

namespace {

std::string RutaBase(const std::string& carpeta, const char* base)
{
    return (fs::path(carpeta) / (std::string(base) + "." + EXTENSION)).string();
}

std::string Carpeta(const fs::path& ruta)
{
    std::string texto = ruta.lexically_normal().string();
    if (texto.empty() || texto.back() != '/')
        texto += '/';
    return texto;
}

std::string Aleatorio(const std::string& alfabeto, size_t largo)
{
    std::random_device fuente;
    std::uniform_int_distribution<size_t> reparto(0, alfabeto.size() - 1);
    std::string texto;
    for (size_t i = 0; i < largo; ++i)
        texto += alfabeto[reparto(fuente)];
    return texto;
}

bool EscribirFichero(const fs::path& ruta, const std::string& contenido, mode_t permisos, std::string& error)
{
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC, permisos);
    if (fd < 0) {
        error = "cannot write " + ruta.string() + ": " + std::strerror(errno);
        return false;
    }
    ::fchmod(fd, permisos);
    const bool ok = ::write(fd, contenido.data(), contenido.size()) == static_cast<ssize_t>(contenido.size());
    if (!ok)
        error = "cannot write " + ruta.string() + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

bool ContenidoIni(const fs::path& carpeta, const std::string& baspwd, std::string& bytes, std::string& error)
{
    const std::string raiz = Carpeta(carpeta);
    const std::string texto = std::string("[Parametros]\r\n")
                              + "UBICA=" + raiz + "datos/\r\n"
                              + "EXTENBAS=" + EXTENSION + "\r\n"
                              + "BASDG=" + BASE_TRABAJO + "\r\n"
                              + "BASREEF=" + BASE_REFERENCIA + "\r\n"
                              + "BASAX=" + BASE_AUXILIAR + "\r\n"
                              + "BASPWD=" + baspwd + "\r\n"
                              + "UBIRPT=" + raiz + "informes/\r\n"
                              + "FICHA=" + FICHA + "\r\n"
                              + "\r\n[Disk]\r\n"
                              + "BASDISK=" + BASE_DISCO + "\r\n"
                              + "UBIDISK=" + raiz + "disco/\r\n"
                              + "UBIFICH=" + raiz + "exportar/\r\n"
                              + "UBITMP=" + raiz + "tmp/\r\n"
                              + "DISQUETE=" + raiz + "disquete/\r\n";
    if (!Utf8ACp1252(texto, bytes)) {
        error = "the installation folder " + raiz + " has characters that the configuration file cannot hold";
        return false;
    }
    return true;
}

}  // namespace

std::string ClaveAleatoria()
{
    // Printable, and free of the characters the configuration syntax uses.
    return Aleatorio("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:<>?@^_{|}~",
                     LONGITUD_CLAVE_INSTALACION);
}

std::string ContrasenaAleatoria()
{
    return Aleatorio("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 20);
}

bool ContrasenaParaIni(const std::string& clave, const std::string& contrasena, std::string& baspwd)
{
    std::string bytes;
    if (!Utf8ACp1252(contrasena, bytes))
        return false;
    baspwd = Codificar_Clave(clave, contrasena, 1);
    std::string cifrada;
    Utf8ACp1252(baspwd, cifrada);
    if (cifrada.find_first_of(std::string("\0\r\n", 3)) != std::string::npos)
        return false;
    if (cifrada.front() == ' ' || cifrada.front() == '\t' || cifrada.back() == ' ' || cifrada.back() == '\t')
        return false;
    if (cifrada.size() >= 2 && (cifrada.front() == '"' || cifrada.front() == '\'') && cifrada.front() == cifrada.back())
        return false;
    return Codificar_Clave(clave, baspwd, 2) == contrasena;
}

bool CrearBasesDatos(const std::string& carpetaDatos, const std::string& contrasena, ContenidoBases contenido,
                     std::string& error)
{
    if (!EscribirFichero(fs::path(carpetaDatos) / clsAdo05::FICHERO_GRUPO_TRABAJO,
                         "TARVO workgroup information\n", 0644, error))
        return false;
    const std::pair<TipoBase, const char*> bases[] = {
        {TipoBase::Trabajo, BASE_TRABAJO}, {TipoBase::Referencia, BASE_REFERENCIA}, {TipoBase::Auxiliar, BASE_AUXILIAR}};
    for (const auto& [tipo, nombre] : bases) {
        ErrorMotor motor;
        if (!CrearBaseDatos(tipo, RutaBase(carpetaDatos, nombre), contrasena, motor)) {
            error = "cannot make " + RutaBase(carpetaDatos, nombre) + ": " + motor.Texto();
            return false;
        }
    }
    if (contenido == ContenidoBases::Vacias)
        return true;
    return CargarTablasAuxiliares(carpetaDatos, contrasena, error)
           && (contenido != ContenidoBases::Demo || CargarDatosDemo(carpetaDatos, contrasena, error));
}

bool CrearPlantillaExportacion(const std::string& carpetaDisco, std::string& error)
{
    ErrorMotor motor;
    if (!CrearBaseDatos(TipoBase::Exportacion, RutaBase(carpetaDisco, BASE_DISCO), "", motor)) {
        error = "cannot make " + RutaBase(carpetaDisco, BASE_DISCO) + ": " + motor.Texto();
        return false;
    }
    return true;
}

bool CrearInstalacion(const OpcionesInstalacion& opciones, std::string& error)
{
    std::error_code ec;
    const fs::path carpeta = fs::absolute(opciones.carpeta, ec);
    if (ec || opciones.carpeta.empty()) {
        error = "no installation folder given";
        return false;
    }
    const fs::path datos = carpeta / "datos";
    const fs::path disco = carpeta / "disco";
    const bool existe = fs::exists(carpeta / FICHERO_INI, ec) || fs::exists(RutaBase(datos, BASE_TRABAJO), ec);
    if (existe && !opciones.forzar) {
        error = (carpeta / FICHERO_INI).string() + " holds an installation already; use --force to replace it";
        return false;
    }
    for (const char* sub : {"datos", "disco", "informes", "exportar", "tmp", "disquete"}) {
        fs::create_directories(carpeta / sub, ec);
        if (ec) {
            error = "cannot make the folder " + (carpeta / sub).string() + ": " + ec.message();
            return false;
        }
    }
    if (::access(carpeta.c_str(), W_OK) != 0) {
        error = "cannot write the folder " + carpeta.string() + ": " + std::strerror(errno);
        return false;
    }
    if (existe) {
        for (const char* base : {BASE_TRABAJO, BASE_REFERENCIA, BASE_AUXILIAR})
            fs::remove(RutaBase(datos, base), ec);
        fs::remove(RutaBase(disco, BASE_DISCO), ec);
    }

    const std::string contrasena = opciones.contrasena.empty() ? ContrasenaAleatoria() : opciones.contrasena;
    std::string probe;
    if (!Utf8ACp1252(contrasena, probe)) {
        error = "the password has characters that the configuration file cannot hold";
        return false;
    }
    // A key whose scrambled password survives the configuration file.
    std::string clave, baspwd;
    for (int intento = 0; intento < 1000 && baspwd.empty(); ++intento) {
        clave = ClaveAleatoria();
        if (!ContrasenaParaIni(clave, contrasena, baspwd))
            baspwd.clear();
    }
    if (baspwd.empty()) {
        error = "no key scrambles this password into a value the configuration file can hold; choose another";
        return false;
    }
    std::string ini;
    if (!ContenidoIni(carpeta, baspwd, ini, error))
        return false;
    std::string claveBytes;
    Utf8ACp1252(clave, claveBytes);
    if (!EscribirFichero(carpeta / FICHERO_CLAVE, claveBytes + "\n", 0600, error)
        || !EscribirFichero(carpeta / FICHERO_INI, ini, 0644, error))
        return false;

    return CrearBasesDatos(datos.string(), contrasena,
                           opciones.datosDemo ? ContenidoBases::Demo : ContenidoBases::Tablas, error)
           && CrearPlantillaExportacion(disco.string(), error);
}
