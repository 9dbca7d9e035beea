/*
 * Lists, for each record type, the column that feeds each member of that type, with a width where
 * one is given. Shared helpers open a Sesion for one query and then read, write or list rows.
 * RecuperarFila hands the first row to a fill callback. GrabarFila edits the first row, or starts
 * a new one when there is none, then stores what the assign callback set. LeerLista moves every
 * row out together with the column names, and AnchoCampo looks up a string member's width in these
 * lists.
 */
#include "clsTARVOInterno.h"

#include "tarvolib/clsTARVO.h"

#include "tarvolib/Notificador.h"

namespace tarvo {

const std::vector<Campo<T_clsDG>>& CamposDG()
{
    using R = T_clsDG;
    // Built on the first call and shared afterwards; each entry pairs a column name with a member
    // pointer, plus a width where one is given.
    static const std::vector<Campo<R>> campos{
        {"DAGEFJ", &R::DAGEFJ, 1},
        {"DAGEFJE", &R::DAGEFJE, 1},
        {"DAGENIF", &R::DAGENIF, 9},
        {"DAGEDISCRI", &R::DAGEDISCRI},
        {"DAGEDISMC", &R::DAGEDISMC},
        {"DAGENREF", &R::DAGENREF},
        {"DAGERAZSOCIAL", &R::DAGERAZSOCIAL, 60},
        {"DAGEDEPARTAMENTO", &R::DAGEDEPARTAMENTO, 60},
        {"DAGEDOMSOCIAL", &R::DAGEDOMSOCIAL, 50},
        {"DAGEMUNSOCIAL", &R::DAGEMUNSOCIAL, 5},
        {"DAGECPOSSOCIAL", &R::DAGECPOSSOCIAL, 5},
        {"DAGEWEBSOCIAL", &R::DAGEWEBSOCIAL, 50},
        {"DAGEEMAILSOCIAL", &R::DAGEEMAILSOCIAL, 50},
        {"DAGETFNOSOCIAL", &R::DAGETFNOSOCIAL, 15},
        {"DAGETFNOSOCIAL2", &R::DAGETFNOSOCIAL2, 15},
        {"DAGEFAXSOCIAL", &R::DAGEFAXSOCIAL, 15},
        {"DAGEDOMFISCAL", &R::DAGEDOMFISCAL, 50},
        {"DAGEMUNFISCAL", &R::DAGEMUNFISCAL, 5},
        {"DAGECPOSFISCAL", &R::DAGECPOSFISCAL, 5},
        {"DAGEEMAILFISCAL", &R::DAGEEMAILFISCAL, 50},
        {"DAGETFNOFISCAL", &R::DAGETFNOFISCAL, 15},
        {"DAGETFNOFISCAL2", &R::DAGETFNOFISCAL2, 15},
        {"DAGEFAXFISCAL", &R::DAGEFAXFISCAL, 15},
        {"DAGEDATOSCOR", &R::DAGEDATOSCOR},
    };
    return campos;
}

const std::vector<Campo<T_clsPC>>& CamposPC()
{
    using R = T_clsPC;
    static const std::vector<Campo<R>> campos{
        {"PECOFJ", &R::PECOFJ, 1},       {"PECONIF", &R::PECONIF, 9},     {"PECODISCRI", &R::PECODISCRI},
        {"PECODNI", &R::PECODNI, 8},     {"PECOLETRA", &R::PECOLETRA, 1}, {"PECONOMBRE", &R::PECONOMBRE, 50},
        {"PECODOM", &R::PECODOM, 50},     {"PECOMUN", &R::PECOMUN, 5},     {"PECOCPOS", &R::PECOCPOS, 5},
        {"PECOEMAIL", &R::PECOEMAIL, 50}, {"PECOTFNO", &R::PECOTFNO, 15},   {"PECOTFNO2", &R::PECOTFNO2, 15},
        {"PECOFAX", &R::PECOFAX, 15},
    };
    return campos;
}

const std::vector<Campo<T_clsREPR>>& CamposREPR()
{
    using R = T_clsREPR;
    static const std::vector<Campo<R>> campos{
        {"REPRFJ", &R::REPRFJ, 1},       {"REPRNIF", &R::REPRNIF, 9},       {"REPRDISCRI", &R::REPRDISCRI},
        {"REPRDNI", &R::REPRDNI, 8},     {"REPRLETRA", &R::REPRLETRA, 1},   {"REPRNOMBRE", &R::REPRNOMBRE, 50},
        {"REPRTIRE", &R::REPRTIRE, 2},
    };
    return campos;
}

const std::vector<Campo<T_clsCNAE>>& CamposCNAE()
{
    using R = T_clsCNAE;
    static const std::vector<Campo<R>> campos{
        {"CNAEFJ", &R::CNAEFJ, 1},   {"CNAENIF", &R::CNAENIF, 9},   {"CNAEDISCRI", &R::CNAEDISCRI},
        {"CNAECOD", &R::CNAECOD, 3}, {"CNAEDESC", &R::CNAEDESC, 255}, {"CNAEREEF", &R::CNAEREEF},
    };
    return campos;
}

const std::vector<Campo<T_clsCUBA>>& CamposCUBA()
{
    using R = T_clsCUBA;
    static const std::vector<Campo<R>> campos{
        {"CUBAFJ", &R::CUBAFJ, 1},     {"CUBANIF", &R::CUBANIF, 9},   {"CUBADISCRI", &R::CUBADISCRI},
        {"CUBANCU", &R::CUBANCU},   {"CUBACEF", &R::CUBACEF, 4},   {"CUBACS", &R::CUBACS, 4},
        {"CUBADIGC", &R::CUBADIGC, 2}, {"CUBANCB", &R::CUBANCB, 10},   {"CUBACGAS", &R::CUBACGAS},
        {"CUBAACT", &R::CUBAACT},
    };
    return campos;
}

const std::vector<Campo<T_clsDO>>& CamposDO()
{
    using R = T_clsDO;
    static const std::vector<Campo<R>> campos{
        {"DOCUFJ", &R::DOCUFJ, 1},         {"DOCUNIF", &R::DOCUNIF, 9},
        {"DOCUDISCRI", &R::DOCUDISCRI}, {"DOCUCODDOC", &R::DOCUCODDOC},
        {"DOCUENTREGADO", &R::DOCUENTREGADO},
    };
    return campos;
}

bool RecuperarFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                   const std::vector<Valor>& parametros, const char* mensajeFallo,
                   const std::function<void(const Recordset&)>& llenar)
{
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, sql, parametros)) {
        // On failure the recordset is released and the session closed before the critical message
        // is shown.
        Liberar(rs);
        sesion.Cerrar();
        Notificar(mensajeFallo, TipoAviso::Critico);
        return false;
    }
    // A result that is both Bof and Eof has no row, so false is returned and llenar is never
    // called.
    const bool hayFila = !(rs->Bof() && rs->Eof());
    if (hayFila) {
        rs->MoveFirst();
        llenar(*rs);
    }
    Liberar(rs);
    return hayFila;
}

bool GrabarFila(const std::string& base, const std::string& contrasena, const std::string& sql,
                const std::vector<Valor>& parametros, const char* mensajeFallo,
                const std::function<bool(Recordset&)>& asignar)
{
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, sql, parametros)) {
        Liberar(rs);
        sesion.Cerrar();
        // A null mensajeFallo makes a failed query silent here.
        if (mensajeFallo)
            Notificar(mensajeFallo, TipoAviso::Critico);
        return false;
    }
    // With no matching row a pending new row is started, so Update inserts; otherwise the first
    // row is edited and Update changes it in place.
    if (rs->Bof() && rs->Eof())
        rs->AddNew();
    else
        rs->MoveFirst();
    // A store the engine refuses is discarded: the previous row stays.
    bool grabado = asignar(*rs);
    // When asignar returns false, anything it set is dropped and nothing is stored.
    if (grabado)
        grabado = rs->Update();
    else
        rs->CancelUpdate();
    if (!grabado) {
        const ErrorMotor& error = rs->UltimoError();
        // The reported error is the recordset's last one: Update's error, or whatever AsignarCampo
        // recorded when asignar refused, which can be empty.
        NotificarFallo(error.clase, error.fichero, error.descripcion, TipoAviso::Simple);
    }
    Liberar(rs);
    return grabado;
}

bool LeerLista(const std::string& base, const std::string& contrasena, const std::string& sql,
               const std::vector<Valor>& parametros, FilasLista& lista)
{
    // lista is reset first, so it is empty after a failure.
    lista = FilasLista();
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, sql, parametros)) {
        Liberar(rs);
        return false;
    }
    for (int i = 0; i < rs->FieldCount(); ++i)
        lista.columnas.push_back(rs->NombreCampo(i));
    // The rows are moved, not copied, and EntregarFilas also closes the recordset.
    lista.filas = rs->EntregarFilas();
    Liberar(rs);
    return true;
}

}  // namespace tarvo

namespace {

// Returns the width of the entry whose member pointer equals miembro; an entry holding another
// kind of member pointer never matches, and a member that is not listed gives 0.
template <class R>
int AnchoDe(const std::vector<tarvo::Campo<R>>& campos, std::string R::*miembro)
{
    for (const tarvo::Campo<R>& campo : campos) {
        const auto* propio = std::get_if<std::string R::*>(&campo.miembro);
        if (propio && *propio == miembro)
            return campo.ancho;
    }
    return 0;
}

}  // namespace

int AnchoCampo(std::string T_clsDG::*miembro) { return AnchoDe(tarvo::CamposDG(), miembro); }
int AnchoCampo(std::string T_clsPC::*miembro) { return AnchoDe(tarvo::CamposPC(), miembro); }
