#pragma once
// The language the system asks messages in, for what is said before (or
// without) a user's own choice: the program before it has read the user's
// language, and tarvo-setup always. Plain C++, shared by both.

#include <string>

// The locale in force for messages, as POSIX chooses it: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty ("eu_ES.UTF-8",
// "C"); empty when none is.
std::string Locale_De_Mensajes();

// Whether that locale's language is `idioma` (a two-letter code such as
// "eu"): "eu", "eu_ES", "eu_ES.UTF-8@euro" are; "eus", "C" are not.
bool Locale_Es(const std::string& locale, const char* idioma);
