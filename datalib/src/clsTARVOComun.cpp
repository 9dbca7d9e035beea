#include "clsTARVOInterno.h"

#include "tarvolib/Notificador.h"

namespace tarvo {

const std::vector<Campo<T_clsDG>>& CamposDG()
{
    using R = T_clsDG;
    static const std::vector<Campo<R>> campos{
        {"DAGEFJ", &R::DAGEFJ},
        {"DAGEFJE", &R::DAGEFJE},
        {"DAGENIF", &R::DAGENIF},
        {"DAGEDISCRI", &R::DAGEDISCRI},
        {"DAGEDISMC", &R::DAGEDISMC},
        {"DAGENREF", &R::DAGENREF},
        {"DAGERAZSOCIAL", &R::DAGERAZSOCIAL},
        {"DAGEDEPARTAMENTO", &R::DAGEDEPARTAMENTO},
        {"DAGEDOMSOCIAL", &R::DAGEDOMSOCIAL},
        {"DAGEMUNSOCIAL", &R::DAGEMUNSOCIAL},
        {"DAGECPOSSOCIAL", &R::DAGECPOSSOCIAL},
        {"DAGEWEBSOCIAL", &R::DAGEWEBSOCIAL},
        {"DAGEEMAILSOCIAL", &R::DAGEEMAILSOCIAL},
        {"DAGETFNOSOCIAL", &R::DAGETFNOSOCIAL},
        {"DAGETFNOSOCIAL2", &R::DAGETFNOSOCIAL2},
        {"DAGEFAXSOCIAL", &R::DAGEFAXSOCIAL},
        {"DAGEDOMFISCAL", &R::DAGEDOMFISCAL},
        {"DAGEMUNFISCAL", &R::DAGEMUNFISCAL},
        {"DAGECPOSFISCAL", &R::DAGECPOSFISCAL},
        {"DAGEEMAILFISCAL", &R::DAGEEMAILFISCAL},
        {"DAGETFNOFISCAL", &R::DAGETFNOFISCAL},
        {"DAGETFNOFISCAL2", &R::DAGETFNOFISCAL2},
        {"DAGEFAXFISCAL", &R::DAGEFAXFISCAL},
        {"DAGEDATOSCOR", &R::DAGEDATOSCOR},
    };
    return campos;
}

const std::vector<Campo<T_clsPC>>& CamposPC()
{
    using R = T_clsPC;
    static const std::vector<Campo<R>> campos{
        {"PECOFJ", &R::PECOFJ},       {"PECONIF", &R::PECONIF},     {"PECODISCRI", &R::PECODISCRI},
        {"PECODNI", &R::PECODNI},     {"PECOLETRA", &R::PECOLETRA}, {"PECONOMBRE", &R::PECONOMBRE},
        {"PECODOM", &R::PECODOM},     {"PECOMUN", &R::PECOMUN},     {"PECOCPOS", &R::PECOCPOS},
        {"PECOEMAIL", &R::PECOEMAIL}, {"PECOTFNO", &R::PECOTFNO},   {"PECOTFNO2", &R::PECOTFNO2},
        {"PECOFAX", &R::PECOFAX},
    };
    return campos;
}

const std::vector<Campo<T_clsREPR>>& CamposREPR()
{
    using R = T_clsREPR;
    static const std::vector<Campo<R>> campos{
        {"REPRFJ", &R::REPRFJ},       {"REPRNIF", &R::REPRNIF},       {"REPRDISCRI", &R::REPRDISCRI},
        {"REPRDNI", &R::REPRDNI},     {"REPRLETRA", &R::REPRLETRA},   {"REPRNOMBRE", &R::REPRNOMBRE},
        {"REPRTIRE", &R::REPRTIRE},
    };
    return campos;
}

const std::vector<Campo<T_clsCNAE>>& CamposCNAE()
{
    using R = T_clsCNAE;
    static const std::vector<Campo<R>> campos{
        {"CNAEFJ", &R::CNAEFJ},   {"CNAENIF", &R::CNAENIF},   {"CNAEDISCRI", &R::CNAEDISCRI},
        {"CNAECOD", &R::CNAECOD}, {"CNAEDESC", &R::CNAEDESC}, {"CNAEREEF", &R::CNAEREEF},
    };
    return campos;
}

const std::vector<Campo<T_clsCUBA>>& CamposCUBA()
{
    using R = T_clsCUBA;
    static const std::vector<Campo<R>> campos{
        {"CUBAFJ", &R::CUBAFJ},     {"CUBANIF", &R::CUBANIF},   {"CUBADISCRI", &R::CUBADISCRI},
        {"CUBANCU", &R::CUBANCU},   {"CUBACEF", &R::CUBACEF},   {"CUBACS", &R::CUBACS},
        {"CUBADIGC", &R::CUBADIGC}, {"CUBANCB", &R::CUBANCB},   {"CUBACGAS", &R::CUBACGAS},
        {"CUBAACT", &R::CUBAACT},
    };
    return campos;
}

const std::vector<Campo<T_clsDO>>& CamposDO()
{
    using R = T_clsDO;
    static const std::vector<Campo<R>> campos{
        {"DOCUFJ", &R::DOCUFJ},         {"DOCUNIF", &R::DOCUNIF},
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
        Liberar(rs);
        sesion.Cerrar();
        Notificar(mensajeFallo, TipoAviso::Critico);
        return false;
    }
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
        if (mensajeFallo)
            Notificar(mensajeFallo, TipoAviso::Critico);
        return false;
    }
    if (rs->Bof() && rs->Eof())
        rs->AddNew();
    else
        rs->MoveFirst();
    // A store the engine refuses is discarded: the previous row stays.
    bool grabado = asignar(*rs);
    if (grabado)
        grabado = rs->Update();
    else
        rs->CancelUpdate();
    if (!grabado) {
        const ErrorMotor& error = rs->UltimoError();
        NotificarFallo(error.clase, error.fichero, error.descripcion, TipoAviso::Simple);
    }
    Liberar(rs);
    return grabado;
}

bool LeerLista(const std::string& base, const std::string& contrasena, const std::string& sql,
               const std::vector<Valor>& parametros, FilasLista& lista)
{
    lista = FilasLista();
    Sesion sesion(base, contrasena);
    RecordsetADO rs;
    if (!sesion.Consultar(rs, sql, parametros)) {
        Liberar(rs);
        return false;
    }
    for (int i = 0; i < rs->FieldCount(); ++i)
        lista.columnas.push_back(rs->NombreCampo(i));
    lista.filas = rs->EntregarFilas();
    Liberar(rs);
    return true;
}

}  // namespace tarvo
