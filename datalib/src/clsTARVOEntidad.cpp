// General data and notification contact of an entity, in the working database.

#include "clsTARVOInterno.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// The entity's general-data row; the department narrows it only when given.
std::string ConsultaDAGE(const std::string& departamento, std::vector<Valor>& parametros)
{
    std::string sql = "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?";
    if (!departamento.empty()) {
        sql += " AND DAGEDEPARTAMENTO = ?";
        parametros.emplace_back(departamento);
    }
    return sql;
}

constexpr const char* CONSULTA_PECO = "SELECT * FROM TBBSPECO WHERE PECONIF = ? AND PECODISCRI = ?";

}  // namespace

bool clsTARVO::Recuperar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                       const std::string& psBase, T_clsDG& psEntidad, const std::string& psContrasena,
                                       const std::string& psDepartamento)
{
    std::vector<Valor> parametros{psNIF, psDiscriminante};
    const std::string sql = ConsultaDAGE(psDepartamento, parametros);
    return RecuperarFila(psBase, psContrasena, sql, parametros, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) { LeerCampos(rs, psEntidad, CamposDG()); });
}

bool clsTARVO::Grabar_Datos_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                    const std::string& psBase, const T_clsDG& psEntidad,
                                    const std::string& psContrasena, const std::string& psDepartamento)
{
    std::vector<Valor> parametros{psNIF, psDiscriminante};
    const std::string sql = ConsultaDAGE(psDepartamento, parametros);
    return GrabarFila(psBase, psContrasena, sql, parametros, MSG_NO_RECUPERAR,
                      [&](Recordset& rs) { return EscribirCampos(rs, psEntidad, CamposDG()); });
}

void clsTARVO::Limpia_Datos_Entidad(T_clsDG& psEntidad) { psEntidad = T_clsDG{}; }

bool clsTARVO::Recuperar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                                const std::string& psBase, T_clsPC& psPECO,
                                                const std::string& psContrasena)
{
    return RecuperarFila(psBase, psContrasena, CONSULTA_PECO, {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) { LeerCampos(rs, psPECO, CamposPC()); });
}

bool clsTARVO::Grabar_Datos_Persona_Contacto(const std::string& psNIF, const std::string& psDiscriminante,
                                             const std::string& psBase, const T_clsPC& psPECO,
                                             const std::string& psContrasena)
{
    return GrabarFila(psBase, psContrasena, CONSULTA_PECO, {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                      [&](Recordset& rs) { return EscribirCampos(rs, psPECO, CamposPC()); });
}

void clsTARVO::Limpia_Datos_Persona_Contacto(T_clsPC& psPECO) { psPECO = T_clsPC{}; }

Cod_Retorno clsTARVO::Existe_Entidad(const std::string& psNIF, const std::string& psDiscriminante,
                                     const std::string& psBase, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, "SELECT * FROM TBBSDAGE WHERE DAGENIF = ? AND DAGEDISCRI = ?",
                          {psNIF, psDiscriminante})) {
        Liberar(rs);
        sesion.Cerrar();
        Notificar(MSG_NO_RECUPERAR, TipoAviso::Critico);
        return Cod_Retorno::Error;
    }
    const bool vacia = rs->Bof() && rs->Eof();
    Liberar(rs);
    return vacia ? Cod_Retorno::NoExiste : Cod_Retorno::Existe;
}
