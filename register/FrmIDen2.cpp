/*
 * Second step of the new-entity wizard: the identifier (number, plus check letter for a person) is
 * validated, the register's entities with it are listed, and the user either picks one
 * (gbEntidadSeleccionada) or declares a new one by typing its name (gbEntidadNueva). The legal
 * form in gsFJ shapes the screen: a person gets the letter field, forms G, Q and S a
 * classification list, and forms P, Q and S go on to FrmIDen3 through Siguiente while the rest
 * finish here through Aceptar. Finishing runs Terminar_Alta and Crear_Entidad, free functions
 * shared by the identification steps, which fill the global state, refuse an existing entity and
 * write the new one. The leave-field checks are installed in Activar, after the screen has opened.
 */
#include "register/FrmIDen2.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "controls/CaptionBar.h"
#include "controls/DataGrid.h"
#include "controls/MessageDialog.h"
#include "register/FrmIDen1.h"
#include "register/FrmIDen3.h"
#include "shell/Anfitrion.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/DisposicionIDen.h"
#include "shell/Mensajes.h"
#include "shell/ModDNI.h"
#include "shell/ModVal.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"

namespace {

// The classification on the second row of the strip, in twips.
constexpr int X_CLASIFICACION = 2880;

// Whitespace-only text counts as empty too.
bool Vacio(const QString& texto) { return texto.trimmed().isEmpty(); }

}  // namespace

// --- What the identification steps share -----------------------------------

QString Rellenar_Ceros(const QString& cuerpo)
{
    // Only all-digit bodies shorter than 8 are padded: "1234" becomes "00001234", while "X123",
    // "12345678" and "" come back unchanged.
    if (cuerpo.isEmpty() || cuerpo.size() >= 8)
        return cuerpo;
    for (QChar c : cuerpo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return cuerpo;
    return cuerpo.rightJustified(8, QLatin1Char('0'));
}

QString NIF_Almacenado(const QString& fj, const QString& cuerpo)
{
    // Example: body "12345678" is stored as "012345678" for a person (empty fj) and as " 12345678"
    // for any other legal form.
    return (fj.isEmpty() ? QStringLiteral("0") : QStringLiteral(" ")) + cuerpo;
}

bool Forma_Con_Departamento(const QString& fj)
{
    // Q and S appear in both this list and the classification list below.
    return fj == QLatin1String("P") || fj == QLatin1String("Q") || fj == QLatin1String("S");
}

bool Forma_Con_Clasificacion(const QString& fj)
{
    return fj == QLatin1String("G") || fj == QLatin1String("Q") || fj == QLatin1String("S");
}

bool Cargar_Clasificaciones(QComboBox* lista, const QString& fj)
{
    // Cleared first, so a failed read leaves the list empty.
    lista->clear();
    std::vector<clsTARVO::Opcion> clasificaciones;
    if (!goDatos
        || !goDatos->Leer_Clasificaciones(fj.toStdString(), RutaBaseAux().toStdString(), gsIdioma.toStdString(),
                                          clasificaciones, gsContrasena.toStdString()))
        return false;
    for (const clsTARVO::Opcion& clasificacion : clasificaciones)
        lista->addItem(QString::fromStdString(clasificacion.texto));
    return true;
}

void Seleccionar_Clasificacion(QComboBox* lista, const QString& fje)
{
    // Items are matched by their first character, the same convention Clasificacion_Elegida uses;
    // with no match the current item does not change.
    for (int i = 0; i < lista->count(); ++i)
        if (lista->itemText(i).left(1) == fje) {
            lista->setCurrentIndex(i);
            return;
        }
}

// The identity comes from the global state (gsNIF, gsDiscriminante, gsFJ, gsFJE), which
// Terminar_Alta has set before calling this.
bool Crear_Entidad(bool nueva, T_clsDG& registro, T_clsPC& contacto)
{
    if (!goDatos)
        return false;
    const std::string nif = gsNIF.toStdString();
    const std::string discriminante = gsDiscriminante.toStdString();
    const std::string fj = gsFJ.toStdString();
    const std::string fje = gsFJE.toStdString();
    const std::string trabajo = RutaBaseDatos().toStdString();
    const std::string referencia = RutaBaseReef().toStdString();
    const std::string auxiliar = RutaBaseAux().toStdString();
    const std::string clave = gsContrasena.toStdString();

    // Both records are emptied first, so no value from a previous entity can be written with this
    // one.
    goDatos->Limpia_Datos_Entidad(registro);
    goDatos->Limpia_Datos_Persona_Contacto(contacto);
    // A contact record carrying only the entity's key, used when there is no contact to copy.
    const auto contacto_vacio = [&] {
        contacto.PECOFJ = fj;
        contacto.PECONIF = nif;
        contacto.PECODISCRI = discriminante;
    };

    if (nueva) {
        registro.DAGEFJ = fj;
        registro.DAGEFJE = fje;
        registro.DAGENIF = nif;
        registro.DAGEDISCRI = discriminante;
        registro.DAGERAZSOCIAL = gsRazonSocial.toStdString();
        registro.DAGEDEPARTAMENTO = gsDepartamento.toStdString();
        contacto_vacio();
        // Only the entity write decides the result; the contact, documentation and register writes
        // that follow do not change what is returned.
        if (!goDatos->Grabar_Datos_Entidad(nif, discriminante, trabajo, registro, clave, ""))
            return false;
        goDatos->Grabar_Datos_Persona_Contacto(nif, discriminante, trabajo, contacto, clave);
        goDatos->Inserta_Documentacion(nif, discriminante, auxiliar, trabajo, clave, fj, fje);
        // The entity list takes it out of the register again when it is deleted.
        goDatos->Grabar_Datos_Nuevos_REEF(nif, discriminante, referencia, registro, clave);
        return true;
    }

    // Taking over an entity: its register data are read first, so an entity missing from the
    // register fails before anything is written.
    if (!goDatos->Recuperar_Datos_REEF(nif, discriminante, referencia, registro, clave))
        return false;
    if (!goDatos->Grabar_Datos_Entidad(nif, discriminante, trabajo, registro, clave, ""))
        return false;
    // No contact person in the register leaves an empty contact keyed to the entity.
    if (!goDatos->Recuperar_Datos_RFPC(nif, discriminante, referencia, contacto, clave))
        contacto_vacio();
    goDatos->Grabar_Datos_Persona_Contacto(nif, discriminante, trabajo, contacto, clave);
    // Representatives, CNAE and bank accounts are copied from the reference database;
    // documentation comes from the auxiliary one.
    goDatos->Inserta_Representantes(nif, discriminante, referencia, trabajo, clave, fj, fje);
    goDatos->Inserta_CNAE(nif, discriminante, referencia, trabajo, clave, fj, fje);
    goDatos->Inserta_Cuentas_Bancarias(nif, discriminante, referencia, trabajo, clave, fj, fje);
    goDatos->Inserta_Documentacion(nif, discriminante, auxiliar, trabajo, clave, fj, fje);
    return true;
}

bool Terminar_Alta(QLineEdit* nif, bool nueva, const QString& discriminante, const std::function<void()>& completar,
                   T_clsDG& registro, T_clsPC& contacto)
{
    if (!goDatos)
        return false;
    // The padding is written back to the field, so the field and gsNIF hold the same body.
    nif->setText(Rellenar_Ceros(nif->text()));
    // While finishing, gsNIF holds the stored 9-character form that the library calls below need.
    gsNIF = NIF_Almacenado(gsFJ, nif->text());
    // Staying on the wizard, the state goes back to the bare body.
    const auto quedarse = [nif] {
        gsNIF = nif->text();
        return false;
    };
    if (nueva) {
        // A new entity gets its discriminant from the library; one taken over keeps the one from
        // its register row.
        gsDiscriminante = QString::fromStdString(goDatos->Averigua_Discriminante(
            gsNIF.toStdString(), RutaBaseDatos().toStdString(), gsContrasena.toStdString()));
        // No discriminant could be worked out (the library has said why):
        // an entity without one could not be found again.
        if (gsDiscriminante.isEmpty())
            return quedarse();
    } else {
        gsDiscriminante = discriminante;
    }
    // The caller fills the rest of the state here, after the discriminant is known and before the
    // existence check and the writes.
    completar();

    const Cod_Retorno existe = goDatos->Existe_Entidad(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                                      RutaBaseDatos().toStdString(), gsContrasena.toStdString());
    // The entity is already in the working database: it is neither written nor replaced.
    if (existe == Cod_Retorno::Existe) {
        Mensaje(6004, 5012, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return quedarse();
    }
    // Without knowing whether it exists, writing could overwrite it.
    if (existe == Cod_Retorno::Error)
        return quedarse();
    if (!Crear_Entidad(nueva, registro, contacto)) {
        Mensaje(6004, 5040, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return quedarse();
    }
    // An entity taken over with all its data is complete from the start; the
    // list shows it selected, in its colour.
    Validar_Datos_Entidad();
    return true;
}

// --- The screen -----------------------------------------------------------

FrmIDen2::FrmIDen2(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("FrmIDen2"));

    barraPaso_ = Crear_Barra(this, "BarraPaso");
    barraIdentificacion_ = Crear_Barra(this, "BarraIdentificacion");
    barraRelacion_ = Crear_Barra(this, "BarraRelacion");
    barraNombre_ = Crear_Barra(this, "BarraNombre");

    // The identification strip: fields placed where the legal form wants them.
    QWidget* identificacion = Crear_Franja_Paso(this, etiqueta_);
    for (int i = 0; i < 6; ++i)
        dato_[i] = i == 4 ? nullptr : Crear_Dato(i < 3 ? identificacion : this, i);
    claEnt_ = new QComboBox(identificacion);
    claEnt_->setObjectName(QStringLiteral("ClaEnt"));
    Preparar_Datos(dato_);
    Colocar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    Colocar_Fila(etiqueta_[ETIQUETA_CLASIFICACION], claEnt_, FILA_2_PASO, X_CLASIFICACION);

    gridENT_ = new DataGrid(this);
    gridENT_->setObjectName(QStringLiteral("GridENT"));
    Crear_Botones(this, boton_, 7);

    // Siguiente and Aceptar share their place: only one of them shows.
    Disponer_Paso(this,
                  {.barraPaso = barraPaso_,
                   .barraIdentificacion = barraIdentificacion_,
                   .identificacion = identificacion,
                   .barraRelacion = barraRelacion_,
                   .notaRelacion = etiqueta_[ETIQUETA_TERCERA],
                   .relacion = gridENT_,
                   .seleccionar = boton_[BOTON_SELECCIONAR],
                   .nueva = boton_[BOTON_NUEVA],
                   .notaCampo = etiqueta_[ETIQUETA_CUARTA],
                   .barraCampo = barraNombre_,
                   .campo = dato_[DATO_RAZON_SOCIAL],
                   .volver = boton_[BOTON_VOLVER],
                   .pieIzquierda = {boton_[BOTON_ANTERIOR], boton_[BOTON_CANCELAR]},
                   .pieDerecha = {boton_[BOTON_SIGUIENTE], boton_[BOTON_ACEPTAR]}},
                  {dato_[DATO_NIF], dato_[DATO_LETRA], claEnt_});

    PrepararCampo(dato_[DATO_NIF], FiltroCampo::Identificacion);
    PrepararCampo(dato_[DATO_LETRA], FiltroCampo::Identificacion);
    PrepararCampo(dato_[DATO_RAZON_SOCIAL], FiltroCampo::Identificacion);
    // The legal form comes from step 1 and cannot be edited here.
    Bloquear_Campo(dato_[DATO_FJ], true);
    // Nothing typed is kept on the way back or out.
    Sin_Comprobacion(boton_[BOTON_ANTERIOR]);
    Sin_Comprobacion(boton_[BOTON_CANCELAR]);

    // Enter in the number field searches at once, without leaving the field; while the field is
    // locked it does nothing.
    connect(dato_[DATO_NIF], &QLineEdit::returnPressed, this, [this] {
        if (!Campo_Bloqueado(dato_[DATO_NIF]) && Validar_NIF())
            Buscar_Entidades_Registro();
    });
    connect(boton_[BOTON_ANTERIOR], &QPushButton::clicked, this, &FrmIDen2::Anterior);
    connect(boton_[BOTON_CANCELAR], &QPushButton::clicked, this, &FrmIDen2::Cancelar);
    connect(boton_[BOTON_SIGUIENTE], &QPushButton::clicked, this, &FrmIDen2::Siguiente);
    connect(boton_[BOTON_ACEPTAR], &QPushButton::clicked, this, &FrmIDen2::Aceptar);
    connect(boton_[BOTON_SELECCIONAR], &QPushButton::clicked, this, &FrmIDen2::Seleccionar);
    connect(boton_[BOTON_NUEVA], &QPushButton::clicked, this, &FrmIDen2::Nueva);
    connect(boton_[BOTON_VOLVER], &QPushButton::clicked, this, &FrmIDen2::Volver_A_Relacion);

    Inicializar_Pantalla();
}

void FrmIDen2::Inicializar_Pantalla()
{
    mbErrorCarga = false;

    barraPaso_->EstablecerTitulo(QStringLiteral("2.-"));
    barraPaso_->EstablecerSubtitulo(Texto(1001));
    barraIdentificacion_->EstablecerTitulo(Texto(1003));
    barraRelacion_->EstablecerTitulo(Texto(1004));
    barraNombre_->EstablecerTitulo(Texto(1005));
    Rotular(boton_, {9025, 9026, 9027, 9028, 9029, 9011, 9030});
    Rotular(etiqueta_, {401, 402, 403, 404, 405});
    gridENT_->Vista()->setAccessibleName(Texto(1004));
    dato_[DATO_RAZON_SOCIAL]->setAccessibleName(Texto(1005));
    // Defaults, which the mode checks further down may change.
    boton_[BOTON_SELECCIONAR]->setEnabled(false);
    boton_[BOTON_NUEVA]->setEnabled(false);
    boton_[BOTON_VOLVER]->setVisible(false);

    Habilitar_Campo(dato_[DATO_RAZON_SOCIAL], false);
    dato_[DATO_FJ]->setText(gsFJ);

    // The outcome is kept and only turned into mbErrorCarga at the end, once the rest of the
    // screen has been filled.
    const bool cargada = Cargar_Clasificaciones(claEnt_, gsFJ);
    // Nothing chosen until the user or the state chooses.
    claEnt_->setCurrentIndex(-1);
    Disponer_Por_Forma();
    if (!gsFJE.isEmpty())
        Seleccionar_Clasificacion(claEnt_, gsFJE);

    dato_[DATO_NIF]->setText(gsNIF);
    // Runs the leave check on the restored identifier, so coming back with a valid one lists its
    // register entities again; an empty field just clears the list.
    Salir_Identificador(false);
    dato_[DATO_LETRA]->setText(gsLetraNIF);
    dato_[DATO_RAZON_SOCIAL]->setText(gsRazonSocial);
    dato_[DATO_DISCRIMINANTE]->setText(gsDiscriminante);

    // A pick keeps the name read-only; a new entity under way keeps it editable and shows Volver.
    if (gbEntidadSeleccionada) {
        boton_[BOTON_VOLVER]->setVisible(false);
        Habilitar_Campo(dato_[DATO_RAZON_SOCIAL], false);
    } else if (gbEntidadNueva) {
        boton_[BOTON_SELECCIONAR]->setEnabled(false);
        boton_[BOTON_NUEVA]->setEnabled(false);
        boton_[BOTON_VOLVER]->setVisible(true);
        Habilitar_Campo(dato_[DATO_RAZON_SOCIAL], true);
    }

    // An empty classification list is disabled, so Validar_Datos skips it and
    // Clasificacion_Elegida returns nothing.
    if (!cargada)
        mbErrorCarga = true;
    else if (claEnt_->count() == 0)
        claEnt_->setEnabled(false);
}

void FrmIDen2::Disponer_Por_Forma()
{
    const bool persona = gsFJ.isEmpty();
    const bool clasificacion = Forma_Con_Clasificacion(gsFJ);

    etiqueta_[ETIQUETA_FJ]->setVisible(!persona);
    dato_[DATO_FJ]->setVisible(!persona);
    if (persona)
        Acercar_Identificador(etiqueta_, dato_, IDENTIFICADOR_PASO);
    dato_[DATO_LETRA]->setVisible(persona);
    // Without focus the hidden letter field is skipped by the tab order.
    dato_[DATO_LETRA]->setFocusPolicy(persona ? Qt::StrongFocus : Qt::NoFocus);
    etiqueta_[ETIQUETA_CLASIFICACION]->setVisible(clasificacion);
    claEnt_->setVisible(clasificacion);

    const bool departamento = Forma_Con_Departamento(gsFJ);
    // Only forms with departments have a further step; the others finish on this screen.
    boton_[BOTON_SIGUIENTE]->setVisible(departamento);
    boton_[BOTON_ACEPTAR]->setVisible(!departamento);
    Dar_Sitio_A_Etiquetas(etiqueta_, {{0, dato_[DATO_FJ]}, {1, dato_[DATO_NIF]}, {2, claEnt_}});
}

void FrmIDen2::Mostrar()
{
    Abrir_Pantalla<FrmIDen2>([] { Mensaje(6004, 5005, MessageDialog::AVISO, MessageDialog::ACEPTAR); });
}

void FrmIDen2::Activar()
{
    // The focus wanders while the screen opens: leaving a field counts from here on.
    Comprobar_Al_Salir(dato_[DATO_NIF], [this] { return Salir_Identificador(QApplication::focusWidget() == dato_[DATO_LETRA]); });
    Comprobar_Al_Salir(dato_[DATO_LETRA], [this] { return Salir_Letra(QApplication::focusWidget() == dato_[DATO_NIF]); });
    // A new entity under way keeps its identifier locked and starts on its name.
    if (gbEntidadNueva) {
        Bloquear_Identificador(true);
        dato_[DATO_RAZON_SOCIAL]->setFocus();
    } else {
        Bloquear_Identificador(false);
        dato_[DATO_NIF]->setFocus();
    }
}

bool FrmIDen2::Es_Persona() const { return dato_[DATO_FJ]->text().isEmpty(); }

bool FrmIDen2::Es_Publica() const { return Forma_Con_Departamento(dato_[DATO_FJ]->text()); }

void FrmIDen2::Bloquear_Identificador(bool bloqueado)
{
    Bloquear_Campo(dato_[DATO_NIF], bloqueado);
    Bloquear_Campo(dato_[DATO_LETRA], bloqueado);
    // The letter field only takes part for a self-employed person.
    if (!Es_Persona())
        dato_[DATO_LETRA]->setFocusPolicy(Qt::NoFocus);
}

// --- Leaving the identifier and its letter ----------------------------------
// A person's identifier is typed in two fields, the number and its letter:
// moving between them never holds the focus (either may be the one to put
// right); leaving the pair with a letter that does not match holds it with
// 5008, the letter kept as typed.

bool FrmIDen2::Salir_Identificador(bool haciaLetra)
{
    // A disabled or locked field has nothing to check and is always allowed to be left.
    if (!dato_[DATO_NIF]->isEnabled() || Campo_Bloqueado(dato_[DATO_NIF]))
        return true;
    if (Es_Persona()) {
        // Emptying the number also drops its letter, which would no longer fit it.
        if (dato_[DATO_NIF]->text().isEmpty())
            dato_[DATO_LETRA]->clear();
        // Without a letter the pair cannot be checked yet, so leaving is allowed but Nueva stays
        // off.
        if (dato_[DATO_LETRA]->text().isEmpty()) {
            boton_[BOTON_NUEVA]->setEnabled(false);
            return true;
        }
        // Moving on to the letter field passes false, so there is no message and the focus moves;
        // leaving the pair passes true.
        return Comprobar_Persona(!haciaLetra);
    }
    // An empty identifier for a legal form clears the list and the name but never holds the focus.
    if (dato_[DATO_NIF]->text().isEmpty()) {
        Vaciar_Relacion();
        dato_[DATO_RAZON_SOCIAL]->clear();
        boton_[BOTON_NUEVA]->setEnabled(false);
        return true;
    }
    if (Validar_NIF()) {
        Buscar_Entidades_Registro();
        return true;
    }
    Rechazar_Identificador();
    return false;
}

bool FrmIDen2::Salir_Letra(bool haciaIdentificador)
{
    if (!dato_[DATO_LETRA]->isEnabled() || Campo_Bloqueado(dato_[DATO_LETRA]))
        return true;
    if (dato_[DATO_NIF]->text().isEmpty())
        dato_[DATO_LETRA]->clear();
    if (dato_[DATO_LETRA]->text().isEmpty()) {
        Vaciar_Relacion();
        dato_[DATO_RAZON_SOCIAL]->clear();
        return true;
    }
    return Comprobar_Persona(!haciaIdentificador);
}

// Example: a wrong letter inside the pair returns true (the focus moves, nothing said); leaving
// the pair with it shows 5008 and returns false.
bool FrmIDen2::Comprobar_Persona(bool dejandoPar)
{
    if (Validar_NIF(dejandoPar)) {
        Buscar_Entidades_Registro();
        return true;
    }
    Rechazar_Identificador();
    return !dejandoPar;
}

void FrmIDen2::Rechazar_Identificador()
{
    Vaciar_Relacion();
    dato_[DATO_RAZON_SOCIAL]->clear();
    boton_[BOTON_NUEVA]->setEnabled(false);
}

bool FrmIDen2::Validar_NIF(bool avisarLetra)
{
    const QString cuerpo = dato_[DATO_NIF]->text().trimmed();
    qint16 extranjero = Bandera_Extranjero(dato_[DATO_NIF]->text());
    const QString fj = dato_[DATO_FJ]->text();
    // The module says nothing of a letter that does not match the number.
    if (fj.isEmpty() && Calcular_Letra(extranjero, fj, QStringLiteral("0") + cuerpo) != dato_[DATO_LETRA]->text().toUpper()) {
        if (avisarLetra)
            Mensaje(6004, 5008, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        return false;
    }
    return Validar_Identificador(extranjero, fj, NIF_Almacenado(fj, dato_[DATO_NIF]->text()), dato_[DATO_LETRA]->text())
           == ResultadoDNI::VALIDO;
}

void FrmIDen2::Buscar_Entidades_Registro()
{
    const std::string fj = dato_[DATO_FJ]->text().toStdString();
    const std::string cuerpo = dato_[DATO_NIF]->text().trimmed().toStdString();
    // Every department of the others, one row per entity for the public
    // bodies (their departments come later).
    const auto lectura = Es_Publica() ? &clsTARVO::Leer_Organismos_Registro : &clsTARVO::Leer_Entidades_Registro;
    // A pick holds for the identifier it was made for (a pick the screen
    // opens with was made for the identifier of the state); a search for
    // another identifier drops it.
    if (gbEntidadSeleccionada && busquedaElegida_.isEmpty())
        busquedaElegida_ = gsFJ + QLatin1Char('|') + gsNIF.trimmed();
    // A search for another identifier drops the pick: name, discriminant and flag are cleared.
    if (gbEntidadSeleccionada && Busqueda() != busquedaElegida_) {
        dato_[DATO_RAZON_SOCIAL]->clear();
        dato_[DATO_DISCRIMINANTE]->clear();
        gbEntidadSeleccionada = false;
    }
    // The reader captures copies of the identifier, path and password, so later edits to the
    // fields do not change this read.
    gridENT_->Enlazar([lectura, fj, cuerpo, base = RutaBaseReef().toStdString(),
                       contrasena = gsContrasena.toStdString()](FilasLista& lista) {
        return goDatos && (goDatos->*lectura)(fj, cuerpo, base, lista, contrasena);
    });
    Mostrar_Solo_Columna(gridENT_, QStringLiteral("RAZSOCIAL"), 211);
    Ajustar_Relacion();
    // Seleccionar needs at least one row; Nueva is offered after any valid search, even one that
    // found nothing.
    boton_[BOTON_SELECCIONAR]->setEnabled(gridENT_->ContarFilas() > 0);
    boton_[BOTON_NUEVA]->setEnabled(true);
}

QString FrmIDen2::Busqueda() const { return dato_[DATO_FJ]->text() + QLatin1Char('|') + dato_[DATO_NIF]->text().trimmed(); }

void FrmIDen2::Vaciar_Relacion()
{
    gridENT_->Vaciar();
    boton_[BOTON_SELECCIONAR]->setEnabled(false);
}

void FrmIDen2::Ajustar_Relacion() { Ajustar_Columna(gridENT_, QStringLiteral("RAZSOCIAL")); }

void FrmIDen2::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    // The layout is brought up to date first, so the name column fits the grid's new width.
    if (layout())
        layout()->activate();
    Ajustar_Relacion();
}

// --- The three modes --------------------------------------------------------

void FrmIDen2::Seleccionar()
{
    if (gridENT_->ContarFilas() == 0)
        return;
    dato_[DATO_RAZON_SOCIAL]->setText(Valor_Relacion(gridENT_, "RAZSOCIAL"));
    // A public body's row gives no discriminant; its department comes at the next step.
    if (!Es_Publica())
        dato_[DATO_DISCRIMINANTE]->setText(Valor_Relacion(gridENT_, "DISCRI"));
    gbEntidadNueva = false;
    gbEntidadSeleccionada = true;
    // The pick holds only while the identifier matches this key.
    busquedaElegida_ = Busqueda();
}

void FrmIDen2::Nueva()
{
    // A new entity needs a valid identifier before its name can be typed.
    if (!Validar_NIF())
        return;
    Bloquear_Identificador(true);
    dato_[DATO_RAZON_SOCIAL]->clear();
    Habilitar_Campo(dato_[DATO_RAZON_SOCIAL], true);
    boton_[BOTON_SELECCIONAR]->setEnabled(false);
    boton_[BOTON_NUEVA]->setEnabled(false);
    boton_[BOTON_VOLVER]->setVisible(true);
    gbEntidadNueva = true;
    gbEntidadSeleccionada = false;
    dato_[DATO_RAZON_SOCIAL]->setFocus();
}

// Undoes Nueva: the identifier is unlocked and the typed name dropped.
void FrmIDen2::Volver_A_Relacion()
{
    Bloquear_Identificador(false);
    dato_[DATO_RAZON_SOCIAL]->clear();
    Habilitar_Campo(dato_[DATO_RAZON_SOCIAL], false);
    boton_[BOTON_SELECCIONAR]->setEnabled(gridENT_->ContarFilas() > 0);
    boton_[BOTON_NUEVA]->setEnabled(true);
    boton_[BOTON_VOLVER]->setVisible(false);
    gbEntidadNueva = false;
    dato_[DATO_NIF]->setFocus();
}

// --- Leaving the step -------------------------------------------------------

void FrmIDen2::Anterior()
{
    // Nothing is saved; step 1 restores the type from giTipoEntidad.
    close();
    FrmIDen1::Mostrar();
}

void FrmIDen2::Cancelar() { Cerrar_A_Lista(); }

void FrmIDen2::Cerrar_A_Lista(const std::optional<ClaveEntidad>& nueva)
{
    close();
    if (Anfitrion* ventana = VentanaPrincipal()) {
        if (nueva)
            ventana->VolverALista(*nueva);
        else
            ventana->VolverALista();
    }
}

bool FrmIDen2::Validar_Datos()
{
    // Shows the message, moves the focus if given and returns false.
    const auto rechazar = [](int clave, QWidget* foco) {
        Mensaje(6004, clave, MessageDialog::AVISO, MessageDialog::ACEPTAR);
        if (foco)
            foco->setFocus();
        return false;
    };
    bool valido = true;
    // The checks run in order and only the first failure is reported.
    if (Vacio(dato_[DATO_NIF]->text()))
        valido = rechazar(5006, dato_[DATO_NIF]);
    else if (Es_Persona() && Vacio(dato_[DATO_LETRA]->text()))
        valido = rechazar(5007, dato_[DATO_LETRA]);
    else if (!Validar_NIF())
        valido = rechazar(5008, dato_[DATO_NIF]);
    else if (claEnt_->isEnabled() && claEnt_->currentIndex() < 0)
        valido = rechazar(5009, claEnt_);
    else if (Vacio(dato_[DATO_RAZON_SOCIAL]->text()))
        valido = rechazar(5010, dato_[DATO_RAZON_SOCIAL]->isEnabled() ? dato_[DATO_RAZON_SOCIAL] : nullptr);
    return valido;
}

QString FrmIDen2::Clasificacion_Elegida() const
{
    // The first character of the classification caption becomes gsFJE; a disabled list gives
    // empty.
    return claEnt_->isEnabled() ? claEnt_->currentText().left(1) : QString();
}

void FrmIDen2::Siguiente()
{
    if (!Validar_Datos())
        return;
    gsFJE = Clasificacion_Elegida();
    // The bare body is stored, without prefix, and the discriminant cleared, for FrmIDen3 to
    // continue from.
    gsNIF = dato_[DATO_NIF]->text();
    gsLetraNIF = dato_[DATO_LETRA]->text();
    gsRazonSocial = dato_[DATO_RAZON_SOCIAL]->text();
    gsDiscriminante.clear();
    close();
    FrmIDen3::Mostrar();
}

void FrmIDen2::Aceptar()
{
    if (!Validar_Datos() || !goDatos)
        return;
    gsFJ = dato_[DATO_FJ]->text();
    gsFJE = Clasificacion_Elegida();
    // Forms that finish here have no department, so gsDepartamento is emptied.
    const auto completar = [this] {
        gsDepartamento.clear();
        gsLetraNIF = dato_[DATO_LETRA]->text();
        gsRazonSocial = dato_[DATO_RAZON_SOCIAL]->text();
    };
    // On success the list comes back with the new entity chosen; on failure the screen stays, with
    // gsNIF back to the bare body.
    if (Terminar_Alta(dato_[DATO_NIF], gbEntidadNueva, dato_[DATO_DISCRIMINANTE]->text(), completar, registro_, contacto_))
        Cerrar_A_Lista(Entidad_Actual());
}
