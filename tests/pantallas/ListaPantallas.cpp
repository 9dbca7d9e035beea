/*
 * Builds the named list of screens a data-driven test can open, each with a function that drives
 * the started main window to reach that screen and returns it, or nullptr as soon as a step fails.
 * The helpers build on each other: ConIdentificador leads to Nueva and Departamentos, and
 * Asistente leads to Paso, Representante and Paso_Con_Filas, which in turn leads to Elemento. Each
 * helper inserts the rows its screen needs before it presses anything. Filas_Pantallas turns each
 * entry of PANTALLAS into one data row per language. Abrir_Pantalla_De_La_Fila reads that row,
 * starts the environment with Arrancar_Con_Entidades and then calls the entry's function. Dialogs
 * opened directly get a parent and WA_DeleteOnClose, and are returned only once they are exposed.
 */
#include "ListaPantallas.h"

#include <QLabel>
#include <QLineEdit>

#include "export/FrmTiEnv.h"
#include "register/FrmIDen3.h"
#include "shell/FrmIdioma.h"
#include "wizard/DialogoElemento.h"
#include "wizard/FrmBuCNAE.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmDat01.h"
#include "wizard/FrmDat02.h"
#include "wizard/FrmDat03.h"
#include "wizard/FrmDat04.h"
#include "wizard/FrmDat05.h"
#include "wizard/FrmDat06.h"
#include "wizard/FrmDat07.h"
#include "wizard/FrmDax01.h"
#include "wizard/FrmDax05.h"
#include "wizard/FrmDax06.h"
#include "wizard/FrmREPR.h"

namespace {

// Step 2 of a new entity for that legal form with a valid identifier typed.
FrmIDen2* ConIdentificador(Entorno& e, const QString& fj, const QString& cuerpo, const QString& letra = {})
{
    // If step 2 is never reached, nullptr is passed back up through every caller.
    FrmIDen2* paso2 = e.HastaPaso2(fj);
    if (!paso2)
        return nullptr;
    // Types the identifier body and then leaves the field with Salir, as a user moving on would.
    Teclear(paso2->Dato(1), cuerpo);
    Salir(paso2->Dato(1));
    // The letter is typed only when one is given; the self-employed entry passes "Z".
    if (!letra.isEmpty()) {
        Teclear(paso2->Dato(2), letra);
        Salir(paso2->Dato(2));
    }
    return paso2;
}

// Returns the step-2 pointer even after Boton(5) is pressed; "FrmIDen3 of a new entity" goes on
// typing into that same screen.
FrmIDen2* Nueva(Entorno& e, const QString& fj, const QString& cuerpo)
{
    FrmIDen2* paso2 = ConIdentificador(e, fj, cuerpo);
    if (paso2)
        Pulsar(paso2->Boton(5));
    return paso2;
}

// The department step of the public body P1234567D of the register.
FrmIDen3* Departamentos(Entorno& e)
{
    // P and 1234567D match the two register rows Arrancar_Con_Entidades adds, with departments
    // URBANISMO and CULTURA.
    FrmIDen2* paso2 = ConIdentificador(e, QStringLiteral("P"), QStringLiteral("1234567D"));
    if (!paso2)
        return nullptr;
    Pulsar(paso2->Boton(4));
    Pulsar(paso2->Boton(2));
    return e.Pantalla<FrmIDen3>();
}

FrmIDen3* DepartamentoNuevo(Entorno& e)
{
    FrmIDen3* paso3 = Departamentos(e);
    if (paso3)
        Pulsar(paso3->Boton(4));
    return paso3;
}

FrmIdioma* Idioma(Entorno& e)
{
    // Parented to the main window and deleted when closed; nullptr if it is never exposed.
    auto* dialogo = new FrmIdioma(e.ventana.get());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

// The export dialog for the complete entity, as Exportar opens it.
FrmTiEnv* Exportacion(Entorno& e)
{
    // Selects row 1 and builds the export dialog directly over the window instead of pressing the
    // list's button.
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(1);
    auto* dialogo = new FrmTiEnv(e.ventana.get());
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

QWidget* Lista(Entorno& e)
{
    // The selection on an incomplete entity.
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(2);
    return e.ventana.get();
}

// The data wizard of the complete company (row 1), with representatives and
// a registered office whose municipality has a name to show.
FrmDat01* Asistente(Entorno& e)
{
    // Fails with nullptr if any insert fails. Office municipality 20069 is one of the two inserted
    // here, so it has a name to show, and the two representatives belong to B 12345674.
    if (!e.bases.Ejecutar(e.bases.Auxiliar(),
                          "INSERT INTO TBBSMUNI (MUNICINE, MUNIMUNI, MUNIPROV) VALUES "
                          "('20069', 'Donostia/San Sebastián', 'Gipuzkoa'), ('01059', 'Vitoria-Gasteiz', 'Araba/Álava')")
        || !e.bases.Ejecutar(e.bases.Trabajo(),
                             "INSERT INTO TBBSREPR (REPRFJ, REPRNIF, REPRDISCRI, REPRDNI, REPRLETRA, REPRNOMBRE, "
                             "REPRTIRE) VALUES ('B', ' 12345674', '01', '12345678', 'Z', 'IÑAKI ETXEBERRIA', '02'), "
                             "('B', ' 12345674', '01', '87654321', 'X', 'ANE ZUBIZARRETA', '01')")
        || !e.bases.Ejecutar(e.bases.Trabajo(),
                             "UPDATE TBBSDAGE SET DAGEMUNSOCIAL = '20069' WHERE DAGENIF = ' 12345674'"))
        return nullptr;
    // Row 1 is selected before Boton(3) of the list is pressed to open the wizard.
    e.ventana->Lista()->Entidades()->EstablecerFilaActual(1);
    Pulsar(e.ventana->Lista()->Boton(3));
    return e.Pantalla<FrmDat01>();
}

// Step `paso` of that wizard, through Siguiente.
template <class T>
T* Paso(Entorno& e, int paso)
{
    // Siguiente is pressed paso - 1 times from step 1: paso 4 means three presses.
    if (!Asistente(e))
        return nullptr;
    for (int i = 1; i < paso; ++i)
        Pulsar(Pantalla_Asistente()->BotonSiguiente());
    return e.Pantalla<T>();
}

// The representative dialog for an operation, over step 1.
FrmDax01* Representante(Entorno& e, const QString& operacion)
{
    FrmDat01* paso1 = Asistente(e);
    if (!paso1)
        return nullptr;
    // These globals match the first representative Asistente inserted (12345678 Z, type 02), and
    // the dialog is opened over step 1.
    gsOperacion = operacion;
    gsReprDNI = QStringLiteral("12345678");
    gsReprLetra = QStringLiteral("Z");
    gsReprNombre = QStringLiteral("IÑAKI ETXEBERRIA");
    gsReprTipo = QStringLiteral("02");
    auto* dialogo = new FrmDax01(paso1);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

// Step `paso` of the wizard of the complete company, opened straight, with
// accounts, activities and documents of both kinds and long texts.
template <class T>
T* Paso_Con_Filas(Entorno& e, int paso)
{
    const std::string trabajo = e.bases.Trabajo();
    // "MECANIZADO FINO " has 16 characters; 15 copies make 240, and removing the trailing space
    // leaves 239.
    std::string largo;
    for (int i = 0; i < 15; ++i)
        largo += "MECANIZADO FINO ";
    largo.pop_back();
    // The CNAE93 codes 521 and 454 go into the auxiliary base, so both activity rows find a
    // description. The second activity and the ESCRITURA document get the long texts, and
    // DOCUENTREGADO 1 and 0 give one document of each kind.
    if (!e.bases.Ejecutar(e.bases.Auxiliar(),
                          "INSERT INTO TBBSCNAE93 (ID_CNAE93, CNAE93DG, CNAE93DE, CNAE93D1) VALUES "
                          "('521', 'Comercio al por menor en establecimientos no especializados', "
                          "'Saltoki espezializatu gabeetako txikizkako merkataritza', 'G'), "
                          "('454', 'Acabado de edificios y obras', 'Eraikinen akabera', 'F')")
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSCUBA (CUBAFJ, CUBANIF, CUBADISCRI, CUBANCU, CUBACEF, CUBACS, CUBADIGC, "
                             "CUBANCB, CUBACGAS, CUBAACT) VALUES ('B', ' 12345674', '01', 1, '2095', '0001', '12', "
                             "'1234567890', 1, 1), ('B', ' 12345674', '01', 2, '0001', '0001', '65', '0000000001', 0, 1)")
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSCNAE (CNAEFJ, CNAENIF, CNAEDISCRI, CNAECOD, CNAEDESC, CNAEREEF) VALUES "
                             "('B', ' 12345674', '01', '521', 'COMERCIO', 1), ('B', ' 12345674', '01', '454', ?, 0)",
                             {largo})
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO DOCUMENTOS (ID_DOCU, DESC_C, DESC_E) VALUES ('ESCRITURA', ?, ?), ('CIF', "
                             "'Tarjeta de identificación fiscal', 'Identifikazio fiskaleko txartela')",
                             {"Certificado de estar al corriente de las obligaciones con la Seguridad Social " + largo,
                              "Gizarte Segurantzarekiko betebeharrak egunean dituela egiaztatzen duen ziurtagiria " + largo})
        || !e.bases.Ejecutar(trabajo,
                             "INSERT INTO TBBSDOCU (DOCUFJ, DOCUNIF, DOCUDISCRI, DOCUCODDOC, DOCUENTREGADO) VALUES "
                             "('B', ' 12345674', '01', 'ESCRITURA', 1), ('B', ' 12345674', '01', 'CIF', 0)")
        || !Asistente(e))
        return nullptr;
    // Jumps straight to the step with Mostrar_Paso instead of pressing Siguiente.
    Mostrar_Paso(paso);
    return e.Pantalla<T>();
}

// A dialog of a list step for an operation, with the step's second row handed over.
template <class Dialogo, class Lista>
Dialogo* Elemento(Entorno& e, int paso, const QString& operacion)
{
    Lista* lista = Paso_Con_Filas<Lista>(e, paso);
    if (!lista)
        return nullptr;
    // The second row of the step's list is current before the dialog opens.
    lista->Lista()->EstablecerFilaActual(2);
    gsOperacion = operacion;
    // These values are those of the second inserted account: 0001, 0001, 65, 0000000001.
    gsCuentaCEF = QStringLiteral("0001");
    gsCuentaCS = QStringLiteral("0001");
    gsCuentaDIGC = QStringLiteral("65");
    gsCuentaNCB = QStringLiteral("0000000001");
    gsCnaeCodigo = QStringLiteral("454");
    gsCnaeDescripcion = QStringLiteral("MECANIZADO FINO").repeated(15);
    // The dialog's parent is the list step, not the main window.
    auto* dialogo = new Dialogo(lista);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    dialogo->show();
    return QTest::qWaitForWindowExposed(dialogo) ? dialogo : nullptr;
}

}  // namespace

// The order of these entries fixes the index Filas_Pantallas gives each row, and each name becomes
// part of the row tag.
const std::vector<Pantalla> PANTALLAS = {
    {"main window with the list", Lista},
    {"FrmIdioma", Idioma},
    {"FrmIDen1", [](Entorno& e) { Pulsar(e.ventana->Lista()->Boton(0)); return e.Pantalla<FrmIDen1>(); }},
    {"FrmIDen2 B", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("B")); }},
    {"FrmIDen2 self-employed", [](Entorno& e) { return ConIdentificador(e, {}, QStringLiteral("12345678"), QStringLiteral("Z")); }},
    {"FrmIDen2 G", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("G")); }},
    {"FrmIDen2 P", [](Entorno& e) { return e.HastaPaso2(QStringLiteral("P")); }},
    {"FrmIDen2 picked", [](Entorno& e) {
         // B 12345674 is also in the register as SOCIEDAD DEL REGISTRO SL, and Boton(4) is pressed
         // as in Departamentos.
         FrmIDen2* paso2 = ConIdentificador(e, QStringLiteral("B"), QStringLiteral("12345674"));
         if (paso2)
             Pulsar(paso2->Boton(4));
         return paso2;
     }},
    {"FrmIDen2 new", [](Entorno& e) { return Nueva(e, QStringLiteral("B"), QStringLiteral("12345674")); }},
    {"FrmIDen3", Departamentos},
    {"FrmIDen3 new department", DepartamentoNuevo},
    {"FrmIDen3 of a new entity", [](Entorno& e) {
         // 2222222H has no register row. The cast gives both returns one type, since a bare
         // nullptr would make the lambda's returns disagree.
         FrmIDen2* paso2 = Nueva(e, QStringLiteral("P"), QStringLiteral("2222222H"));
         if (!paso2)
             return static_cast<FrmIDen3*>(nullptr);
         Teclear(paso2->Dato(3), QStringLiteral("CONSORCIO"));
         Pulsar(paso2->Boton(2));
         return e.Pantalla<FrmIDen3>();
     }},
    {"FrmIDenM self-employed", [](Entorno& e) { return e.Modificar("ZA"); }},
    {"FrmIDenM G", [](Entorno& e) { return e.Modificar("ZG"); }},
    {"FrmIDenM S", [](Entorno& e) { return e.Modificar("ZS"); }},
    {"FrmIDenM B", [](Entorno& e) { return e.Modificar("01"); }},
    {"FrmTiEnv", Exportacion},
    {"FrmDat01", Asistente},
    {"FrmDax01 new", [](Entorno& e) { return Representante(e, OPERACION_ANADIR); }},
    {"FrmDax01 modify", [](Entorno& e) { return Representante(e, OPERACION_MODIFICAR); }},
    {"FrmDax01 delete", [](Entorno& e) { return Representante(e, OPERACION_BORRAR); }},
    {"FrmDat02", [](Entorno& e) {
         // One press of Siguiente from step 1 reaches step 2.
         if (!Asistente(e))
             return static_cast<FrmDat02*>(nullptr);
         Pulsar(Pantalla_Asistente()->BotonSiguiente());
         return e.Pantalla<FrmDat02>();
     }},
    {"FrmDat03", [](Entorno& e) { return Paso<FrmDat03>(e, 3); }},
    {"FrmDat04", [](Entorno& e) { return Paso<FrmDat04>(e, 4); }},
    {"FrmREPR", [](Entorno& e) {
         FrmDat04* paso4 = Paso<FrmDat04>(e, 4);
         if (!paso4)
             return static_cast<FrmREPR*>(nullptr);
         auto* seleccion = new FrmREPR(paso4);
         seleccion->setAttribute(Qt::WA_DeleteOnClose);
         seleccion->show();
         // Returned only once its list holds two rows, the two representatives Asistente inserted;
         // QTest::qWaitFor gives up after its default timeout.
         return QTest::qWaitForWindowExposed(seleccion) && QTest::qWaitFor([seleccion] {
             return seleccion->Lista()->ContarFilas() == 2;
         }) ? seleccion : nullptr;
     }},
    {"FrmBuMun", [](Entorno& e) {
         if (!Asistente(e))
             return static_cast<FrmBuMun*>(nullptr);
         auto* busqueda = new FrmBuMun(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         // Buscar runs right after show, before the wait for exposure.
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) ? busqueda : nullptr;
     }},
    {"FrmBuMun, nothing found", [](Entorno& e) {
         auto* busqueda = new FrmBuMun(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         // Opened straight from the main window, without the wizard; the screen counts only if
         // SinResultados shows.
         busqueda->TxtMunicipio()->setText(QStringLiteral("ZZZ"));
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) && busqueda->SinResultados()->isVisible() ? busqueda : nullptr;
     }},
    {"FrmDat05", [](Entorno& e) { return Paso_Con_Filas<FrmDat05>(e, 5); }},
    {"FrmDat05 on a new account", [](Entorno& e) {
         FrmDat05* paso = Paso_Con_Filas<FrmDat05>(e, 5);
         if (paso)
             paso->GridCuba()->EstablecerFilaActual(2);
         return paso;
     }},
    {"FrmDax05 new", [](Entorno& e) { return Elemento<FrmDax05, FrmDat05>(e, 5, OPERACION_ANADIR); }},
    {"FrmDax05 delete", [](Entorno& e) { return Elemento<FrmDax05, FrmDat05>(e, 5, OPERACION_BORRAR); }},
    // The longest bank name of the register, withdrawn with a successor: both
    // labels under the codes at their fullest.
    {"FrmDax05 with a bank's name and notice", [](Entorno& e) {
         FrmDax05* dialogo = Elemento<FrmDax05, FrmDat05>(e, 5, OPERACION_ANADIR);
         if (dialogo) {
             // sendPostedEvents delivers the events the typing posted, so both labels under the
             // codes are updated before the screen is returned.
             dialogo->Dato(FrmDax05::ENTIDAD)->setText(QStringLiteral("3106"));
             QCoreApplication::sendPostedEvents();
         }
         return dialogo;
     }},
    {"FrmDat06", [](Entorno& e) { return Paso_Con_Filas<FrmDat06>(e, 6); }},
    {"FrmDat06 on a new activity", [](Entorno& e) {
         FrmDat06* paso = Paso_Con_Filas<FrmDat06>(e, 6);
         // Moves the activity grid's current row to 2 before returning the step.
         if (paso)
             paso->GridCNAE()->EstablecerFilaActual(2);
         return paso;
     }},
    {"FrmDax06 new", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_ANADIR); }},
    {"FrmDax06 modify", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_MODIFICAR); }},
    {"FrmDax06 delete", [](Entorno& e) { return Elemento<FrmDax06, FrmDat06>(e, 6, OPERACION_BORRAR); }},
    {"FrmBuCNAE", [](Entorno& e) {
         // The CNAE search is opened only after step 6 is up with its rows.
         if (!Paso_Con_Filas<FrmDat06>(e, 6))
             return static_cast<FrmBuCNAE*>(nullptr);
         auto* busqueda = new FrmBuCNAE(e.ventana.get());
         busqueda->setAttribute(Qt::WA_DeleteOnClose);
         busqueda->show();
         busqueda->Buscar();
         return QTest::qWaitForWindowExposed(busqueda) ? busqueda : nullptr;
     }},
    {"FrmDat07", [](Entorno& e) { return Paso_Con_Filas<FrmDat07>(e, 7); }},
};

bool Arrancar_Con_Entidades(Entorno& e, int idioma)
{
    // The chain stops at the first failure. The three entities inserted with DAGEDATOSCOR false
    // are the incomplete ones, and the last check confirms the language took effect.
    return e.bases.Valida() && e.Auxiliares() && e.Idioma(idioma)
           && e.EntidadTrabajo("B", " 12345674", "01", "SOCIEDAD COMPLETA SL")
           && e.bases.Ejecutar(e.bases.Trabajo(),
                               "INSERT INTO TBBSDAGE (DAGEFJ, DAGEFJE, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL, "
                               "DAGEDEPARTAMENTO, DAGEDATOSCOR) VALUES (?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?), "
                               "(?, ?, ?, ?, ?, ?, ?)",
                               {"", "", "012345678", "ZA", "PÉREZ GARCÍA, JUAN", "", false,
                                "G", "2", " 12345674", "ZG", "ASOCIACIÓN INCOMPLETA", "", false,
                                "S", "1", " 1234567D", "ZS", "ADMINISTRACIÓN FORAL", "HACIENDA", false})
           && e.EntidadRegistro("B", " 12345674", "01", "SOCIEDAD DEL REGISTRO SL")
           && e.EntidadRegistro("P", " 1234567D", "01", "AYUNTAMIENTO", "URBANISMO")
           && e.EntidadRegistro("P", " 1234567D", "02", "AYUNTAMIENTO", "CULTURA")
           && e.Arrancar() && giIdioma == idioma;
}

void Filas_Pantallas()
{
    QTest::addColumn<int>("pantalla");
    QTest::addColumn<int>("idioma");
    // Two rows per screen, Spanish (1) then Basque (2), tagged "name, language"; screen i gives
    // rows 2i and 2i + 1.
    for (int i = 0; i < static_cast<int>(PANTALLAS.size()); ++i)
        for (int idioma : {1, 2})
            QTest::addRow("%s, %s", PANTALLAS[i].nombre, idioma == 1 ? "Spanish" : "Basque") << i << idioma;
}

QWidget* Abrir_Pantalla_De_La_Fila(Entorno& e)
{
    // QFETCH reads the current data row, so this must be called from inside the running test
    // function of a test fed by Filas_Pantallas.
    QFETCH(int, pantalla);
    QFETCH(int, idioma);
    // nullptr if the environment fails to start; otherwise whatever the entry's function returns.
    return Arrancar_Con_Entidades(e, idioma) ? PANTALLAS[pantalla].abrir(e) : nullptr;
}
