#pragma once
// Filling the application state from the configuration file that lies
// beside the program: its own name with ".ini". The scrambling key of the
// installation lies beside it too, in its own name with ".key".

#include <QString>
#include <QStringList>

// The configuration file and key file of a program file.
QString FicheroIniDe(const QString& programa);
QString FicheroClaveDe(const QString& programa);

// Fills gsFicheroIni, the database paths and names, the password and the
// report folder. A missing file or key gives empty values.
void Leer_Configuracion(const QString& programa);

// The keys of section "Parametros" that start-up needs (the database
// folder, extension and file names) and that the configuration file
// gsFicheroIni lacks or leaves empty.
QStringList Claves_Que_Faltan();

// Reads one key of the program's configuration file (gsFicheroIni).
QString LeerIni(const QString& seccion, const QString& clave);

// What is wrong with the configuration file `ini` or the key file `clave`
// as files (not their content): one that is no regular file (a folder, a
// device, a pipe; for the key also a symbolic link), a configuration file
// larger than LARGO_MAXIMO_INI, a key file holding more than the key and a
// line end. The message for the user (own text, in the language in force,
// Spanish before one is); empty when both can be read.
QString Fallo_Ficheros_Instalacion(const QString& ini, const QString& clave);
