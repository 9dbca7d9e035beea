#include "tarvolib/Valor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

std::string Valor::Texto() const
{
    switch (tipo()) {
    case Tipo::Nulo:
        return {};
    case Tipo::Entero:
        return std::to_string(std::get<long long>(dato_));
    case Tipo::Real: {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", std::get<double>(dato_));
        return buffer;
    }
    case Tipo::Texto:
        return std::get<std::string>(dato_);
    }
    return {};
}

long long Valor::Entero() const
{
    switch (tipo()) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Entero:
        return std::get<long long>(dato_);
    case Tipo::Real:
        return static_cast<long long>(std::llround(std::get<double>(dato_)));
    case Tipo::Texto:
        // The value of its leading digits, 0 when there are none.
        return std::strtoll(std::get<std::string>(dato_).c_str(), nullptr, 10);
    }
    return 0;
}

double Valor::Real() const
{
    switch (tipo()) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Entero:
        return static_cast<double>(std::get<long long>(dato_));
    case Tipo::Real:
        return std::get<double>(dato_);
    case Tipo::Texto:
        return std::strtod(std::get<std::string>(dato_).c_str(), nullptr);
    }
    return 0;
}

bool Valor::Booleano() const
{
    if (tipo() == Tipo::Texto) {
        const std::string& texto = std::get<std::string>(dato_);
        if (strcasecmp(texto.c_str(), "true") == 0)
            return true;
        if (strcasecmp(texto.c_str(), "false") == 0)
            return false;
    }
    return Real() != 0;
}
