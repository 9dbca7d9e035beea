/*
 * Converts a tagged value that is null, an integer, a real or text between those kinds. VistaValor
 * reads the value through lenient accessors: null reads as empty text, 0 or false, and text is
 * parsed from its leading characters. Valor keeps the value in a variant, copying text into its
 * own string when built from a view, and Vista turns it back into a VistaValor.
 */
#include "tarvolib/Valor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

std::string VistaValor::Texto() const
{
    switch (tipo_) {
    case Tipo::Nulo:
        return {};
    case Tipo::Entero:
        return std::to_string(entero_);
    case Tipo::Real: {
        char buffer[40];
        // %.15g keeps up to 15 significant digits and drops trailing zeros, so 3.0 prints "3" and
        // 0.1 prints "0.1".
        std::snprintf(buffer, sizeof buffer, "%.15g", real_);
        return buffer;
    }
    case Tipo::Texto:
        return std::string(texto_);
    }
    return {};
}

long long VistaValor::Entero() const
{
    switch (tipo_) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Entero:
        return entero_;
    case Tipo::Real:
        // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
        return static_cast<long long>(std::llround(real_));
    case Tipo::Texto:
        // The value of its leading digits, 0 when there are none.
        return std::strtoll(std::string(texto_).c_str(), nullptr, 10);
    }
    return 0;
}

double VistaValor::Real() const
{
    switch (tipo_) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Entero:
        return static_cast<double>(entero_);
    case Tipo::Real:
        return real_;
    case Tipo::Texto:
        // Uses the leading numeric part, so "2.5kg" gives 2.5; 0 when there is none.
        return std::strtod(std::string(texto_).c_str(), nullptr);
    }
    return 0;
}

// Text "true" or "false" in any case decides directly. Other text goes through Real(), so "1" is
// true and "abc" is false; a real is true when it is nonzero, so 0.4 is true.
bool VistaValor::Booleano() const
{
    if (tipo_ == Tipo::Entero)
        return entero_ != 0;
    if (tipo_ == Tipo::Texto) {
        const std::string texto(texto_);
        if (strcasecmp(texto.c_str(), "true") == 0)
            return true;
        if (strcasecmp(texto.c_str(), "false") == 0)
            return false;
    }
    return Real() != 0;
}

bool VistaValor::operator==(const VistaValor& otra) const
{
    // Kinds must match, so integer 1 and real 1.0 compare unequal.
    if (tipo_ != otra.tipo_)
        return false;
    switch (tipo_) {
    case Tipo::Nulo:
        return true;
    case Tipo::Entero:
        return entero_ == otra.entero_;
    case Tipo::Real:
        return real_ == otra.real_;
    case Tipo::Texto:
        return texto_ == otra.texto_;
    }
    return false;
}

Valor::Valor(const VistaValor& vista)
{
    switch (vista.tipo()) {
    case Tipo::Nulo:
        break;
    case Tipo::Entero:
        dato_ = vista.EnteroEnBruto();
        break;
    case Tipo::Real:
        dato_ = vista.RealEnBruto();
        break;
    case Tipo::Texto:
        dato_ = std::string(vista.TextoEnBruto());
        break;
    }
}

VistaValor Valor::Vista() const
{
    switch (tipo()) {
    case Tipo::Nulo:
        return {};
    case Tipo::Entero:
        return VistaValor::DeEntero(std::get<long long>(dato_));
    case Tipo::Real:
        return VistaValor::DeReal(std::get<double>(dato_));
    case Tipo::Texto:
        return VistaValor::DeTexto(std::get<std::string>(dato_));
    }
    return {};
}
