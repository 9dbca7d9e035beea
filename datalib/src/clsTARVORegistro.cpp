// The register of earlier years (reference database) and the allocation of
// discriminants for entities created here.

#include <cstring>

#include "clsTARVOInterno.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

constexpr const char* CONSULTA_REEF = "SELECT * FROM TBBSREEF WHERE REEFNIF = ? AND REEFDISCRI = ?";

// Letters of the discriminants of entities created here, Ñ between N and O.
const std::vector<std::string>& Alfabeto()
{
    static const std::vector<std::string> letras{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",
                                                 "Ñ", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    return letras;
}

// The last character of a UTF-8 text, with all its bytes.
std::string UltimoCaracter(const std::string& texto)
{
    size_t inicio = texto.size();
    while (inicio > 0) {
        --inicio;
        if ((static_cast<unsigned char>(texto[inicio]) & 0xC0) != 0x80)
            break;
    }
    return texto.substr(inicio);
}

}  // namespace

bool clsTARVO::Recuperar_Datos_REEF(const std::string& psNIF, const std::string& psDiscriminante,
                                    const std::string& psBase, T_clsDG& psDAGE, const std::string& psContrasena)
{
    return RecuperarFila(psBase, psContrasena, CONSULTA_REEF, {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) {
                             for (const auto& campo : CamposDG()) {
                                 // The register does not know whether the data are complete.
                                 if (std::strcmp(campo.columna, "DAGEDATOSCOR") == 0)
                                     continue;
                                 const std::string columna = std::strcmp(campo.columna, "DAGENREF") == 0
                                                                 ? std::string("REEFNEXP")
                                                                 : ConCodigo(campo.columna, "REEF");
                                 Leer(psDAGE, campo, rs.Campo(columna));
                             }
                         });
}

bool clsTARVO::Grabar_Datos_Nuevos_REEF(const std::string& psNIF, const std::string& psDiscriminante,
                                        const std::string& psBase, const T_clsDG& psDAGE,
                                        const std::string& psContrasena)
{
    // Only the identification, the name and the department: the addresses of
    // a row already in the register stay as they are.
    return GrabarFila(psBase, psContrasena, CONSULTA_REEF, {psNIF, psDiscriminante}, nullptr, [&](Recordset& rs) {
        return rs.AsignarCampo("REEFFJ", psDAGE.DAGEFJ) && rs.AsignarCampo("REEFFJE", psDAGE.DAGEFJE)
               && rs.AsignarCampo("REEFNIF", psDAGE.DAGENIF) && rs.AsignarCampo("REEFDISCRI", psDAGE.DAGEDISCRI)
               && rs.AsignarCampo("REEFDISMC", psDAGE.DAGEDISCRI) && rs.AsignarCampo("REEFNEXP", psDAGE.DAGENREF)
               && rs.AsignarCampo("REEFRAZSOCIAL", psDAGE.DAGERAZSOCIAL)
               && rs.AsignarCampo("REEFDEPARTAMENTO", psDAGE.DAGEDEPARTAMENTO);
    });
}

bool clsTARVO::Borrar_Datos_Nuevos_REEF(const std::string& psNIF, const std::string& psDiscriminante,
                                        const std::string& psBase, const std::string& psContrasena)
{
    Sesion sesion(psBase, psContrasena);
    if (!sesion.Abierta())
        return false;
    if (!sesion.Con().Ejecutar("DELETE FROM TBBSREEF WHERE REEFNIF = ? AND REEFDISCRI = ?",
                               {psNIF, psDiscriminante})) {
        // The caller goes on regardless; the user must learn that the
        // register row is still there.
        const std::string descripcion = sesion.Con().UltimoError().descripcion;
        sesion.Cerrar();
        Notificar(descripcion, TipoAviso::Simple);
        return false;
    }
    return true;
}

bool clsTARVO::Recuperar_Datos_RFPC(const std::string& psNIF, const std::string& psDiscriminante,
                                    const std::string& psBase, T_clsPC& psPECO, const std::string& psContrasena)
{
    return RecuperarFila(psBase, psContrasena, "SELECT * FROM TBBSRFPC WHERE RFPCNIF = ? AND RFPCDISCRI = ?",
                         {psNIF, psDiscriminante}, MSG_NO_RECUPERAR,
                         [&](const Recordset& rs) { LeerCampos(rs, psPECO, CamposPC(), "RFPC"); });
}

std::string clsTARVO::Averigua_Discriminante(const std::string& psNIF, const std::string& psBase,
                                             const std::string& psContrasena)
{
    // The greatest "Z" discriminant as the engine compares texts for the
    // identification screens: case ignored, Ñ between N and O.
    Sesion sesion(psBase, psContrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs,
                          "SELECT MAX(DAGEDISCRI COLLATE NOCASE_ES) AS DISCRI FROM TBBSDAGE"
                          " WHERE DAGENIF = ? AND substr(DAGEDISCRI, 1, 1) = 'Z' COLLATE NOCASE_ES",
                          {psNIF})) {
        Liberar(rs);
        sesion.Cerrar();
        Notificar(MSG_NO_DISCRIMINANTE, TipoAviso::Critico);
        return {};
    }
    Valor mayor;
    if (!(rs->Bof() && rs->Eof())) {
        rs->MoveFirst();
        mayor = rs->Campo("DISCRI");
    }
    Liberar(rs);
    sesion.Cerrar();

    const std::vector<std::string>& alfabeto = Alfabeto();
    if (mayor.EsNulo())
        return "Z" + alfabeto.front();
    // The next letter after the last one, found exactly: a small letter or
    // a character outside the alphabet starts again at A.
    const std::string ultimo = UltimoCaracter(mayor.Texto());
    size_t posicion = 0;  // 1-based; 0 when not in the alphabet
    for (size_t i = 0; i < alfabeto.size() && posicion == 0; ++i)
        if (alfabeto[i] == ultimo)
            posicion = i + 1;
    return posicion < alfabeto.size() ? "Z" + alfabeto[posicion] : std::string("Z");
}
