#include "wizard/FrmDat04.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "shell/Catalogo.h"
#include "shell/Consultas.h"
#include "shell/DisposicionIDen.h"
#include "shell/ModVar.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/ComprobarDNI.h"
#include "wizard/FrmBuMun.h"
#include "wizard/FrmREPR.h"

namespace {

enum { INDICACION_PERSONA = 10, INDICACION_DOMICILIO = 11, LEYENDA_PERSONA = 12, LEYENDA_DOMICILIO = 13 };

QFrame* Crear_Seccion(QWidget* padre, int indice)
{
    auto* seccion = new QFrame(padre);
    seccion->setObjectName(QStringLiteral("Seccion_%1").arg(indice));
    seccion->setFrameShape(QFrame::Box);
    return seccion;
}

}  // namespace

FrmDat04::FrmDat04() : PantallaFormulario(4, 2)
{
    // The person: DNI and its letter on one line, the name under them.
    QFrame* seccionPersona = Crear_Seccion(Marco(), 0);
    QGridLayout* persona = Crear_Apartado(seccionPersona, INDICACION_PERSONA, 565, RecuperarPersona(),
                                          Crear_Leyenda(seccionPersona, LEYENDA_PERSONA, 0));
    etiqueta_[0] = Crear_Etiqueta(0, 561);
    etiqueta_[1] = Crear_Etiqueta(1, 562);
    using R = T_clsPC;
    persona_[DATO_DNI] = Crear_Campo(DATO_DNI, registro_(&R::PECODNI), FiltroCampo::Mayusculas);
    persona_[DATO_LETRA] = Crear_Campo(DATO_LETRA, registro_(&R::PECOLETRA), FiltroCampo::Mayusculas);
    persona_[DATO_NOMBRE] = Crear_Campo(DATO_NOMBRE, registro_(&R::PECONOMBRE), FiltroCampo::Mayusculas);
    // The letter stands beside the DNI, under the DNI's marker, without a label of its own.
    persona_[DATO_LETRA]->setAlignment(Qt::AlignCenter);
    persona_[DATO_LETRA]->setAccessibleName(Texto(508));
    Colocar_Campo(persona, 0, etiqueta_[0], persona_[DATO_DNI], true, persona_[DATO_LETRA]);
    Colocar_Campo(persona, 1, etiqueta_[1], persona_[DATO_NOMBRE], true);
    for (int i : {DATO_DNI, DATO_LETRA})
        Comprobar_Al_Salir(persona_[i], [this] { return Comprobar_DNI(); });

    // The address.
    QFrame* seccionDomicilio = Crear_Seccion(Marco(), 1);
    QGridLayout* domicilio = Crear_Apartado(seccionDomicilio, INDICACION_DOMICILIO, 566, RecuperarDomicilio(),
                                            Crear_Leyenda(seccionDomicilio, LEYENDA_DOMICILIO, 1));
    Crear_Domicilio(domicilio_, domicilio, 0, DATO_DOMICILIO, 2,
                    {registro_(&R::PECODOM), registro_(&R::PECOCPOS), registro_(&R::PECOMUN), registro_(&R::PECOEMAIL),
                     registro_(&R::PECOTFNO), registro_(&R::PECOTFNO2), registro_(&R::PECOFAX)});

    // Both sections and the frame's buttons must fit the main window: the
    // rows stand closer than on the other steps.
    for (QFrame* seccion : {seccionPersona, seccionDomicilio}) {
        seccion->layout()->setContentsMargins(10, 4, 10, 4);
        seccion->layout()->setSpacing(4);
    }
    // The fields of both sections in one column.
    int ancho = 0;
    for (QLabel* etiqueta : etiqueta_)
        ancho = std::max(ancho, etiqueta->sizeHint().width());
    for (QLabel* etiqueta : domicilio_.etiqueta)
        ancho = std::max(ancho, etiqueta->sizeHint().width());
    for (QGridLayout* rejilla : {persona, domicilio}) {
        rejilla->setVerticalSpacing(3);
        rejilla->setColumnMinimumWidth(1, ancho);
    }
    auto* columna = new QVBoxLayout(Marco());
    columna->setContentsMargins(6, 6, 6, 6);
    columna->setSpacing(6);
    columna->addWidget(seccionPersona);
    columna->addWidget(seccionDomicilio, 1);

    connect(RecuperarPersona(), &QPushButton::clicked, this, &FrmDat04::Recuperar_Representante);
    // The address's Recuperar replaces the whole address: the field it is
    // reached from is not checked first (the DNI is checked again on saving).
    Sin_Comprobacion(RecuperarDomicilio());
    connect(RecuperarDomicilio(), &QPushButton::clicked, this, &FrmDat04::Recuperar_Domicilio_Social);

    std::vector<QWidget*> orden(persona_, persona_ + 3);
    orden.push_back(RecuperarPersona());
    const std::vector<QWidget*> direccion = domicilio_.Orden();
    orden.insert(orden.end(), direccion.begin(), direccion.end());
    orden.insert(orden.end(), {RecuperarDomicilio(), BotonAnterior(), BotonPantallaPrincipal(), BotonSiguiente()});
    Encadenar_Tabulacion(orden);
}

QLineEdit* FrmDat04::Dato(int indice) const
{
    return indice < DATO_DOMICILIO ? persona_[indice] : domicilio_.dato[indice - DATO_DOMICILIO];
}

QLabel* FrmDat04::Etiqueta(int indice) const
{
    if (indice < 2)
        return etiqueta_[indice];
    if (indice < 2 + BloqueDomicilio::CAMPOS + 1)
        return domicilio_.etiqueta[indice - 2];
    return Marco()->findChild<QLabel*>(QStringLiteral("Etiqueta_%1").arg(indice));
}

Lectura FrmDat04::Leer_Registro()
{
    Lectura lectura = Lectura::Fallida;
    const std::string nif = gsNIF.toStdString(), discriminante = gsDiscriminante.toStdString();
    const std::string base = RutaBaseDatos().toStdString(), contrasena = gsContrasena.toStdString();
    if (goDatos && goDatos->Recuperar_Datos_Persona_Contacto(nif, discriminante, base, registro_.leido, contrasena)) {
        lectura = Lectura::Leida;
    } else if (goDatos) {
        // An entity without its contact row (its creation could not write it)
        // starts empty, and saving adds the row; a database that could not be
        // read keeps the screen from writing; an entity that has gone, from
        // opening.
        Silencio silencio;
        if (goDatos->Existe_Persona_Contacto(nif, discriminante, base, contrasena) == false) {
            const Cod_Retorno entidad = goDatos->Existe_Entidad(nif, discriminante, base, contrasena);
            if (entidad != Cod_Retorno::Error)
                lectura = entidad == Cod_Retorno::Existe ? Lectura::Leida : Lectura::SinEntidad;
        }
    }
    registro_.Leido();
    return lectura;
}

Cod_Grabacion FrmDat04::Escribir_Registro()
{
    if (!goDatos)
        return Cod_Grabacion::Error;
    // The row's legal-form letter is the entity's, which never changes: one
    // left blank is mended with the save.
    registro_.nuevo.PECOFJ = gsFJ.toStdString();
    return goDatos->Grabar_Cambios_Persona_Contacto(gsNIF.toStdString(), gsDiscriminante.toStdString(),
                                                    RutaBaseDatos().toStdString(), registro_.leido, registro_.nuevo,
                                                    registro_.actual, gsContrasena.toStdString());
}

void FrmDat04::Despues_De_Cargar()
{
    domicilio_.municipio->Buscar_Municipio(Dato(DATO_MUNICIPIO)->text(), false);
}

bool FrmDat04::Comprobar_DNI() { return Comprobar_Letra_DNI(persona_[DATO_DNI], persona_[DATO_LETRA]); }

bool FrmDat04::Comprobar_Campos()
{
    for (int i : {DATO_DNI, DATO_LETRA})
        if (persona_[i]->text().trimmed().isEmpty())
            persona_[i]->clear();
    return Comprobar_DNI() && Comprobar_Municipio_Cambiado(Dato(DATO_MUNICIPIO), domicilio_.municipio);
}

void FrmDat04::Recuperar_Representante()
{
    gbReprElegido = false;
    {
        FrmREPR seleccion(window());
        seleccion.exec();
    }
    if (!gbReprElegido)
        return;
    persona_[DATO_DNI]->setText(gsReprElegidoDNI);
    persona_[DATO_LETRA]->setText(gsReprElegidoLetra);
    persona_[DATO_NOMBRE]->setText(gsReprElegidoNombre);
}

void FrmDat04::Recuperar_Domicilio_Social()
{
    // A failed read has been reported by the library and copies nothing.
    T_clsDG registro;
    if (Recuperar_Entidad_Actual(registro))
        domicilio_.Volcar_Domicilio_Social(registro);
}
