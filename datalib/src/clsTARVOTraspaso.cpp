// Carry-over of earlier-year data into the working database: the register's
// representatives, activities and bank accounts, and the documents that the
// entity's legal form requires. Nothing is reported to the caller: a step
// that fails is passed over (the helper has shown its message).

#include <cstring>
#include <new>
#include <stdexcept>

#include "clsTARVOInterno.h"
#include "tarvolib/clsTARVO.h"

using namespace tarvo;

namespace {

// One member of the family: where its rows come from and where they go.
template <class R>
struct Traspaso {
    std::string consultaOrigen;
    std::vector<Valor> parametrosOrigen;
    std::function<void(const Recordset&, R&)> leer;  // fills one buffer element

    // Destination row of an element: the entity's key plus one column.
    const char* tablaDestino;
    const char* prefijo;  // four-letter code of the destination's columns
    const char* columnaClave;
    std::function<Valor(const R&)> clave;
    std::function<bool(Recordset&, const R&)> escribir;
};

template <class R>
void Trasladar(const Traspaso<R>& t, const std::string& psNIF, const std::string& psDiscriminante,
               const std::string& psOrigen, const std::string& psDestino, const std::string& psContrasena)
{
    // Read everything first, so that the origin is closed before the
    // destination is opened.
    std::vector<R> buffer;
    {
        Sesion origen(psOrigen, psContrasena);
        RecordsetADO rs;
        if (!origen.Consultar(rs, t.consultaOrigen, t.parametrosOrigen) || (rs->Bof() && rs->Eof())) {
            Liberar(rs);
            return;
        }
        try {
            buffer.resize(static_cast<size_t>(rs->RecordCount()));
        } catch (const std::bad_alloc&) {
            return;
        } catch (const std::length_error&) {
            return;
        }
        rs->MoveFirst();
        for (size_t i = 0; i < buffer.size() && !rs->Eof(); ++i, rs->MoveNext())
            t.leer(*rs, buffer[i]);
        Liberar(rs);
    }

    Sesion destino(psDestino, psContrasena);
    if (!destino.Abierta())
        return;
    const std::string p = t.prefijo;
    const std::string consulta = "SELECT * FROM " + std::string(t.tablaDestino) + " WHERE " + p + "NIF = ? AND " + p
                                 + "DISCRI = ? AND " + t.columnaClave + " = ?";
    for (const R& elemento : buffer) {
        RecordsetADO rs;
        if (!destino.Consultar(rs, consulta, {psNIF, psDiscriminante, t.clave(elemento)})) {
            Liberar(rs);
            continue;
        }
        // Overwrite the row already there rather than add a second one.
        if (rs->Bof() && rs->Eof())
            rs->AddNew();
        else
            rs->MoveFirst();
        // A store that fails is discarded; the next element goes on.
        if (t.escribir(*rs, elemento))
            rs->Update();
        else
            rs->CancelUpdate();
        Liberar(rs);
    }
}

}  // namespace

void clsTARVO::Inserta_Representantes(const std::string& psNIF, const std::string& psDiscriminante,
                                      const std::string& psOrigen, const std::string& psDestino,
                                      const std::string& psContrasena, const std::string&, const std::string&)
{
    Traspaso<T_clsREPR> t{
        "SELECT RFREFJ, RFRENIF, RFREDISCRI, RFREDNI, RFRELETRA, RFRENOMBRE, RFRETIRE FROM TBBSRFRE"
        " WHERE RFRENIF = ? AND RFREDISCRI = ?",
        {psNIF, psDiscriminante},
        [](const Recordset& rs, T_clsREPR& e) { LeerCampos(rs, e, CamposREPR(), "RFRE"); },
        "TBBSREPR",
        "REPR",
        "REPRDNI",
        [](const T_clsREPR& e) { return Valor(e.REPRDNI); },
        [](Recordset& rs, const T_clsREPR& e) {
            for (const auto& campo : CamposREPR()) {
                // A type the register does not know is left as the row has it.
                if (std::strcmp(campo.columna, "REPRTIRE") == 0 && e.REPRTIRE.empty())
                    continue;
                if (!rs.AsignarCampo(campo.columna, Escribir(e, campo)))
                    return false;
            }
            return true;
        },
    };
    Trasladar(t, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsTARVO::Inserta_CNAE(const std::string& psNIF, const std::string& psDiscriminante, const std::string& psOrigen,
                            const std::string& psDestino, const std::string& psContrasena, const std::string&,
                            const std::string&)
{
    // CNAEREEF comes as the register holds it.
    Traspaso<T_clsCNAE> t{
        "SELECT RFCNFJ, RFCNNIF, RFCNDISCRI, RFCNCOD, RFCNDESC, RFCNREEF FROM TBBSRFCN"
        " WHERE RFCNNIF = ? AND RFCNDISCRI = ?",
        {psNIF, psDiscriminante},
        [](const Recordset& rs, T_clsCNAE& e) { LeerCampos(rs, e, CamposCNAE(), "RFCN"); },
        "TBBSCNAE",
        "CNAE",
        "CNAECOD",
        [](const T_clsCNAE& e) { return Valor(e.CNAECOD); },
        [](Recordset& rs, const T_clsCNAE& e) { return EscribirCampos(rs, e, CamposCNAE()); },
    };
    Trasladar(t, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsTARVO::Inserta_Cuentas_Bancarias(const std::string& psNIF, const std::string& psDiscriminante,
                                         const std::string& psOrigen, const std::string& psDestino,
                                         const std::string& psContrasena, const std::string&, const std::string&)
{
    Traspaso<T_clsCUBA> t{
        "SELECT RFCBFJ, RFCBNIF, RFCBDISCRI, RFCBNCU, RFCBCEF, RFCBCS, RFCBDIGC, RFCBNCB FROM TBBSRFCB"
        " WHERE RFCBNIF = ? AND RFCBDISCRI = ?",
        {psNIF, psDiscriminante},
        [](const Recordset& rs, T_clsCUBA& e) {
            LeerCampos(rs, e, CamposCUBA(), "RFCB");
            // The register has no such flags: declared in earlier years, and active again even if it had been withdrawn.
            e.CUBACGAS = true;
            e.CUBAACT = true;
        },
        "TBBSCUBA",
        "CUBA",
        "CUBANCU",
        [](const T_clsCUBA& e) { return Valor(e.CUBANCU); },
        [](Recordset& rs, const T_clsCUBA& e) { return EscribirCampos(rs, e, CamposCUBA()); },
    };
    Trasladar(t, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}

void clsTARVO::Inserta_Documentacion(const std::string& psNIF, const std::string& psDiscriminante,
                                     const std::string& psOrigen, const std::string& psDestino,
                                     const std::string& psContrasena, const std::string& psFJ,
                                     const std::string& psFJE)
{
    // The documents of the legal form bound to no classification, plus those
    // of the entity's own classification; without a legal form, the documents
    // bound to neither.
    std::vector<Valor> parametros{psNIF, psDiscriminante};
    std::string sql = "SELECT FJ, ? AS NIF, ? AS DISCRI, ID_DOCU FROM CONDOCU WHERE ";
    if (psFJ.empty()) {
        sql += "FJ IS NULL";
    } else {
        sql += "FJ = ?";
        parametros.emplace_back(psFJ);
    }
    sql += " AND FJE IS NULL UNION SELECT FJ, ? AS NIF, ? AS DISCRI, ID_DOCU FROM CONDOCU WHERE FJ = ? AND ";
    parametros.insert(parametros.end(), {psNIF, psDiscriminante, psFJ});
    if (psFJE.empty()) {
        sql += "FJE IS NULL";
    } else {
        sql += "FJE = ?";
        parametros.emplace_back(psFJE);
    }

    Traspaso<T_clsDO> t{
        sql,
        parametros,
        [](const Recordset& rs, T_clsDO& e) {
            e.DOCUFJ = rs.Campo("FJ").Texto();
            e.DOCUNIF = rs.Campo("NIF").Texto();
            e.DOCUDISCRI = rs.Campo("DISCRI").Texto();
            e.DOCUCODDOC = rs.Campo("ID_DOCU").Texto();
        },
        "TBBSDOCU",
        "DOCU",
        "DOCUCODDOC",
        [](const T_clsDO& e) { return Valor(e.DOCUCODDOC); },
        // DOCUENTREGADO is not set: a new row takes the default, a listed
        // document keeps what the user ticked.
        [](Recordset& rs, const T_clsDO& e) {
            return rs.AsignarCampo("DOCUFJ", e.DOCUFJ) && rs.AsignarCampo("DOCUNIF", e.DOCUNIF)
                   && rs.AsignarCampo("DOCUDISCRI", e.DOCUDISCRI) && rs.AsignarCampo("DOCUCODDOC", e.DOCUCODDOC);
        },
    };
    Trasladar(t, psNIF, psDiscriminante, psOrigen, psDestino, psContrasena);
}
