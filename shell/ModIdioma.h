#pragma once
// The language of each user, kept in the table CONFIGURA of the working
// database (gsUbicacion + gsBaseDatos, password gsContrasena): IDIOMA "C"
// is Spanish; any other value is Basque.

#include <QString>

// "1" Spanish or "2" Basque. Creates the user's row ("C", NEGRITA true) when
// it is missing, so a new user starts in Spanish. Uses its own clsTARVO (it
// runs before goDatos exists). The empty text when the database could not be
// read (the library has reported why). Without `crear` nothing is written:
// a missing row reads as Spanish.
QString Leer_Idioma_Usuario(const QString& usuario, bool crear = true);

// Stores language 1 as "C" and anything else as "E" in the user's row
// (created when missing). Nothing is stored when the database
// cannot be opened (the library has reported why).
void Guardar_Idioma_Usuario(const QString& usuario, int idioma);

// Puts a language in force (1 Spanish, anything else Basque): giIdioma,
// gsIdioma, the default locale (es_ES or eu_ES: the dates and file-type names
// of windows opened from then on), and the texts of Qt's own windows (print preview, print and
// file dialogs, standard buttons, edit menus), which open in English
// otherwise. Spanish takes Qt's own translation (qtbase_es.qm, of the
// qt6-translations-l10n package) and the program's mends to it; Basque,
// which Qt lacks, the program's own (shell/traducciones/qt_eu.ts, built into
// the program). Widgets already open are retranslated by Qt. False when a
// translation could not be loaded: those windows then keep Qt's English.
bool Establecer_Idioma(int idioma);

// The language the system asks for (the locale of LC_ALL, LC_MESSAGES or
// LANG, else Qt's system locale): 2 Basque for eu, 1 Spanish for any other.
// What the program speaks before it knows the user's own (the installation
// could not be read, so there is no stored choice).
int Idioma_Del_Sistema();
