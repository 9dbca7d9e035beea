#pragma once
// Fixtures shared by the suites: real encrypted databases in a temporary
// folder, made by the installation code, and a recorder of the library's
// messages.

#include <string>
#include <vector>

#include <QByteArray>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tarvolib/Esquema.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/Valor.h"

// The three databases (with System.mdw) in a fresh temporary folder: empty
// tables, or the lookup tables and sample entities of a demo installation.
class BasesPrueba {
public:
    explicit BasesPrueba(bool datosDemo = false, std::string contrasena = "contraseña de prueba");

    bool Valida() const { return valida_; }
    const std::string& Error() const { return error_; }

    std::string Carpeta() const;  // ends with "/"
    std::string Trabajo() const;
    std::string Referencia() const;
    std::string Auxiliar() const;
    const std::string& Contrasena() const { return contrasena_; }

    // Rows of a query on one of the files; empty when it cannot be run.
    std::vector<std::vector<Valor>> Leer(const std::string& base, const std::string& sql,
                                         const std::vector<Valor>& valores = {}) const;

    // Runs a statement on one of the files; false (and a warning) on failure.
    bool Ejecutar(const std::string& base, const std::string& sql, const std::vector<Valor>& valores = {}) const;

private:
    QTemporaryDir dir_;
    std::string contrasena_;
    std::string error_;
    bool valida_ = false;
};

// An installation as tarvo-setup makes it (configuration and key files,
// the three encrypted databases with their lookup tables, the export
// template and the working folders), without sample entities, in a fresh
// temporary folder.
class InstalacionPrueba {
public:
    explicit InstalacionPrueba(std::string contrasena = "contraseña de prueba");

    bool Valida() const { return valida_; }
    QString Carpeta() const;   // ends with "/"
    QString Programa() const;  // the program file the configuration belongs to
    QString Trabajo() const;   // the working database
    const std::string& Contrasena() const { return contrasena_; }

    bool Ejecutar(const std::string& sql, const std::vector<Valor>& valores = {}) const;

private:
    QTemporaryDir dir_;
    std::string contrasena_;
    bool valida_ = false;
};

// An entity with rows in each of the six entity tables: its general data
// (marked complete), its notification contact, and as many representatives,
// bank accounts, activities and documents as asked.
struct EntidadPrueba {
    std::string fj = "B";
    std::string nif = " 12345678";  // as stored
    std::string discri = "ZA";
    std::string razon = "EJEMPLO, S.L.";
    std::string departamento;
    int representantes = 5;
    int cuentas = 3;
    int actividades = 5;
    int documentos = 14;
};

// Writes it into the working database `base`, in one transaction; false,
// with the reason in `error`, on failure.
bool Escribir_Entidad(const std::string& base, const std::string& contrasena, const EntidadPrueba& entidad,
                      std::string& error);

struct AvisoRegistrado {
    std::string titulo;
    std::string mensaje;
    TipoAviso tipo;
};

// Records every message of the library while it lives.
class RegistroAvisos {
public:
    RegistroAvisos();
    ~RegistroAvisos();
    RegistroAvisos(const RegistroAvisos&) = delete;
    RegistroAvisos& operator=(const RegistroAvisos&) = delete;

    const std::vector<AvisoRegistrado>& Avisos() const { return avisos_; }
    std::vector<std::string> Mensajes() const;
    void Limpiar() { avisos_.clear(); }

private:
    std::vector<AvisoRegistrado> avisos_;
    Notificador anterior_;
};

// The text of a PDF file as poppler's pdftotext extracts it, with runs of
// blanks and line breaks made one blank and ligatures split into their
// letters; empty when it cannot be read.
// `pagina` (from 1) takes that page only; 0, every page.
// pdftotext comes with poppler-utils (scripts/install-deps).
QString TextoPdf(const QString& ruta, int pagina = 0);

// The pages of a PDF file, each with its size and its words (in the order
// of the text) with their boxes, in points from the page's top left
// (pdftotext -bbox); empty when it cannot be read.
struct PalabraPdf {
    QString texto;
    QRectF caja;
};
struct PaginaPdf {
    QSizeF tamano;
    std::vector<PalabraPdf> palabras;
};
std::vector<PaginaPdf> PalabrasPdf(const QString& ruta);

// The number of pages of a PDF file (poppler's pdfinfo); 0 when it cannot be read.
int PaginasPdf(const QString& ruta);

// The first column of the first row of a query on an encrypted database
// file, as a number; -1 when the file cannot be opened or the query run.
long long Contar(const QString& base, const QString& contrasena, const std::string& sql);

// A program run to its end with `entrada` on its standard input: its exit
// status (-1 when it was killed, or did not end within `esperaMs`) and
// what it wrote on each channel.
struct SalidaProceso {
    int estado = -1;
    QString salida, error;
};
SalidaProceso Ejecutar_Programa(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {},
                                int esperaMs = 120000);

// Every entry under `carpeta` (hidden ones too), by its path below it: its
// kind, mode and content, or the target of a link.
QMap<QString, QByteArray> Fotografia(const QString& carpeta);

// A copy of a folder as `cp -a` makes it (modes, links, owners kept), such
// as a copied installation; false when it cannot be made.
bool Copiar_Carpeta(const QString& desde, const QString& hasta);

// Replaces the value of key `clave` in the configuration file `ini` (written
// by the installation: one "KEY=value" a line, CR LF line ends); false when
// the key is not there or the file cannot be rewritten.
bool CambiarClaveIni(const QString& ini, const QByteArray& clave, const QByteArray& valor);

// Databases made the way installations made them before 4 KB cipher pages:
// the key given to the engine as the password, in 1 KB pages.
//
// One empty database of that kind at `ruta` (which must not exist).
bool CrearBaseAntigua(TipoBase tipo, const std::string& ruta, const std::string& contrasena, std::string& error);
// The three databases of `carpetaDatos` (an installation's datos/ folder)
// made again that way, with the lookup tables and, if asked, the sample
// entities.
bool BasesAntiguas(const std::string& carpetaDatos, const std::string& contrasena, bool datosDemo, std::string& error);

// The cipher page size that the file at `ruta` opens with when keyed with
// the password straight through the engine, as the stock shell keys it
// (PRAGMA key, then PRAGMA cipher_page_size): 4096 or 1024; 0 when neither
// opens it.
int PaginaCifradaDe(const std::string& ruta, const std::string& contrasena);

// Damage for the copies' tests. A table RELLENO (several hundred pages)
// with an index RELLENO_B on its text is added to the encrypted database
// `base`; `paginas` receives a page in the middle of the table, one in the
// middle of its index and the file's last page (numbered from 1).
struct PaginasRelleno {
    long tabla = 0, indice = 0, ultima = 0;
};
bool Crear_Relleno(const QString& base, const std::string& contrasena, PaginasRelleno& paginas);

// Overwrites bytes in the middle of page `pagina` of the encrypted file
// `ruta` (pages of `tamano` bytes): the page no longer passes its
// authentication code, so the engine cannot read it.
bool Danar_Pagina(const QString& ruta, long pagina, int tamano = 4096);

// A fault beneath the encryption: every page reads, but the definition of
// RELLENO_B is made to name another column, so its entries no longer match
// the table's rows (what the integrity check finds and a backup copies).
bool Descuadrar_Indice(const QString& base, const std::string& contrasena);

// One of the damages above by its name, on a database prepared by
// Crear_Relleno: "tabla", "indice" or "ultima" (the page so named, made
// unreadable) or "descuadre" (Descuadrar_Indice).
bool Danar(const QString& base, const std::string& contrasena, const QString& dano, const PaginasRelleno& paginas);
// A small file system of its own (a tmpfs of `kilobytes`) mounted over the
// folder `carpeta` (made when missing) while it lives: a disk that fills up,
// or one made read-only. What the folder held is hidden meanwhile. Only root
// may mount: elsewhere Valido() is false and the test skips.
class DiscoPequeno {
public:
    DiscoPequeno(const QString& carpeta, qint64 kilobytes);
    ~DiscoPequeno();
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    bool Valido() const { return montado_; }
    // Fills what is left of it with a file of its own; false when it cannot.
    bool Llenar();
    // Makes it read-only, keeping what it holds.
    bool SoloLectura();

private:
    QByteArray carpeta_;
    bool montado_ = false;
};

// Every text of the database engine that could reach a user if shown as it
// comes: the engine's description of each of its result codes, and the
// beginnings of its descriptions of a query it cannot prepare.
QStringList TextosDelMotor();
