#include "wizard/ModBanco.h"

#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// "Entidad no registrada en el Banco de España"; "Dada de baja el %1",
// and with its successor "... ; entidad sucesora: %2".
constexpr int NO_REGISTRADA = 7051;
constexpr int DADA_DE_BAJA = 7052;
constexpr int DADA_DE_BAJA_SUCESORA = 7053;

QString Fecha_Impresa(const QString& iso)
{
    return iso.size() == 10 ? iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4) : iso;
}

}  // namespace

ConsultaBanco Buscar_Banco(const QString& codigo, BancoRegistrado& banco)
{
    banco = {};
    // An installation made before the register has no table: the read fails,
    // and that is no fault to tell the user about.
    Silencio silencio;
    T_clsBANCO fila;
    const std::optional<bool> hay =
        clsTARVO().Recuperar_Banco(codigo.toStdString(), RutaBaseAux().toStdString(), fila, gsContrasena.toStdString());
    if (!hay)
        return ConsultaBanco::SinRegistro;
    if (!*hay)
        return ConsultaBanco::Desconocido;
    const auto texto = [](const std::string& valor) { return QString::fromStdString(valor); };
    banco = {codigo,
             texto(fila.NOMBRE),
             texto(fila.NOMBRE_CORTO),
             texto(fila.DOMICILIO),
             texto(fila.COD_POSTAL),
             texto(fila.POBLACION),
             texto(fila.FECHA_ALTA),
             texto(fila.FECHA_BAJA),
             texto(fila.COD_SUCESORA)};
    if (banco.sucesora == QLatin1String("0000"))
        banco.sucesora.clear();
    return ConsultaBanco::Encontrado;
}

QString Aviso_Banco(ConsultaBanco consulta, const BancoRegistrado& banco)
{
    if (consulta == ConsultaBanco::Desconocido)
        return Texto(NO_REGISTRADA);
    if (consulta != ConsultaBanco::Encontrado || banco.baja.isEmpty()
        || banco.baja >= QLatin1String(INICIO_PROGRAMA))
        return {};
    if (banco.sucesora.isEmpty())
        return Texto(DADA_DE_BAJA).arg(Fecha_Impresa(banco.baja));
    return Texto(DADA_DE_BAJA_SUCESORA).arg(Fecha_Impresa(banco.baja), banco.sucesora);
}
