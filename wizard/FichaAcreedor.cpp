/*
 * Prints or exports to PDF the creditor form of one bank account of the current entity.
 * Preparar_Informe_Entidad resets the shared Informe and points it at the report file, the
 * databases, the password, the computed columns and the entity's record selection.
 * Preparar_Ficha_Acreedor adds the account selection and the PDF name. Mostrar_Informe then runs
 * the preview or the export and reports a failure. Imprimir_Ficha_Acreedor calls these steps in
 * that order, because the reset inside the preparation clears whatever an earlier report left.
 */
#include "wizard/FichaAcreedor.h"

#include "controls/Informe.h"
#include "controls/MessageDialog.h"
#include "shell/Catalogo.h"
#include "shell/Configuracion.h"
#include "shell/Consultas.h"
#include "shell/Mensajes.h"
#include "shell/ModDNI.h"
#include "shell/ModVar.h"
#include "wizard/ModCuenta.h"

namespace {

constexpr int TITULO_IMPRIMIR_FICHA = 9037;

// The program's own texts of the print preview.
constexpr int GUARDAR_PDF = 7401;
constexpr int IMPRIMIR = 9015;  // the catalogue's "Imprimir"
constexpr int PAGINA = 7402;
constexpr int NOMBRE_FICHA = 7411;

// Joins the four stored pieces (bank, branch, control digits, number) with no separators, giving
// the 20 digits that CCC_Impreso and IBAN_Cuenta expect.
QString CCC(const FilaInforme& cuenta)
{
    return cuenta.Texto(QStringLiteral("CUBACEF")) + cuenta.Texto(QStringLiteral("CUBACS"))
           + cuenta.Texto(QStringLiteral("CUBADIGC")) + cuenta.Texto(QStringLiteral("CUBANCB"));
}

// The last 8 characters of DAGENIF, trimmed, are the body. A legal form "B" with DAGENIF
// "B87654323" gives "B" + "87654323" = "B87654323".
QString NIF(const FilaInforme& entidad)
{
    const QString forma = entidad.Texto(QStringLiteral("DAGEFJ")).trimmed();
    const QString cuerpo = entidad.Texto(QStringLiteral("DAGENIF")).right(8).trimmed();
    if (!forma.isEmpty())
        return forma + cuerpo;
    // A natural person: the control letter is not stored.
    const bool extranjero = cuerpo.startsWith(QLatin1Char('X')) || cuerpo.startsWith(QLatin1Char('T'))
                            || cuerpo.startsWith(QLatin1Char('W'));
    // A body starting with X, T or W passes -1 to Calcular_Letra, any other passes 0. The body
    // goes in with a leading "0" and the letter is appended after it.
    return cuerpo + Calcular_Letra(extranjero ? -1 : 0, QString(), QStringLiteral("0") + cuerpo);
}

}  // namespace

// Each computed column is attached to the table it is read from: NIF to TBBSDAGE, and CCC and IBAN
// to TBBSCUBA. Both account columns derive from the same CCC helper, so the two always agree.
void Anadir_Campos_Entidad(Informe& informe)
{
    informe.EstablecerCampoCalculado(QStringLiteral("TBBSDAGE"), QStringLiteral("NIF"), NIF);
    informe.EstablecerCampoCalculado(QStringLiteral("TBBSCUBA"), QStringLiteral("CCC"),
                                     [](const FilaInforme& cuenta) { return CCC_Impreso(CCC(cuenta)); });
    informe.EstablecerCampoCalculado(QStringLiteral("TBBSCUBA"), QStringLiteral("IBAN"),
                                     [](const FilaInforme& cuenta) { return IBAN_Impreso(IBAN_Cuenta(CCC(cuenta))); });
}

void Preparar_Informe_Entidad(Informe& informe, const QString& fichero, const QString& nif,
                              const QString& discriminante)
{
    // The Informe is shared, so the reset clears the previous report's file, sources, selections
    // and computed columns before anything is set.
    informe.Reset();
    informe.EstablecerIdioma(gsIdioma);
    informe.EstablecerTextosVista({Texto(GUARDAR_PDF), Texto(IMPRIMIR), Texto(PAGINA)});
    informe.EstablecerFicheroInforme(gsUbicacionInformes + fichero);
    // Its pictures only from the installation's report folder, wherever FICHA points.
    informe.EstablecerCarpetaRecursos(gsUbicacionInformes);
    // Data source numbers are positional and must match the ones the report file was designed
    // with. Sources 1 and 2 are both the working database.
    informe.EstablecerOrigenDatos(1, RutaBaseDatos());
    informe.EstablecerOrigenDatos(2, RutaBaseDatos());
    informe.EstablecerOrigenDatos(3, RutaBaseAux());
    informe.EstablecerContrasena(QLatin1Char('\n') + gsContrasena);
    Anadir_Campos_Entidad(informe);
    // The entity is chosen by NIF and discriminant together, as stored, not by the computed NIF.
    informe.AnadirSeleccion(QStringLiteral("TBBSDAGE"), QStringLiteral("DAGENIF"), Valor(nif.toStdString()));
    informe.AnadirSeleccion(QStringLiteral("TBBSDAGE"), QStringLiteral("DAGEDISCRI"),
                            Valor(discriminante.toStdString()));
}

bool Mostrar_Informe(Informe& informe, int titulo, QWidget* padre, const QString& rutaPdf)
{
    bool ok = false;
    {
        // One fault, one message: the report's own, which names the data
        // source or table it could not read; the connection helper's on the
        // same fault is kept back. (The preview, modal, reads no database.)
        Silencio silencio;
        // The block ends before the failure message so that this message is not held back. An
        // empty rutaPdf selects the preview; any other value selects the export.
        ok = rutaPdf.isEmpty() ? informe.Ejecutar(padre) : informe.ExportarPdf(rutaPdf);
    }
    if (!ok)
        Mensaje_Texto(Texto(titulo), informe.TextoError(), MessageDialog::AVISO, MessageDialog::ACEPTAR);
    return ok;
}

void Preparar_Ficha_Acreedor(Informe& informe, qint32 numeroCuenta)
{
    // FICHA is read from the configuration file on every print, so a changed setting takes effect
    // at the next print.
    gsInformeFicha = LeerIni(QStringLiteral("Parametros"), QStringLiteral("FICHA"));
    Preparar_Informe_Entidad(informe, gsInformeFicha, gsNIF, gsDiscriminante);
    // Widened to long long for the bound value. It narrows the entity's accounts to the one
    // numbered CUBANCU.
    informe.AnadirSeleccion(QStringLiteral("TBBSCUBA"), QStringLiteral("CUBANCU"), Valor(static_cast<long long>(numeroCuenta)));
    // "Ficha acreedor B87654323 2100-0123456789": the entity and the account's bank and number.
    informe.EstablecerNombrePdf(Texto(NOMBRE_FICHA) + QStringLiteral(" {TBBSDAGE.NIF} {TBBSCUBA.CUBACEF}-{TBBSCUBA.CUBANCB}"));
}

bool Imprimir_Ficha_Acreedor(Informe& informe, qint32 numeroCuenta, QWidget* padre, const QString& rutaPdf)
{
    Preparar_Ficha_Acreedor(informe, numeroCuenta);
    return Mostrar_Informe(informe, TITULO_IMPRIMIR_FICHA, padre, rutaPdf);
}
