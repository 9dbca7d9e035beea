#pragma once
// How every screen speaks to the user: through goMensaje (the program's box,
// or a recording fake in the tests), with catalogue texts in the language in
// force. The language code goes in as a one-character copy of gsIdioma and
// what comes back is stored in gsIdioma again (one character; a blank when
// the box handed back nothing).

#include <QString>
#include <QtGlobal>

#include "tarvolib/Notificador.h"

// Title and message are catalogue keys; `anadido` follows the message (for
// example a file name after text 5044). Answers MessageDialog::SI (3),
// MessageDialog::NO (4) or anything else for cancel; 0 when there is no box.
qint16 Mensaje(int claveTitulo, int claveTexto, qint16 tipo, qint16 botones, const QString& anadido = {});

// The same with texts of the caller's own (the search dialogs).
qint16 Mensaje_Texto(const QString& titulo, const QString& texto, qint16 tipo, qint16 botones);

// A plain box (no icon, one OK button) with a title of its own, for what a
// screen shows besides its catalogue message (the error of a file operation).
// It goes the way of the library's messages, so the tests record it too.
void Mensaje_Plano(const QString& titulo, const QString& texto);

// What a user who may only read the database `base` is told when a killed
// program left a change half made in it: whom to ask to roll it back.
QString Texto_Diario_Pendiente(const QString& base);

// Routes the library's messages to the screen: a critical box titled
// "TARVOLIB" with one OK button, or a plain box without icon; a database left
// half changed (TITULO_DIARIO_PENDIENTE) is said through goMensaje in the
// user's language. Called once by the program; the tests record the messages
// instead.
void Encaminar_Avisos_Libreria();

// What the user is told of a failure of the database engine on `fichero`:
// what happened, to which file, and what to do (texts 7601-7608), in
// language `idioma` (1 Spanish, 2 Basque; 0: the language in force). Never
// the engine's own text.
QString Texto_Fallo_Base(ClaseFallo clase, const QString& fichero, int idioma = 0);

// Makes the library say its failures with Texto_Fallo_Base in the language
// in force (the engine's text goes to standard error only, for the
// administrator). Answers the translator it replaces.
TraductorFallos Traducir_Fallos_Libreria();
