/*
 * Finds the messages locale from the environment and matches its language code against a given
 * code.
 */
#include "config/IdiomaSistema.h"

#include <cstdlib>
#include <cstring>

std::string Locale_De_Mensajes()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* valor = std::getenv(variable); valor && *valor)
            return valor;
    return {};
}

bool Locale_Es(const std::string& locale, const char* idioma)
{
    const size_t largo = std::strlen(idioma);
    if (locale.compare(0, largo, idioma) != 0)
        return false;
    // The code must be followed by the end, '_', '.' or '@', so "eus" fails for "eu".
    return locale.size() == largo || locale[largo] == '_' || locale[largo] == '.' || locale[largo] == '@';
}
