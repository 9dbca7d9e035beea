#include "wizard/ModBanco.h"

#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"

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
    ConsultaBanco consulta = ConsultaBanco::SinRegistro;
    // An installation made before the register has no table: the query fails,
    // and that is no fault to tell the user about.
    Silencio silencio;
    Con_Conexion(RutaBaseAux(), [&](ConexionADO& conexion) {
        RecordsetADO fila;
        if (!goAdo->RsADO(fila, conexion,
                          "SELECT NOMBRE, NOMBRE_CORTO, DOMICILIO, COD_POSTAL, POBLACION, FECHA_ALTA, FECHA_BAJA, "
                          "COD_SUCESORA FROM TBBSBANCOS WHERE COD_BANCO = ?",
                          {codigo.toStdString()}))
            return false;
        consulta = ConsultaBanco::Desconocido;
        if (fila->RecordCount() > 0) {
            fila->MoveFirst();
            const auto texto = [&](const char* columna) { return QString::fromStdString(fila->Campo(columna).Texto()); };
            banco = {codigo,
                     texto("NOMBRE"),
                     texto("NOMBRE_CORTO"),
                     texto("DOMICILIO"),
                     texto("COD_POSTAL"),
                     texto("POBLACION"),
                     texto("FECHA_ALTA"),
                     texto("FECHA_BAJA"),
                     texto("COD_SUCESORA")};
            if (banco.sucesora == QLatin1String("0000"))
                banco.sucesora.clear();
            consulta = ConsultaBanco::Encontrado;
        }
        fila->Close();
        return true;
    });
    return consulta;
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
