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
    Crear_Domicilio(domicilio_, rejilla, 0, 0, 0,
                    {&registro_.DAGEDOMFISCAL, &registro_.DAGECPOSFISCAL, &registro_.DAGEMUNFISCAL,
                     &registro_.DAGEEMAILFISCAL, &registro_.DAGETFNOFISCAL, &registro_.DAGETFNOFISCAL2,
                     &registro_.DAGEFAXFISCAL});
    Enlazar_Clave(&registro_.DAGEFJ, &registro_.DAGENIF, &registro_.DAGEDISCRI);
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
    if (indice < CAMPOS + 1)
        return domicilio_.etiqueta[indice];
    return Marco()->findChild<QLabel*>(QStringLiteral("Etiqueta_%1").arg(indice));
}

bool FrmDat03::Leer_Registro() { return Recuperar_Entidad_Actual(registro_); }

bool FrmDat03::Escribir_Registro() { return Grabar_Entidad_Actual(registro_); }

void FrmDat03::Despues_De_Cargar()
{
    domicilio_.municipio->Buscar_Municipio(Dato(DATO_MUNICIPIO)->text(), false);
    // Without the record there is no registered office to copy.
    BotonRecuperar()->setEnabled(Lectura_Correcta());
}

void FrmDat03::Recuperar_Domicilio_Social()
{
    if (Lectura_Correcta())
        domicilio_.Volcar_Domicilio_Social(registro_);
}
