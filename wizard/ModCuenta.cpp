#include "wizard/ModCuenta.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// 11 - (sum mod 11), where 11 becomes 0 and 10 becomes 1.
qint16 DigitoDeSuma(int suma)
{
    const int resto = suma % 11;
    return static_cast<qint16>(resto < 2 ? resto : 11 - resto);
}

// Weighted sum of the digits of `numero` written with `N` digits (leading
// zeros), weights from the left.
template <size_t N>
int SumaPonderada(long long numero, const std::array<int, N>& pesos)
{
    int suma = 0;
    for (size_t i = N; i-- > 0;) {
        suma += static_cast<int>(numero % 10) * pesos[i];
        numero /= 10;
    }
    return suma;
}

// The 20 digits of a CCC, or empty.
QString DigitosCCC(const QString& ccc)
{
    QString digitos;
    for (const QChar c : ccc) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('-'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        digitos += c;
    }
    return digitos.size() == 20 ? digitos : QString();
}

}  // namespace

qint16 Digito_Control_Entidad(qint16 entidad, qint16 sucursal)
{
    const long long banco = std::abs(static_cast<int>(entidad)) % 10000;
    const long long oficina = std::abs(static_cast<int>(sucursal)) % 10000;
    // The published weights 1, 2 of the two leading zeros contribute nothing.
    return DigitoDeSuma(SumaPonderada(banco * 10000 + oficina, std::array{4, 8, 5, 10, 9, 7, 3, 6}));
}

qint16 Digito_Control_Cuenta(double cuenta)
{
    if (!std::isfinite(cuenta))
        return 0;
    const long long numero = static_cast<long long>(std::fmod(std::fabs(std::round(cuenta)), 1e10));
    return DigitoDeSuma(SumaPonderada(numero, std::array{1, 2, 4, 8, 5, 10, 9, 7, 3, 6}));
}

QString IBAN_Cuenta(const QString& ccc)
{
    const QString digitos = DigitosCCC(ccc);
    if (digitos.isEmpty())
        return {};
    // ISO 7064 mod 97-10 over the CCC followed by "ES00", letters as numbers
    // (E = 14, S = 28).
    int resto = 0;
    for (const QChar c : digitos + QStringLiteral("142800"))
        resto = (resto * 10 + (c.unicode() - '0')) % 97;
    const int control = 98 - resto;
    return QStringLiteral("ES%1").arg(control, 2, 10, QLatin1Char('0')) + digitos;
}

QString IBAN_Impreso(const QString& iban)
{
    QString impreso;
    for (qsizetype i = 0; i < iban.size(); i += 4) {
        if (i)
            impreso += QLatin1Char(' ');
        impreso += iban.mid(i, 4);
    }
    return impreso;
}

QString CCC_Impreso(const QString& ccc)
{
    const QString digitos = DigitosCCC(ccc);
    if (digitos.isEmpty())
        return ccc;
    return digitos.left(4) + QLatin1Char(' ') + digitos.mid(4, 4) + QLatin1Char(' ') + digitos.mid(8, 2)
           + QLatin1Char(' ') + digitos.mid(10);
}
