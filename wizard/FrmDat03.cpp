/*
 * Builds step 3's form for the tax address: a BloqueDomicilio whose seven fields are bound to the
 * fiscal members of a T_clsDG record, plus a Recuperar button. Reading and saving go through
 * registro_ as on step 2. After loading, the municipality labels are filled and Recuperar is
 * enabled only when the read succeeded. Recuperar copies the registered office from
 * registro_.leido into the block.
 */
#include "wizard/FrmDat03.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "shell/DisposicionIDen.h"
#include "wizard/FrmBuMun.h"

namespace {

enum { INDICACION = 8, LEYENDA = 9 };

}  // namespace

FrmDat03::FrmDat03() : PantallaFormulario(3, 1)
{
    QGridLayout* rejilla =
        Crear_Apartado(Marco(), INDICACION, 564, BotonRecuperar(), Crear_Leyenda(Marco(), LEYENDA));
    using R = T_clsDG;
    Crear_Domicilio(domicilio_, rejilla, 0, 0, 0,
                    {registro_(&R::DAGEDOMFISCAL), registro_(&R::DAGECPOSFISCAL), registro_(&R::DAGEMUNFISCAL),
                     registro_(&R::DAGEEMAILFISCAL), registro_(&R::DAGETFNOFISCAL), registro_(&R::DAGETFNOFISCAL2),
                     registro_(&R::DAGEFAXFISCAL)});
    // Recuperar replaces the whole address: the field it is reached from is
    // not checked first (a refused municipality code is mended by it).
    Sin_Comprobacion(BotonRecuperar());
    connect(BotonRecuperar(), &QPushButton::clicked, this, &FrmDat03::Recuperar_Domicilio_Social);

    std::vector<QWidget*> orden = domicilio_.Orden();
    orden.insert(orden.end(), {BotonRecuperar(), BotonAnterior(), BotonPantallaPrincipal(), BotonSiguiente()});
    Encadenar_Tabulacion(orden);
}

QLabel* FrmDat03::Etiqueta(int indice) const
{
    // Indexes 0 to CAMPOS belong to the block (one label more than fields, the province); higher
    // ones are found by object name, e.g. 8 gives "Etiqueta_8".
    if (indice < CAMPOS + 1)
        return domicilio_.etiqueta[indice];
    return Marco()->findChild<QLabel*>(QStringLiteral("Etiqueta_%1").arg(indice));
}

Lectura FrmDat03::Leer_Registro()
{
    const Lectura lectura = Leer_Entidad_Actual(registro_.leido);
    registro_.Leido();
    return lectura;
}

Cod_Grabacion FrmDat03::Escribir_Registro() { return Grabar_Cambios_Entidad_Actual(registro_); }

bool FrmDat03::Comprobar_Campos()
{
    return Comprobar_Municipio_Cambiado(Dato(DATO_MUNICIPIO), domicilio_.municipio);
}

void FrmDat03::Despues_De_Cargar()
{
    domicilio_.municipio->Buscar_Municipio(Dato(DATO_MUNICIPIO)->text(), false);
    // Without the record there is no registered office to copy.
    BotonRecuperar()->setEnabled(Lectura_Correcta());
}

void FrmDat03::Recuperar_Domicilio_Social()
{
    // Checked again here as well as through the button's state, because the method is public.
    if (Lectura_Correcta())
        domicilio_.Volcar_Domicilio_Social(registro_.leido);
}
