#pragma once
// The export of one complete entity: its rows of the six entity tables are
// appended to a fresh copy of the export template (a plain SQLite file
// without password) in the scratch folder, and that file then goes to the
// entity's folder under UBIFICH or onto the removable medium (the folder of
// key DISQUETE). Every name comes from section "Disk" of the configuration
// file, read afresh at each export, and from the current entity (gsFJ,
// gsNIF, gsDiscriminante, gsRazonSocial, gsDepartamento).
//
// Texts of the entity never reach the file system as they stand: in the
// corporate name and the department a double quote becomes an apostrophe;
// in every text that becomes part of a name "/" and "\" become "-"; and a
// folder or file name made only of dots has each dot turned into "_". So the
// export always lands in a folder directly under UBIFICH, or directly on the
// medium.
//
// Nothing is written in place: each copy goes to a new file beside its
// destination and is renamed over it only when complete, so a failed export
// leaves an earlier one as it was.
//
// Several exports may run at once on one installation: each fills its own
// scratch copy in a private folder of its own under the scratch folder
// (UBITMP), which goes when the export ends. What an export killed half-way
// left there and beside its destination (a plain copy of the entity's data)
// is removed by the next export to the same place; what a live export is
// still using is left alone.

#include <QString>

#include <system_error>

// Runs the export to the folder (messages titled 9035) or to the removable
// medium (titled 9014), with every message of its own; true on success.
bool Exportar_Carpeta();
bool Exportar_Disquete();

// The steps.
// Fills gsBaseDisco, gsUbicacionDisco, gsCarpetaExportacion,
// gsFicheroExportacion, gsUbicacionTemporal and gsUbicacionDisquete.
void Preparar_Nombres_Exportacion();
// True when the template gsUbicacionDisco + gsBaseDisco is a file.
bool Existe_Base_Disco();
// Makes this export's own scratch folder in gsUbicacionTemporal (made when
// missing), after removing what interrupted exports left there, and copies
// the template into it as gsFicheroExportacion.
bool Preparar_Temporal();
// The scratch copy Preparar_Temporal made; empty when there is none.
QString Fichero_Temporal();
// Removes this export's scratch folder with everything in it.
void Retirar_Temporal();
// Appends the working database's rows of the entity to the export database
// at `fichero`, table by table; stops at the first failure.
bool Volcar_Datos(const QString& nif, const QString& discriminante, const QString& fichero);
// Copies the filled scratch copy into gsCarpetaExportacion (made when
// missing), only while it is still the very file Preparar_Temporal made.
bool Copiar_A_Carpeta();

// The folder name of an entity: corporate name, and " - " and the department
// when there is one, made safe as said above.
QString Nombre_Carpeta_Entidad(const QString& razonSocial, const QString& departamento);
// "TARVO_" + FJ + NIF without surrounding blanks + discriminant + "." +
// extension, made safe as said above.
QString Nombre_Fichero_Exportacion(const QString& fj, const QString& nif, const QString& discriminante,
                                   const QString& extension);

enum class Copia {
    Borrador,    // a scratch file: written straight in its place, not flushed
    Definitiva,  // through a new file beside it, flushed, then renamed over it
};

// Copies `origen` to `destino` (a scratch file readable by this user
// alone); a link at `destino` (or at the new file) is
// never followed, and a failed copy leaves no part of itself behind, nor
// (for a Definitiva one) touches `destino`. The error of the first failing
// step, none on success.
std::error_code Copiar_Fichero(const QString& origen, const QString& destino, Copia copia);

// The message for a file-system error on the removable medium: 5042 (no
// usable medium, error 52), 7622 (full, 61: the file does not fit on the
// empty medium), 5043 (read-only or denied, 70), or 5044 for any other
// error. A medium that is not empty is said with 5041 before any copy.
int Mensaje_Error_Disquete(const std::error_code& error);

// The failure of an export whose scratch copy was replaced (by a link or
// another file) between its filling and its copy: nothing is copied.
std::error_code Error_Borrador_Sustituido();

// The failure of an export to the folder whose entity folder is a link
// (another user's, pointing anywhere): nothing is written through it.
std::error_code Error_Carpeta_Enlace();

