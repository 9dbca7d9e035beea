// The export dialog inside the real main window, opened from the entity
// list: what it takes from the selected row, what it shows, the keyboard,
// both exports through Aceptar, Cancelar, and its captions in both languages.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "ApoyoExportacion.h"
#include "app/MDITARVO.h"
#include "controls/DataGrid.h"
#include "export/FrmTiEnv.h"
#include "register/FrmEntid.h"
#include "shell/Catalogo.h"

namespace {

// The list's rows: an entity with a department, a natural person, and an
// incomplete entity.
EntidadPrueba Departamento()
{
    EntidadPrueba e;
    e.fj = "P";
    // The stored identifier keeps its leading space, as abrirDesdeLista checks in gsNIF, while the
    // expected file name TARVO_P4803971C02.db has no space and runs legal form, identifier and
    // discriminator together.
    e.nif = " 4803971C";
    e.discri = "02";
    // The double quotes are there on purpose: the expected folder name has them as single quotes,
    // followed by " - " and the department.
    e.razon = "MANCOMUNIDAD \"IBAILOR\"";
    e.departamento = "PROMOCIÓN ECONÓMICA Y EMPLEO";
    return e;
}

EntidadPrueba Persona()
{
    EntidadPrueba e;
    // With no legal form, the expected file name starts straight with the identifier:
    // TARVO_045839162ZA.db.
    e.fj = "";
    e.nif = "045839162";
    e.discri = "ZA";
    e.razon = "IÑAKI GOIRIENA ZABALBEITIA";
    // This single account is the one row of TBBSCUBA that aceptarCarpetaConTeclado counts in the
    // exported file.
    e.cuentas = 1;
    return e;
}

// Whether the text fits the label's contents when wrapped.
bool Cabe(const QLabel* etiqueta)
{
    // The area for text is the contents rectangle shrunk by the margin on all four sides.
    const QRect espacio = etiqueta->contentsRect().adjusted(etiqueta->margin(), etiqueta->margin(),
                                                            -etiqueta->margin(), -etiqueta->margin());
    // The height of 100000 leaves the height free, so word wrap is limited only by the width and
    // the result's height is what the text needs.
    const QRect necesario = etiqueta->fontMetrics().boundingRect(
        QRect(0, 0, espacio.width(), 100000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, etiqueta->text());
    // The text fits only if both sizes fit. A single unbreakable word wider than the space makes
    // the width exceed it, so the result is false even when the height fits.
    return necesario.width() <= espacio.width() && necesario.height() <= espacio.height();
}

}  // namespace

// Each test starts the real main window from a fresh installation made by init and opens the
// dialog through the list's Exportar button. The exception is textos, which builds the dialog on
// its own from the globals it sets.
class TstFrmTiEnv : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void abrirDesdeLista();
    void cancelar();
    void aceptarCarpetaConTeclado();
    void aceptarDisqueteConTeclado();
    void clicEnElTextoDeUnaOpcion();
    void cierraTrasUnFallo();
    void textos_data();
    void textos();

private:
    bool Arrancar();
    // Presses the list's Exportar with `fila` selected; `mientras` runs
    // while the dialog shows. False when no dialog showed.
    bool Exportar(int fila, const std::function<void(FrmTiEnv*)>& mientras);

    // Created in init and deleted in cleanup, so every test gets its own installation and its own
    // message record.
    EntornoExportacion* entorno_ = nullptr;
    // Reset in cleanup before entorno_ is deleted, because Arrancar hands the window a pointer to
    // entorno_->mensaje.
    std::unique_ptr<MDITARVO> ventana_;
};

void TstFrmTiEnv::init()
{
    // The rows are created in this order, so they are list rows 1, 2 and 3 in the tests.
    entorno_ = new EntornoExportacion;
    QVERIFY(entorno_->Valido());
    QVERIFY(entorno_->Crear(Departamento(), false));
    QVERIFY(entorno_->Crear(Persona(), false));
    EntidadPrueba incompleta;
    incompleta.razon = "INCOMPLETA, S.L.";
    QVERIFY(entorno_->Crear(incompleta, false));
    // Setting DAGEDATOSCOR to 0 marks the third entity as incomplete, which is why abrirDesdeLista
    // expects no dialog for row 3.
    QVERIFY(entorno_->instalacion.Ejecutar("UPDATE TBBSDAGE SET DAGEDATOSCOR = 0 WHERE DAGERAZSOCIAL = ?",
                                           {incompleta.razon}));
    // Every global gets a sentinel value, so the comparisons in abrirDesdeLista prove that opening
    // the dialog overwrote each one, including the department that the person case empties.
    gsFJ = gsNIF = gsDiscriminante = gsRazonSocial = gsDepartamento = QStringLiteral("ANTERIOR");
}

void TstFrmTiEnv::cleanup()
{
    ventana_.reset();
    delete entorno_;
    entorno_ = nullptr;
}

// False if the program fails to load, if the window is never exposed, or if the list is not
// visible; every test QVERIFYs this first.
bool TstFrmTiEnv::Arrancar()
{
    ventana_ = std::make_unique<MDITARVO>();
    if (!ventana_->Cargar(entorno_->instalacion.Programa(), &entorno_->mensaje))
        return false;
    ventana_->show();
    return QTest::qWaitForWindowExposed(ventana_.get()) && ventana_->Lista()->isVisible();
}

bool TstFrmTiEnv::Exportar(int fila, const std::function<void(FrmTiEnv*)>& mientras)
{
    return Exportar_Desde_Lista(ventana_->Lista(), fila, mientras);
}

void TstFrmTiEnv::abrirDesdeLista()
{
    QVERIFY(Arrancar());
    bool revisado = false;
    // Exportar returns only after the lambda has closed the dialog, and revisado proves the checks
    // inside actually ran.
    QVERIFY(Exportar(1, [&](FrmTiEnv* d) {
        // The entity of the selected row, in its stored form.
        QCOMPARE(gsFJ, QStringLiteral("P"));
        QCOMPARE(gsNIF, QStringLiteral(" 4803971C"));
        QCOMPARE(gsDiscriminante, QStringLiteral("02"));
        QCOMPARE(gsRazonSocial, QStringLiteral("MANCOMUNIDAD \"IBAILOR\""));
        QCOMPARE(gsDepartamento, QStringLiteral("PROMOCIÓN ECONÓMICA Y EMPLEO"));
        QCOMPARE(d->windowTitle(), QStringLiteral("Exportar"));
        // Option 1, the folder, is checked when the dialog opens and holds the focus.
        QVERIFY(d->TipoGen(1)->isChecked());
        QVERIFY(!d->TipoGen(0)->isChecked());
        QCOMPARE(QApplication::focusWidget(), d->TipoGen(1));
        // The expected path is the export folder, then the entity folder (quotes changed,
        // department after " - "), then "/" and the file name.
        QCOMPARE(d->Etiqueta(0)->text(), entorno_->Carpeta("exportar")
                                              + "MANCOMUNIDAD 'IBAILOR' - PROMOCIÓN ECONÓMICA Y EMPLEO/"
                                                "TARVO_P4803971C02.db");
        QCOMPARE(d->TextoOpcion(0)->text(), Texto(1100));
        QCOMPARE(d->Boton(0)->text(), QStringLiteral("Aceptar"));
        QCOMPARE(d->Boton(1)->text(), QStringLiteral("Cancelar"));
        QVERIFY(!d->Boton(0)->icon().isNull() && !d->Boton(1)->icon().isNull());
        // Modal over the list, which stays as it was.
        QVERIFY(ventana_->Lista()->isVisible());
        QCOMPARE(d->parentWidget(), ventana_.get());
        // Choosing the medium leaves the destination shown.
        d->TipoGen(0)->click();
        QVERIFY(d->Etiqueta(0)->isEnabled());
        revisado = true;
        // Closing through Cancelar is needed here; without it Exportar would never return.
        d->Boton(1)->click();
    }));
    QVERIFY(revisado);
    // After cancelling, the list's chosen entity and its current row are still those of row 1.
    QVERIFY(ventana_->Lista()->Entidad_Elegida() == ventana_->Lista()->Entidad_De_La_Fila());
    QCOMPARE(ventana_->Lista()->Entidades()->FilaActual(), 1);

    // A natural person: "0" before the identifier, no department.
    QVERIFY(Exportar(2, [&](FrmTiEnv* d) {
        QCOMPARE(gsNIF, QStringLiteral("045839162"));
        QCOMPARE(gsDepartamento, QString());
        QCOMPARE(d->Etiqueta(0)->text(),
                 entorno_->Carpeta("exportar") + "IÑAKI GOIRIENA ZABALBEITIA/TARVO_045839162ZA.db");
        d->Boton(1)->click();
    }));
    // An incomplete entity cannot be exported.
    QVERIFY(!Exportar(3, [](FrmTiEnv*) {}));
}

void TstFrmTiEnv::cancelar()
{
    QVERIFY(Arrancar());
    QVERIFY(Exportar(1, [](FrmTiEnv* d) {
        // Cancelar from the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->Boton(1));
        QTest::keyClick(d->Boton(1), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    }));
    // Escape is Cancelar too.
    QVERIFY(Exportar(1, [](FrmTiEnv* d) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
    }));
    // Cancelling shows no message, creates no entity folder and leaves nothing in tmp.
    QVERIFY(entorno_->mensaje.Llamadas().isEmpty());
    QVERIFY(!QFileInfo::exists(entorno_->Carpeta("exportar") + "MANCOMUNIDAD 'IBAILOR' - PROMOCIÓN ECONÓMICA Y EMPLEO"));
    QVERIFY(EntornoExportacion::Ficheros(entorno_->Carpeta("tmp")).isEmpty());
}

void TstFrmTiEnv::aceptarCarpetaConTeclado()
{
    QVERIFY(Arrancar());
    QVERIFY(Exportar(2, [](FrmTiEnv* d) {
        // Enter on the option in force runs the folder export.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    }));
    QCOMPARE(entorno_->mensaje.Mensajes(), QStringList{"Exportación completada."});
    const QString fichero = entorno_->Carpeta("exportar") + "IÑAKI GOIRIENA ZABALBEITIA/TARVO_045839162ZA.db";
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT count(*) FROM TBBSCUBA;"), QStringLiteral("1"));
    QCOMPARE(entorno_->Diferencias(fichero, "TBBSREPR", Persona()), 0);
    QCOMPARE(ventana_->Lista()->Entidades()->FilaActual(), 2);
}

void TstFrmTiEnv::aceptarDisqueteConTeclado()
{
    QVERIFY(Arrancar());
    QVERIFY(Exportar(1, [](FrmTiEnv* d) {
        // Up to the medium, Tab to Aceptar, Enter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(d->TipoGen(0)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->Boton(0));
        QTest::keyClick(d->Boton(0), Qt::Key_Return);
        QVERIFY(!d->isVisible());
    }));
    // No message for the medium.
    QVERIFY(entorno_->mensaje.Llamadas().isEmpty());
    // The medium file lies directly in the disquete folder, with no entity folder.
    const QString fichero = entorno_->Carpeta("disquete") + "TARVO_P4803971C02.db";
    QCOMPARE(entorno_->Diferencias(fichero, "TBBSDAGE", Departamento()), 0);
    QCOMPARE(EntornoExportacion::Shell(fichero, "SELECT count(*) FROM TBBSDOCU;"), QStringLiteral("14"));
    // The medium export does not also write to the export folder.
    QVERIFY(!QFileInfo::exists(entorno_->Carpeta("exportar") + "MANCOMUNIDAD 'IBAILOR' - PROMOCIÓN ECONÓMICA Y EMPLEO"));
}

void TstFrmTiEnv::clicEnElTextoDeUnaOpcion()
{
    QVERIFY(Arrancar());
    QVERIFY(Exportar(1, [](FrmTiEnv* d) {
        // A click on an option's text label checks that option and moves the focus to it.
        QTest::mouseClick(d->TextoOpcion(0), Qt::LeftButton);
        QVERIFY(d->TipoGen(0)->isChecked());
        QCOMPARE(QApplication::focusWidget(), d->TipoGen(0));
        QTest::mouseClick(d->TextoOpcion(1), Qt::LeftButton);
        QVERIFY(d->TipoGen(1)->isChecked());
        d->Boton(1)->click();
    }));
}

void TstFrmTiEnv::cierraTrasUnFallo()
{
    QVERIFY(Arrancar());
    // With this database file gone the export fails. The dialog still closes and the message names
    // the file it was writing.
    QVERIFY(QFile::remove(entorno_->Carpeta("disco") + "TARVODISK.db"));
    QVERIFY(Exportar(2, [](FrmTiEnv* d) {
        d->Boton(0)->click();
        QVERIFY(!d->isVisible());
    }));
    QCOMPARE(entorno_->mensaje.Mensajes(),
             QStringList{"No se ha podido completar la operación. (TARVO_045839162ZA.db)"});
    QCOMPARE(ventana_->Lista()->Entidades()->FilaActual(), 2);
}

void TstFrmTiEnv::textos_data()
{
    QTest::addColumn<int>("idioma");
    QTest::addColumn<QString>("razon");
    QTest::addColumn<QString>("departamento");
    QTest::newRow("Spanish") << 1 << "IÑAKI GOIRIENA ZABALBEITIA" << "";
    QTest::newRow("Basque") << 2 << "IÑAKI GOIRIENA ZABALBEITIA" << "";
    // The longest names the columns hold.
    QTest::newRow("long names") << 2 << QString(60, QLatin1Char('M')) << QString(60, QLatin1Char('W'));
}

void TstFrmTiEnv::textos()
{
    QFETCH(int, idioma);
    QFETCH(QString, razon);
    QFETCH(QString, departamento);
    // The language and the entity are set through the globals, and the dialog is built without a
    // parent, not through the list.
    giIdioma = static_cast<qint16>(idioma);
    gsRazonSocial = razon;
    gsDepartamento = departamento;
    gsFJ = QStringLiteral("B");
    gsNIF = QStringLiteral(" 12345678");
    gsDiscriminante = QStringLiteral("ZA");
    FrmTiEnv dialogo;
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    // The width is fixed at ANCHO, while the height may grow past ALTO to fit the texts.
    QCOMPARE(dialogo.width(), FrmTiEnv::ANCHO);
    QVERIFY(dialogo.height() >= FrmTiEnv::ALTO);
    QCOMPARE(dialogo.windowTitle(), Texto(9035));
    QCOMPARE(dialogo.Boton(0)->text(), Texto(9028));
    // For each option, its text and its radio button's accessible name both come from Texto(1100 +
    // i). The text must fit its label, and each button must be at least as wide as its size hint.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(dialogo.TextoOpcion(i)->text(), Texto(1100 + i));
        QCOMPARE(dialogo.TipoGen(i)->accessibleName(), Texto(1100 + i));
        QVERIFY2(Cabe(dialogo.TextoOpcion(i)), qPrintable(dialogo.TextoOpcion(i)->text()));
        QVERIFY(dialogo.rect().contains(dialogo.TextoOpcion(i)->geometry()));
        QVERIFY(dialogo.Boton(i)->width() >= dialogo.Boton(i)->sizeHint().width());
    }
    // The path wraps, anywhere when it must, within the label.
    QLabel* destino = dialogo.Etiqueta(0);
    // The label must be tall enough for the wrapped path, and that path needs more than two lines.
    QVERIFY2(destino->heightForWidth(destino->width()) <= destino->height(), qPrintable(destino->text()));
    QVERIFY(destino->heightForWidth(destino->width()) > 2 * destino->fontMetrics().height());
    QVERIFY(dialogo.rect().contains(dialogo.Etiqueta(0)->geometry()));
    // Every control reachable by Tab must have an accessible name, or be a button with text.
    for (QWidget* control : dialogo.findChildren<QWidget*>()) {
        const auto* boton = qobject_cast<QAbstractButton*>(control);
        if (control->focusPolicy() & Qt::TabFocus)
            QVERIFY2(!control->accessibleName().isEmpty() || (boton && !boton->text().isEmpty()),
                     qPrintable(control->objectName()));
    }
    // Puts the language back to 1 after the checks have run.
    giIdioma = 1;
}

// QTEST_MAIN builds a QApplication here, which the dialog and the main window need.
QTEST_MAIN(TstFrmTiEnv)
#include "tst_frmtienv.moc"
