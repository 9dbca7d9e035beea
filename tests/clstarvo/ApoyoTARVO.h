#pragma once
// Reading the fixtures back in the clsTARVO suites.

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "Apoyo.h"
#include "tarvolib/clsAdo05.h"

inline QString Q(const std::string& texto) { return QString::fromStdString(texto); }

// Rows of a query on one of the files; empty when it cannot be run.
inline std::vector<std::vector<Valor>> Leer(const BasesPrueba& bases, const std::string& base, const std::string& sql,
                                            const std::vector<Valor>& valores = {})
{
    return bases.Leer(base, sql, valores);
}

// The first column of the first row (Null when there is none).
inline Valor Valor1(const BasesPrueba& bases, const std::string& base, const std::string& sql,
                    const std::vector<Valor>& valores = {})
{
    const auto filas = Leer(bases, base, sql, valores);
    return filas.empty() || filas.front().empty() ? Valor() : filas.front().front();
}

// The first column of every row, as texts.
inline QStringList Columna1(const BasesPrueba& bases, const std::string& base, const std::string& sql,
                            const std::vector<Valor>& valores = {})
{
    QStringList lista;
    for (const auto& fila : Leer(bases, base, sql, valores))
        lista << Q(fila.front().Texto());
    return lista;
}

inline QStringList Mensajes(const RegistroAvisos& avisos)
{
    QStringList lista;
    for (const auto& m : avisos.Mensajes())
        lista << Q(m);
    return lista;
}
