#include "wizard/ResumenEntidad.h"

#include <memory>
#include <utility>
#include <vector>

#include "controls/Informe.h"
#include "shell/Catalogo.h"
#include "shell/Configuracion.h"
#include "shell/Consultas.h"
#include "shell/ModVar.h"
#include "tarvolib/clsAdo05.h"
#include "wizard/FichaAcreedor.h"
#include "wizard/FrmDax01.h"

namespace {

constexpr int TITULO_IMPRIMIR = 9015;

// The program's own words for the state of an account and of a document.
constexpr int CUENTA_VALIDADA = 7221;
constexpr int CUENTA_NUEVA = 7222;
constexpr int CUENTA_DE_BAJA = 7223;
constexpr int DOCUMENTO_ENTREGADO = 7224;
constexpr int DOCUMENTO_PENDIENTE = 7225;
constexpr int NOMBRE_RESUMEN = 7412;

// The types of representative; none when the auxiliary database cannot be
// read (the report then fails on it, and says so: nothing is said here).
std::vector<TipoRepresentante> Tipos_Del_Resumen()
{
    Silencio silencio;
    return Tipos_Representante().value_or(std::vector<TipoRepresentante>{});
}

// A computed column for each language: the text of key `clave(fila)` in it.
void Anadir_Texto_Propio(Informe& informe, const QString& tabla, const QString& columna,
                         const std::function<int(const FilaInforme&)>& clave)
{
    for (const auto& [sufijo, idioma] : {std::pair{"_C", 1}, std::pair{"_E", 2}})
        informe.EstablecerCampoCalculado(tabla, columna + QLatin1String(sufijo),
                                         [clave, idioma](const FilaInforme& fila) {
                                             return TextoCatalogo(idioma * 10000 + clave(fila));
                                         });
}

}  // namespace

void Preparar_Resumen_Entidad(Informe& informe, const ClaveEntidad& clave)
{
    gsInformeResumen = LeerIni(QStringLiteral("Parametros"), QStringLiteral("RESUMEN"));
    Preparar_Informe_Entidad(informe, gsInformeResumen, clave.nif, clave.discriminante);
    // "Resumen entidad B87654323".
    informe.EstablecerNombrePdf(Texto(NOMBRE_RESUMEN) + QStringLiteral(" {TBBSDAGE.NIF}"));

    auto tipos = std::make_shared<const std::vector<TipoRepresentante>>(Tipos_Del_Resumen());
    for (const auto& [sufijo, castellano] : {std::pair{"_C", true}, std::pair{"_E", false}})
        informe.EstablecerCampoCalculado(
            QStringLiteral("TBBSREPR"), QStringLiteral("TIPO") + QLatin1String(sufijo),
            [tipos, castellano](const FilaInforme& representante) {
                // "01" is the first type; a code that counts none shows as stored.
                const QString codigo = representante.Texto(QStringLiteral("REPRTIRE")).trimmed();
                bool numero = false;
                const int posicion = codigo.toInt(&numero);
                if (!numero || posicion < 1 || posicion > static_cast<int>(tipos->size()))
                    return codigo;
                const auto& tipo = (*tipos)[static_cast<size_t>(posicion - 1)];
                return castellano ? tipo.castellano : tipo.euskera;
            });

    Anadir_Texto_Propio(informe, QStringLiteral("TBBSCUBA"), QStringLiteral("SITUACION"), [](const FilaInforme& cuenta) {
        if (!cuenta.Campo(QStringLiteral("CUBACGAS")).Booleano())
            return CUENTA_NUEVA;
        return cuenta.Campo(QStringLiteral("CUBAACT")).Booleano() ? CUENTA_VALIDADA : CUENTA_DE_BAJA;
    });
    Anadir_Texto_Propio(informe, QStringLiteral("CONENDOC"), QStringLiteral("ENTREGA"), [](const FilaInforme& documento) {
        return documento.Campo(QStringLiteral("DOCUENTREGADO")).Booleano() ? DOCUMENTO_ENTREGADO : DOCUMENTO_PENDIENTE;
    });
}

bool Imprimir_Resumen_Entidad(Informe& informe, const ClaveEntidad& clave, QWidget* padre, const QString& rutaPdf)
{
    Preparar_Resumen_Entidad(informe, clave);
    return Mostrar_Informe(informe, TITULO_IMPRIMIR, padre, rutaPdf);
}
