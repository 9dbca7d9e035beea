// The field behaviour every screen shares: colours on focus, locking, and
// the keystroke filters on typed text, composed text and pasted text.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "shell/Campos.h"

// Qt Test suite for the field helpers in shell/Campos.h: each test arranges fields with
// PrepararCampo and its options, then drives them with real key, input-method, clipboard and mouse
// events and checks colour, text, focus, selection and signals. Before every test, init builds a
// fresh active window with three stacked line edits and puts the focus on the third, and cleanup
// deletes the window with everything the test added to it. Data-driven tests pass a FiltroCampo in
// a column, which this metatype declaration makes possible. The two helpers below model the two
// ways typed text reaches a field: separate key presses, or one input-method commit.
Q_DECLARE_METATYPE(FiltroCampo)

namespace {

// Types each character as its own key press, as a keyboard does.
void Teclear(QLineEdit* campo, const QString& texto)
{
    // Each character goes as a click with Qt::Key_unknown and the character as the event text, so
    // only the text identifies it: typing "é" sends one event whose key is unknown and whose text
    // is "é".
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Delivers the whole string as one input-method commit with no preedit, the route a dead-key
// composition takes instead of a key press, so the compuesto rows can check that filtering also
// covers this path.
void Componer(QLineEdit* campo, const QString& texto)
{
    QInputMethodEvent evento;
    evento.setCommitString(texto);
    QCoreApplication::sendEvent(campo, &evento);
}

}  // namespace

// Q_OBJECT and the moc include at the end let QTest find the private slots; each *_data slot feeds
// the slot of the same name row by row.
class TstCampos : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no field carries options, locks or
    // checks from an earlier row.
    void init();
    void cleanup();
    void colorAlEntrarYSalir();
    void sinBlancoAlSalir();
    void bloqueado();
    void bloqueadoBlancoAlSalir();
    void deshabilitado();
    void tecleo_data();
    void tecleo();
    void compuesto_data();
    void compuesto();
    void teclasDeEdicionPasan();
    void enterComoTabulador();
    void pegarFiltra();
    void pegarDesdeMenu();
    void textoDelProgramaNoSeFiltra();
    void comprobacionAlSalir_data();
    void comprobacionAlSalir();
    void sinComprobacionNoComprueba();
    void intoPulsaBoton_data();
    void intoPulsaBoton();
    void seleccionAlEntrar_data();
    void seleccionAlEntrar();

private:
    // Parent of the fields and of any buttons a test adds, so deleting it in cleanup frees them
    // all.
    QWidget* ventana_ = nullptr;
    // Created in index order, which makes the default tab chain 0 → 1 → 2, wrapping back to 0.
    QLineEdit* campo_[3] = {};
};

void TstCampos::init()
{
    ventana_ = new QWidget;
    auto* capa = new QVBoxLayout(ventana_);
    for (auto*& campo : campo_) {
        campo = new QLineEdit(ventana_);
        capa->addWidget(campo);
    }
    // Focus tests need an active window, and QVERIFY on qWaitForWindowActive stops init when
    // activation never comes.
    ventana_->show();
    ventana_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana_));
    // Starting on field 2 means that giving field 0 the focus in a test is a real focus change
    // that fires the field's enter handling.
    campo_[2]->setFocus();
}

void TstCampos::cleanup()
{
    delete ventana_;
    ventana_ = nullptr;
}

void TstCampos::colorAlEntrarYSalir()
{
    PrepararCampo(campo_[0], FiltroCampo::Mayusculas);
    // Prepared with default arguments, field 1 also gets the colour handling, which the comparison
    // after Tab relies on.
    PrepararCampo(campo_[1]);
    QCOMPARE(Color_Campo(campo_[0]), ColorNormal());
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    // Gaining focus paints the field with this light yellow highlight.
    QCOMPARE(Color_Campo(campo_[0]), QColor(255, 255, 192));
    QTest::keyClick(campo_[0], Qt::Key_Tab);
    QTRY_VERIFY(campo_[1]->hasFocus());
    QCOMPARE(Color_Campo(campo_[0]), QColor(Qt::white));
    QCOMPARE(Color_Campo(campo_[1]), QColor(255, 255, 192));
}

void TstCampos::sinBlancoAlSalir()
{
    OpcionesCampo opciones;
    // With this option off, leaving does not reset the colour, so the field keeps the focus
    // highlight after field 1 takes the focus.
    opciones.blancoAlSalir = false;
    PrepararCampo(campo_[0], FiltroCampo::Identificacion, opciones);
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    campo_[1]->setFocus();
    QTRY_VERIFY(campo_[1]->hasFocus());
    QCOMPARE(Color_Campo(campo_[0]), ColorFoco());
}

void TstCampos::bloqueado()
{
    // Every field is prepared so that the only reason Tab skips field 1 is its lock.
    for (QLineEdit* campo : campo_)
        PrepararCampo(campo, FiltroCampo::Mayusculas);
    // Locking does three things at once: read-only, the locked colour, and removal from the tab
    // chain, which is why Tab from field 0 lands on field 2.
    Bloquear_Campo(campo_[1], true);
    QVERIFY(Campo_Bloqueado(campo_[1]));
    QVERIFY(campo_[1]->isReadOnly());
    QCOMPARE(Color_Campo(campo_[1]), ColorBloqueado());
    // Out of the tab order.
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    QTest::keyClick(campo_[0], Qt::Key_Tab);
    QTRY_VERIFY(campo_[2]->hasFocus());
    // Clicked, it takes the focus without turning yellow, and keeps its colour after.
    campo_[1]->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(campo_[1]->hasFocus());
    QCOMPARE(Color_Campo(campo_[1]), ColorBloqueado());
    // Read-only, the field ignores the typed "x" and stays empty.
    Teclear(campo_[1], QStringLiteral("x"));
    QCOMPARE(campo_[1]->text(), QString());
    campo_[2]->setFocus();
    QTRY_VERIFY(campo_[2]->hasFocus());
    QCOMPARE(Color_Campo(campo_[1]), ColorBloqueado());

    Bloquear_Campo(campo_[1], false);
    QVERIFY(!campo_[1]->isReadOnly());
    QCOMPARE(Color_Campo(campo_[1]), ColorNormal());
    // Unlocking restores StrongFocus, which allows both Tab and click focus again.
    QCOMPARE(campo_[1]->focusPolicy(), Qt::StrongFocus);
}

void TstCampos::bloqueadoBlancoAlSalir()
{
    OpcionesCampo opciones;
    // With this option, leaving a locked field sets it to the normal colour rather than leaving
    // the locked colour in place.
    opciones.blancoAlSalirBloqueado = true;
    PrepararCampo(campo_[0], FiltroCampo::Identificacion, opciones);
    Bloquear_Campo(campo_[0], true);
    campo_[0]->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(campo_[0]->hasFocus());
    QCOMPARE(Color_Campo(campo_[0]), ColorBloqueado());
    campo_[1]->setFocus();
    QTRY_VERIFY(campo_[1]->hasFocus());
    QCOMPARE(Color_Campo(campo_[0]), ColorNormal());
}

void TstCampos::deshabilitado()
{
    PrepararCampo(campo_[0], FiltroCampo::Mayusculas);
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    // Disabling a focused field shows the locked colour; enabling it again gives the normal
    // colour, not the focus highlight it had before.
    Habilitar_Campo(campo_[0], false);
    QVERIFY(!campo_[0]->isEnabled());
    QCOMPARE(Color_Campo(campo_[0]), ColorBloqueado());
    Habilitar_Campo(campo_[0], true);
    QCOMPARE(Color_Campo(campo_[0]), ColorNormal());
}

void TstCampos::tecleo_data()
{
    QTest::addColumn<FiltroCampo>("filtro");
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("esperado");
    const auto ID = FiltroCampo::Identificacion;
    const auto MAY = FiltroCampo::Mayusculas;
    const auto COR = FiltroCampo::Correo;
    // Identificacion uppercases letters, including accented ones and ñ, and keeps digits, blanks,
    // commas, stops, hyphens and brackets; it drops ç, lone accents, @ / _ ' and €, so "a@b/c_d'e"
    // gives "ABCDE".
    QTest::newRow("id: é becomes É") << ID << QStringLiteral("é") << QStringLiteral("É");
    QTest::newRow("id: ç refused") << ID << QStringLiteral("ç") << QString();
    QTest::newRow("id: lone acute refused") << ID << QStringLiteral("´") << QString();
    QTest::newRow("id: name") << ID << QStringLiteral("peña y cía, s.l. (2)") << QStringLiteral("PEÑA Y CÍA, S.L. (2)");
    QTest::newRow("id: signs refused") << ID << QStringLiteral("a@b/c_d'e") << QStringLiteral("ABCDE");
    QTest::newRow("id: euro refused") << ID << QStringLiteral("1€") << QStringLiteral("1");
    // Mayusculas differs: it uppercases ç to Ç, turns a lone acute or diaeresis into a blank, and
    // keeps / º ª.
    QTest::newRow("caps: ç becomes Ç") << MAY << QStringLiteral("ç") << QStringLiteral("Ç");
    QTest::newRow("caps: lone acute is a blank") << MAY << QStringLiteral("´") << QStringLiteral(" ");
    QTest::newRow("caps: lone diaeresis is a blank") << MAY << QStringLiteral("¨") << QStringLiteral(" ");
    QTest::newRow("caps: address") << MAY << QStringLiteral("c/ mayor, 3º-1ª") << QStringLiteral("C/ MAYOR, 3º-1ª");
    // Correo lowercases instead, Ñ to ñ, and keeps digits and - . _ @.
    QTest::newRow("mail: Ñ becomes ñ") << COR << QStringLiteral("Ñ") << QStringLiteral("ñ");
    QTest::newRow("mail: address") << COR << QStringLiteral("INFO@PEÑA-2.ES") << QStringLiteral("info@peña-2.es");
    QTest::newRow("mail: digits and signs") << COR << QStringLiteral("0-9._@") << QStringLiteral("0-9._@");
    // Digitos keeps only 0-9: the blank, the hyphen, the letter and ½ all go, giving "1234".
    QTest::newRow("digits: letters and signs refused") << FiltroCampo::Digitos << QStringLiteral("1a2-3 ½4")
                                                       << QStringLiteral("1234");
    QTest::newRow("no filter") << FiltroCampo::Ninguno << QStringLiteral("aç´") << QStringLiteral("aç´");
}

void TstCampos::tecleo()
{
    QFETCH(FiltroCampo, filtro);
    QFETCH(QString, tecleado);
    QFETCH(QString, esperado);
    PrepararCampo(campo_[0], filtro);
    campo_[0]->setFocus();
    Teclear(campo_[0], tecleado);
    QCOMPARE(campo_[0]->text(), esperado);
    // The stand-alone filter must agree with typing character by character, so filtering a whole
    // string equals filtering its characters one at a time.
    QCOMPARE(Filtrar_Texto(filtro, tecleado), esperado);
}

void TstCampos::compuesto_data()
{
    QTest::addColumn<FiltroCampo>("filtro");
    QTest::addColumn<QString>("compuesto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("id: dead key é") << FiltroCampo::Identificacion << QStringLiteral("é") << QStringLiteral("É");
    QTest::newRow("id: dead key ç") << FiltroCampo::Identificacion << QStringLiteral("ç") << QString();
    QTest::newRow("caps: dead key alone") << FiltroCampo::Mayusculas << QStringLiteral("´") << QStringLiteral(" ");
    QTest::newRow("caps: ü") << FiltroCampo::Mayusculas << QStringLiteral("ü") << QStringLiteral("Ü");
    QTest::newRow("mail: Á") << FiltroCampo::Correo << QStringLiteral("Á") << QStringLiteral("á");
}

void TstCampos::compuesto()
{
    QFETCH(FiltroCampo, filtro);
    QFETCH(QString, compuesto);
    QFETCH(QString, esperado);
    PrepararCampo(campo_[0], filtro);
    campo_[0]->setFocus();
    // A typed "1" comes first, so the commit must add to the existing text rather than replace it;
    // a refused commit such as ç leaves just "1".
    Teclear(campo_[0], QStringLiteral("1"));
    Componer(campo_[0], compuesto);
    QCOMPARE(campo_[0]->text(), QStringLiteral("1") + esperado);
}

void TstCampos::teclasDeEdicionPasan()
{
    PrepararCampo(campo_[0], FiltroCampo::Identificacion);
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    QSignalSpy enter(campo_[0], &QLineEdit::returnPressed);
    // Editing keys carry no printable text and are not filtered: Backspace removes the C of "ABC",
    // leaving "AB".
    Teclear(campo_[0], QStringLiteral("abc"));
    QTest::keyClick(campo_[0], Qt::Key_Backspace);
    QCOMPARE(campo_[0]->text(), QStringLiteral("AB"));
    // Without enterComoTab, Return stays the line edit's own and emits returnPressed once.
    QTest::keyClick(campo_[0], Qt::Key_Return);
    QCOMPARE(enter.count(), 1);
    QTest::keyClick(campo_[0], Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(campo_[0]->selectedText(), QStringLiteral("AB"));
    // Tab still moves on.
    QTest::keyClick(campo_[0], Qt::Key_Tab);
    QTRY_VERIFY(campo_[1]->hasFocus());
}

void TstCampos::enterComoTabulador()
{
    // Enter moves on as Tab does, and leaving runs the field's check.
    OpcionesCampo opciones;
    // With enterComoTab, Return moves to the next field as Tab does and emits no returnPressed;
    // Backspace still edits, so "12" becomes "1".
    opciones.enterComoTab = true;
    PrepararCampo(campo_[0], FiltroCampo::Digitos, opciones);
    int comprobaciones = 0;
    // The check is a callable returning true to let the focus go; the counter shows that leaving
    // through Return runs it exactly once.
    Comprobar_Al_Salir(campo_[0], [&comprobaciones] { ++comprobaciones; return true; });
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    QSignalSpy enter(campo_[0], &QLineEdit::returnPressed);
    Teclear(campo_[0], QStringLiteral("12"));
    QTest::keyClick(campo_[0], Qt::Key_Backspace);
    QTest::keyClick(campo_[0], Qt::Key_Return);
    QTRY_VERIFY(campo_[1]->hasFocus());
    QCOMPARE(campo_[0]->text(), QStringLiteral("1"));
    QCOMPARE(enter.count(), 0);
    QCOMPARE(comprobaciones, 1);
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());
    // Keypad Enter, a distinct key carrying KeypadModifier, moves on as well.
    QTest::keyClick(campo_[0], Qt::Key_Enter, Qt::KeypadModifier);
    QTRY_VERIFY(campo_[1]->hasFocus());
}

void TstCampos::pegarFiltra()
{
    PrepararCampo(campo_[0], FiltroCampo::Identificacion);
    // Paste is filtered before the length limit: ç and the line break vanish, the rest becomes
    // "A-BCDEF", and the four-character limit keeps "A-BC".
    campo_[0]->setMaxLength(4);
    campo_[0]->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("aç-b\ncdef"));
    QTest::keySequence(campo_[0], QKeySequence::Paste);
    QCOMPARE(campo_[0]->text(), QStringLiteral("A-BC"));
    // The field also refuses drops, leaving typing and paste as the ways text comes in by hand.
    QVERIFY(!campo_[0]->acceptDrops());
}

void TstCampos::pegarDesdeMenu()
{
    PrepararCampo(campo_[0], FiltroCampo::Correo);
    campo_[0]->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("ANA@PEÑA.ES"));
    bool pegado = false;
    // The context menu runs modally inside sendEvent, so this zero timer fires within the menu's
    // own event loop. QVERIFY and QFAIL there only leave the lambda, which is why success is
    // carried out in pegado and checked after.
    QTimer::singleShot(0, [&pegado] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* pegar = nullptr;
        for (QAction* accion : menu->actions())
            if (accion->text().startsWith(QLineEdit::tr("&Paste")))
                pegar = accion;
        if (!pegar) {
            // Closing the menu before failing lets sendEvent return instead of leaving the popup
            // open.
            menu->close();
            QFAIL("no Paste in the menu");
        }
        pegar->trigger();
        menu->close();
        pegado = true;
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(2, 2), campo_[0]->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(campo_[0], &evento);
    QVERIFY(pegado);
    // Pasting from the menu also passes through the Correo filter and comes out lowercased.
    QCOMPARE(campo_[0]->text(), QStringLiteral("ana@peña.es"));
}

void TstCampos::textoDelProgramaNoSeFiltra()
{
    PrepararCampo(campo_[0], FiltroCampo::Identificacion);
    // Text the program sets is stored as given; the filters apply only to user input.
    campo_[0]->setText(QStringLiteral("peña ç"));
    QCOMPARE(campo_[0]->text(), QStringLiteral("peña ç"));
}

// How the focus leaves field 0: by Tab to field 1, or by a click on a button
// beside the fields. The check answers `acepta`.
void TstCampos::comprobacionAlSalir_data()
{
    QTest::addColumn<bool>("conRaton");
    QTest::addColumn<bool>("acepta");
    QTest::newRow("tab, accepted") << false << true;
    QTest::newRow("tab, refused") << false << false;
    QTest::newRow("click, accepted") << true << true;
    QTest::newRow("click, refused") << true << false;
}

void TstCampos::comprobacionAlSalir()
{
    QFETCH(bool, conRaton);
    QFETCH(bool, acepta);
    // A second focus target beside the fields, parented to the window so cleanup deletes it.
    auto* boton = new QPushButton(QStringLiteral("Aceptar"), ventana_);
    ventana_->layout()->addWidget(boton);
    boton->show();
    QSignalSpy pulsado(boton, &QPushButton::clicked);
    int comprobaciones = 0;
    PrepararCampo(campo_[0]);
    Comprobar_Al_Salir(campo_[0], [&] {
        ++comprobaciones;
        return acepta;
    });
    campo_[0]->setFocus();
    QTRY_VERIFY(campo_[0]->hasFocus());

    // Where the focus should end up if the check accepts.
    QWidget* destino = conRaton ? static_cast<QWidget*>(boton) : campo_[1];
    if (conRaton)
        QTest::mouseClick(boton, Qt::LeftButton);
    else
        QTest::keyClick(campo_[0], Qt::Key_Tab);

    // Either route runs the check exactly once; a refusal keeps the focus and the highlight in
    // field 0.
    QCOMPARE(comprobaciones, 1);
    QCOMPARE(destino->hasFocus(), acepta);
    QCOMPARE(campo_[0]->hasFocus(), !acepta);
    // A refused field keeps its highlight; a left one turns white.
    QCOMPARE(Color_Campo(campo_[0]), acepta ? ColorNormal() : ColorFoco());
    // The click that tried to leave a refused field presses nothing.
    QCOMPARE(pulsado.count(), conRaton && acepta ? 1 : 0);
    // A refused click must not leave the button drawn as pressed either.
    QVERIFY(!boton->isDown());
}

void TstCampos::sinComprobacionNoComprueba()
{
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), ventana_);
    ventana_->layout()->addWidget(cancelar);
    cancelar->show();
    // Marks the button so that clicking it skips the field's check; the check here always refuses,
    // yet the click still goes through and the check never runs.
    Sin_Comprobacion(cancelar);
    QSignalSpy pulsado(cancelar, &QPushButton::clicked);
    int comprobaciones = 0;
    Comprobar_Al_Salir(campo_[0], [&] {
        ++comprobaciones;
        return false;
    });
    campo_[0]->setFocus();
    QTest::mouseClick(cancelar, Qt::LeftButton);
    QCOMPARE(comprobaciones, 0);
    QCOMPARE(pulsado.count(), 1);
    // Nor does the program's own focus moving to nothing, or a hidden field.
    campo_[0]->setFocus();
    campo_[0]->clearFocus();
    campo_[0]->setFocus();
    ventana_->hide();
    QCOMPARE(comprobaciones, 0);
}

void TstCampos::intoPulsaBoton_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("habilitado");
    QTest::newRow("Return") << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("disabled") << int(Qt::Key_Return) << false;
}

void TstCampos::intoPulsaBoton()
{
    QFETCH(int, tecla);
    QFETCH(bool, habilitado);
    // Installs application-wide key handling under which Return or Enter on a focused, enabled
    // button clicks it.
    Instalar_Teclado_Aplicacion();
    auto* boton = new QPushButton(QStringLiteral("Siguiente"), ventana_);
    ventana_->layout()->addWidget(boton);
    boton->show();
    QSignalSpy pulsado(boton, &QPushButton::clicked);
    boton->setFocus();
    QTRY_VERIFY(boton->hasFocus());
    // Disabled after taking the focus, the button must not be clicked by the key, so the count
    // stays 0.
    boton->setEnabled(habilitado);
    QTest::keyClick(boton, Qt::Key(tecla));
    QCOMPARE(pulsado.count(), habilitado ? 1 : 0);
    // Enter in a field stays the field's own.
    QSignalSpy intro(campo_[0], &QLineEdit::returnPressed);
    campo_[0]->setFocus();
    QTest::keyClick(campo_[0], Qt::Key(tecla));
    QCOMPARE(intro.count(), 1);
    QCOMPARE(pulsado.count(), habilitado ? 1 : 0);
}


void TstCampos::seleccionAlEntrar_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("opcion");
    QTest::addColumn<QString>("seleccion");  // what is selected once in the field
    // The text is "2095 0001"; a drag from character 2 to character 6 selects "95 0". Reactivating
    // the window, a missing option and a locked field all leave nothing selected.
    QTest::newRow("tab") << "tab" << true << "2095 0001";
    QTest::newRow("click") << "click" << true << "2095 0001";
    QTest::newRow("click dragging a selection") << "drag" << true << "95 0";
    QTest::newRow("back after a refused check's message") << "message" << true << "2095 0001";
    QTest::newRow("back from another window") << "window" << true << "";
    QTest::newRow("click, without the option") << "click" << false << "";
    QTest::newRow("click on a locked field") << "locked" << true << "";
}

// Entering a field that asks for it selects its whole text, however the
// focus comes.
void TstCampos::seleccionAlEntrar()
{
    QFETCH(QString, entrada);
    QFETCH(bool, opcion);
    QFETCH(QString, seleccion);
    OpcionesCampo opciones;
    opciones.seleccionarAlEntrar = opcion;
    // The text is set on every field, so Tab and click land on the same content.
    for (QLineEdit* campo : campo_) {
        campo->setText(QStringLiteral("2095 0001"));
        PrepararCampo(campo, FiltroCampo::Ninguno, opciones);
    }
    QLineEdit* campo = campo_[0];
    // Where a click puts the cursor after that many characters.
    const auto hasta = [campo](int caracteres) {
        int x = 0;
        while (x < campo->width() && campo->cursorPositionAt(QPoint(x, campo->height() / 2)) < caracteres)
            ++x;
        return QPoint(x, campo->height() / 2);
    };
    campo->setCursorPosition(0);
    if (entrada == QLatin1String("tab")) {
        campo_[2]->setFocus();
        // Tab from the last field wraps round to field 0.
        QTest::keyClick(campo_[2], Qt::Key_Tab);
    } else if (entrada == QLatin1String("click") || entrada == QLatin1String("locked")) {
        // Both cases take the same click, so the lock is the only difference between them.
        Bloquear_Campo(campo, entrada == QLatin1String("locked"));
        QTest::mouseClick(campo, Qt::LeftButton, {}, hasta(3));
    } else if (entrada == QLatin1String("drag")) {
        // A drag into the field keeps the user's own selection instead of selecting everything.
        QTest::mousePress(campo, Qt::LeftButton, {}, hasta(2));
        QTest::mouseMove(campo, hasta(6));
        QTest::mouseRelease(campo, Qt::LeftButton, {}, hasta(6));
    } else if (entrada == QLatin1String("message")) {
        // The check tells the user in a window of its own, then refuses.
        Comprobar_Al_Salir(campo, [campo] {
            QDialog mensaje(campo->window());
            QTimer::singleShot(0, &mensaje, &QDialog::accept);
            mensaje.exec();
            return false;
        });
        QTest::mouseClick(campo, Qt::LeftButton, {}, hasta(3));
        // Clearing the selection before Tab means any selection found at the end comes from the
        // return after the refused check.
        campo->deselect();
        QTest::keyClick(campo, Qt::Key_Tab);
        // The window manager gives the window back its activation.
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_));
    } else if (entrada == QLatin1String("window")) {
        campo->setFocus();
        // The field is focused and deselected before another window takes the activation; coming
        // back from it must not select anything.
        campo->deselect();
        QWidget otra;
        otra.show();
        otra.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        otra.close();
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_));
    }
    // Focus changes arrive through the event loop, hence QTRY before reading the selection.
    QTRY_VERIFY(campo->hasFocus());
    QCOMPARE(campo->selectedText(), seleccion);
}

QTEST_MAIN(TstCampos)
#include "tst_campos.moc"
