#include "app/MDITARVO.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

#include "config/Carpetas.h"
#include "config/ModIni.h"
#include "config/Reemplazo.h"
#include "controls/Contraste.h"
#include "controls/EnPantalla.h"
#include "controls/Informe.h"
#include "controls/MessageDialog.h"
#include "export/FrmTiEnv.h"
#include "register/FrmEntid.h"
#include "resources/Iconos.h"
#include "shell/Campos.h"
#include "shell/Catalogo.h"
#include "shell/Configuracion.h"
#include "shell/FrmIdioma.h"
#include "shell/ModIdioma.h"
#include "shell/ModUtil.h"
#include "shell/Mensajes.h"
#include "shell/ModVar.h"
#include "tarvolib/Copias.h"
#include "tarvolib/Esquema.h"
#include "tarvolib/Notificador.h"
#include "tarvolib/clsAdo05.h"
#include "tarvolib/clsTARVO.h"
#include "wizard/Asistente.h"
#include "wizard/ResumenEntidad.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

namespace {

// Whether the working database takes a change (clsTARVO::Comprobar_Escritura):
// nothing when it does; the kind of failure when it does not.
std::optional<ClaseFallo> Base_No_Escribible(const QString& base)
{
    // The reason, if any, goes into the one start-up message.
    const Notificador anterior = EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {});
    const std::optional<ClaseFallo> clase = clsTARVO().Comprobar_Escritura(base.toStdString(), gsContrasena.toStdString());
    EstablecerNotificador(anterior);
    return clase;
}

// Whether the file is there but this user may not read it.
bool Lectura_Denegada(const QString& fichero)
{
    // O_NONBLOCK: a pipe put in the file's place must not hold the start.
    const int fd = ::open(QFile::encodeName(fichero).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

// What the user can do about a file of the installation it may not read:
// ask to be added to the group that may, or, already added but in a session
// begun before, log in again.
QString Quien_Puede_Leer(const QString& fichero)
{
    QString texto = Texto(7342).arg(gsUsuario);
    const GrupoLector lector = Grupo_Lector(QFile::encodeName(fichero).toStdString());
    // (Refused although this session carries the group: nothing to ask for.)
    if (lector.hay && lector.pertenencia != Pertenencia::EnSesion)
        texto += Texto(lector.pertenencia == Pertenencia::FueraDeSesion ? 7344 : 7343)
                     .arg(QString::fromLocal8Bit(lector.nombre.c_str()));
    return texto;
}

// A folder as a shell takes it: quoted when it holds anything but plain
// characters.
QString Carpeta_Para_Shell(const QString& carpeta)
{
    static const QRegularExpression llana(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (llana.match(carpeta).hasMatch())
        return carpeta;
    QString citada = carpeta;
    citada.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + citada + QLatin1Char('\'');
}

// What this user makes in the installation (an export, its folder): in an
// installation shared by a group, whose data folder gives new files its
// group, the other members may replace it (0660, 2770); in any other, which
// is its owner's alone, nobody else may even read it (0600, 0700); whatever
// the umask.
void Mascara_De_La_Instalacion(const QString& carpetaDatos)
{
    struct stat estado {};
    const bool compartida =
        ::stat(QFile::encodeName(carpetaDatos).constData(), &estado) == 0 && (estado.st_mode & S_ISGID);
    ::umask(compartida ? S_IRWXO : S_IRWXG | S_IRWXO);
}

}  // namespace

MDITARVO::MDITARVO(QWidget* padre)
    : QMainWindow(padre,
                  Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                      | Qt::WindowMinimizeButtonHint),
      informe_(std::make_unique<Informe>())
{
    Establecer_Ventana_Principal(this);
    setObjectName(QStringLiteral("MDITARVO"));
    Instalar_Teclado_Aplicacion();
    Instalar_Ventanas_En_Pantalla();
    Instalar_Paleta_Legible();
    setWindowIcon(Icono(QStringLiteral("DATOS")));

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("Area"));
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list keeps its own size when it comes back over a maximised screen.
    area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    QLinearGradient fondo(0, 0, 0, ALTO);
    fondo.setColorAt(0, QColor(70, 110, 160));
    fondo.setColorAt(1, QColor(150, 180, 210));
    area_->setBackground(fondo);
    // On a screen smaller than the window (or at a large scale) the screens
    // keep their size and the main area scrolls.
    desplazamiento_ = new QScrollArea(this);
    desplazamiento_->setObjectName(QStringLiteral("Desplazamiento"));
    desplazamiento_->setFrameShape(QFrame::NoFrame);
    desplazamiento_->setWidgetResizable(true);
    desplazamiento_->setWidget(area_);
    setCentralWidget(desplazamiento_);

    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Barra"));
    barra_->setMovable(false);
    barra_->setFloatable(false);
    barra_->setContextMenuPolicy(Qt::PreventContextMenu);
    barra_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, barra_);
    setContextMenuPolicy(Qt::NoContextMenu);

    panel1_ = new QLabel(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setMinimumWidth(120);
    panel2_ = new QLabel(this);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    // The panels show names from the data: as text, never as markup (a
    // name may be <img src="/dev/zero">).
    panel1_->setTextFormat(Qt::PlainText);
    panel2_->setTextFormat(Qt::PlainText);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(panel1_);
    statusBar()->addWidget(panel2_, 1);

    setFixedSize(Tamano());
}

MDITARVO::~MDITARVO()
{
    // A copy still being made stops between two steps and leaves nothing.
    cancelarCopia_ = true;
    if (copia_.joinable())
        copia_.join();
    // The screens may still use the services while they are destroyed.
    area_->closeAllSubWindows();
    delete area_;
    area_ = nullptr;
    if (adoPropio_) {
        delete goAdo;
        goAdo = nullptr;
    }
    if (datosPropio_) {
        delete goDatos;
        goDatos = nullptr;
    }
    if (mensajePropio_ && goMensaje == mensajePropio_)
        goMensaje = nullptr;
    delete mensajePropio_;
    if (traduceFallos_)
        EstablecerTraductorFallos(traductorAnterior_);
    if (VentanaPrincipal() == this)
        Establecer_Ventana_Principal(nullptr);
}

void MDITARVO::Aviso_Inicio(const QString& texto)
{
    MessageDialog* dialogo = mensajeInicio_;
    CuadroMensaje propio(this);
    if (!dialogo)
        dialogo = &propio;
    QString titulo = Texto(1);
    QString mensaje = texto;
    qint16 tipo = MessageDialog::AVISO;
    qint16 botones = MessageDialog::ACEPTAR;
    QString idioma = gsIdioma;
    dialogo->Mostrar(titulo, mensaje, tipo, botones, idioma);
}

bool MDITARVO::Fallo_Inicio(const QString& texto)
{
    Aviso_Inicio(texto);
    return false;
}

bool MDITARVO::Cargar(const QString& programa, MessageDialog* mensaje)
{
    mensajeInicio_ = mensaje ? mensaje : goMensaje;
    gsUsuario = QString::fromStdString(Obtener_Usuario());
    // Until the user's language is read from the installation, the system's.
    Establecer_Idioma(Idioma_Del_Sistema());

    // A replacement of the installation that tarvo-setup left half made is
    // finished (or undone) before anything of it is read.
    const QString carpeta = QFileInfo(programa).absolutePath();
    const QString setup = carpeta + QStringLiteral("/tarvo-setup");
    // An installation's folder is closed to everybody but its users: one who
    // may not even enter it is told whose it is.
    if (::faccessat(AT_FDCWD, QFile::encodeName(carpeta).constData(), X_OK, AT_EACCESS) != 0 && errno == EACCES)
        return Fallo_Inicio(Texto(7341).arg(FicheroClaveDe(programa), Quien_Puede_Leer(carpeta)));
    std::string detalle;
    switch (Recuperar_Reemplazo(QFile::encodeName(carpeta).toStdString(), detalle, 2000)) {
    case Recuperacion::Nada:
    case Recuperacion::Terminada:
    case Recuperacion::Deshecha:
        break;
    case Recuperacion::EnCurso:
        return Fallo_Inicio(Texto(7345).arg(carpeta));
    case Recuperacion::SinPermiso:
        return Fallo_Inicio(Texto(7346).arg(carpeta, gsUsuario, setup));
    case Recuperacion::Fallida:
        return Fallo_Inicio(Texto(7347).arg(carpeta, setup));
    }

    const QString ini = FicheroIniDe(programa);
    // Anything else in its place (a folder, a device) is said further on.
    if (!QFileInfo::exists(ini))
        return Fallo_Inicio(Texto(7348).arg(ini, Carpeta_Para_Shell(carpeta)));
    // Both are readable only by the members of a shared installation's group.
    const QString clave = FicheroClaveDe(programa);
    if (Lectura_Denegada(clave))
        return Fallo_Inicio(Texto(7341).arg(clave, Quien_Puede_Leer(clave)));
    if (Lectura_Denegada(ini))
        return Fallo_Inicio(Texto(7349).arg(ini, Quien_Puede_Leer(ini)));
    // Only regular files, each read within its bound: a device, a folder, a
    // pipe or a huge file in the place of either is said, not read.
    if (const QString fallo = Fallo_Ficheros_Instalacion(ini, clave); !fallo.isEmpty())
        return Fallo_Inicio(fallo);
    Leer_Configuracion(programa);
    if (const QStringList faltan = Claves_Que_Faltan(); !faltan.isEmpty())
        return Fallo_Inicio(Texto(faltan.size() == 1 ? 7350 : 7351).arg(ini, faltan.join(QStringLiteral(", "))));
    // Without the installation key a scrambled password cannot be read.
    if (!LeerIni(QStringLiteral("Parametros"), QStringLiteral("BASPWD")).isEmpty()
        && Leer_Clave_Instalacion(clave.toStdString()).empty())
        return Fallo_Inicio(Texto(7352).arg(clave));
    // A copy of another installation (its folder copied as it was) still
    // works on the other's databases: said, and the start goes on.
    if (!Dentro_De_Carpeta(QFile::encodeName(gsUbicacion).toStdString(), QFile::encodeName(carpeta).toStdString()))
        Aviso_Inicio(Texto(7353).arg(gsUbicacion, ini, carpeta));
    Mascara_De_La_Instalacion(gsUbicacion);
    return Cargar_Con_Estado(mensaje);
}

bool MDITARVO::Cargar_Con_Estado(MessageDialog* mensaje)
{
    mensajeInicio_ = mensaje ? mensaje : goMensaje;
    const QString base = RutaBaseDatos();
    if (QFileInfo::exists(base) && !QFileInfo(base).isFile())
        return Fallo_Inicio(Texto(7354).arg(base));
    if (gsBaseDatos.isEmpty() || !QFileInfo(base).isFile())
        return Fallo_Inicio(Texto(7355).arg(base));
    const QString grupoTrabajo = QFileInfo(base).absolutePath() + QLatin1Char('/')
                                 + QString::fromLatin1(clsAdo05::FICHERO_GRUPO_TRABAJO);
    if (!QFileInfo(grupoTrabajo).isFile())
        return Fallo_Inicio(Texto(7356).arg(grupoTrabajo));

    // Nothing is written through a folder that others could fill with
    // folders and files of their own: the program says so (in the user's
    // language, read without writing) and does not start.
    const DuenosInstalacion duenos =
        Duenos_De_Instalacion(QFile::encodeName(FicheroClaveDe(gsFicheroIni)).toStdString());
    std::vector<std::string> carpetas;
    for (const QString& carpeta : {QFileInfo(gsFicheroIni).absolutePath(), gsUbicacion,
                                   LeerIni(QStringLiteral("Disk"), QStringLiteral("UBIFICH")),
                                   LeerIni(QStringLiteral("Disk"), QStringLiteral("UBITMP"))})
        carpetas.push_back(QFile::encodeName(carpeta).toStdString());
    const std::optional<CarpetaAbierta> abierta = Carpeta_Abierta(carpetas, duenos);

    // Reading the language is the first use of the working database: when
    // it cannot be opened or read (damaged, another key, a table missing),
    // the first failure is the one start-up message, in both languages since
    // the user's is not known, saying what to do; the engine's text goes to
    // standard error only.
    std::optional<std::pair<ClaseFallo, QString>> fallo;
    const Notificador anterior = EstablecerNotificador([](const std::string&, const std::string&, TipoAviso) {});
    const TraductorFallos traductor =
        EstablecerTraductorFallos([&fallo](ClaseFallo clase, const std::string& fichero) {
            if (!fallo)
                fallo.emplace(clase, QFile::decodeName(fichero.c_str()));
            return std::string();
        });
    QString idioma = Leer_Idioma_Usuario(gsUsuario, !abierta);
    if (abierta && idioma.isEmpty())
        idioma = QStringLiteral("1");
    EstablecerTraductorFallos(traductor);
    EstablecerNotificador(anterior);
    if (idioma.isEmpty()) {
        const auto [clase, fichero] = fallo.value_or(std::pair{ClaseFallo::Otro, base});
        return Fallo_Inicio(Texto_Fallo_Base(clase, fichero, 1) + QStringLiteral("\n\n")
                            + Texto_Fallo_Base(clase, fichero, 2));
    }
    // Without Qt's translation its own windows speak English; the program works.
    Establecer_Idioma(idioma == QLatin1String("1") ? 1 : 2);
    if (abierta)
        return Fallo_Inicio(Texto(7312).arg(QFile::decodeName(abierta->ruta.c_str()),
                                            QString::number(abierta->modo, 8).rightJustified(4, QLatin1Char('0')),
                                            QString::fromStdString(Orden_Para_Cerrar(*abierta))));
    // From now on the library's failures are said in the user's words.
    if (!traduceFallos_) {
        traductorAnterior_ = Traducir_Fallos_Libreria();
        traduceFallos_ = true;
    }
    // Said now rather than at the first save, which would fail: a full disk
    // is no matter of permissions.
    const std::optional<ClaseFallo> noEscribible = Base_No_Escribible(base);
    if (noEscribible == ClaseFallo::DiscoLleno)
        Aviso_Inicio(Texto(7611).arg(base, QDir::toNativeSeparators(QFileInfo(base).absolutePath())));
    else if (noEscribible)
        Aviso_Inicio(Texto(7301).arg(base, gsUbicacion));
    // An installation an earlier release made, not yet brought up to date:
    // what needs the new tables or columns would fail later, and less clearly.
    if (FaltaEnEsquema(TipoBase::Trabajo, QFile::encodeName(base).toStdString(), gsContrasena.toStdString()) == true)
        Aviso_Inicio(Texto(7314).arg(base, QDir::toNativeSeparators(QFileInfo(gsFicheroIni).absolutePath())));
    Copia_Del_Dia(base, !noEscribible);

    Configurar_Ventana();
    Crear_Servicios();
    Mostrar_Lista();
    return true;
}

void MDITARVO::Copia_Del_Dia(const QString& base, bool avisar)
{
    Esperar_Copia();
    cancelarCopia_ = false;
    const std::string ruta = QFile::encodeName(base).toStdString();
    const std::string contrasena = gsContrasena.toStdString();
    const std::string fecha = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
    // Beside the user's work: a large database takes a moment to copy.
    copia_ = std::thread([this, ruta, contrasena, fecha, avisar] {
        const ResultadoCopia copia = CopiaDiaria(ruta, contrasena, fecha, &cancelarCopia_);
        // A folder the user cannot write was named once already (7301); a
        // copy stopped because the program ends is nobody's concern.
        if (copia.estado != ResultadoCopia::Fallida || !avisar || cancelarCopia_)
            return;
        const QString carpeta = QFile::decodeName(copia.carpeta.c_str());
        // A damaged database gave no copy, and the good ones are still there
        // to be put back.
        const QString texto = copia.danada ? Texto(7303).arg(QFile::decodeName(ruta.c_str()), carpeta)
                                           : Texto(7302).arg(carpeta);
        QMetaObject::invokeMethod(
            this, [this, texto] { Aviso_Inicio(texto); }, Qt::QueuedConnection);
    });
}

void MDITARVO::Esperar_Copia()
{
    if (!copia_.joinable())
        return;
    copia_.join();
    // Its failure, if any, is said now.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void MDITARVO::Crear_Servicios()
{
    if (!goAdo) {
        goAdo = new clsAdo05;
        adoPropio_ = true;
    }
    if (!goDatos) {
        goDatos = new clsTARVO;
        datosPropio_ = true;
    }
    if (mensajeInicio_) {
        goMensaje = mensajeInicio_;
    } else {
        if (!mensajePropio_)
            mensajePropio_ = new CuadroMensaje(this);
        goMensaje = mensajePropio_;
    }
}

void MDITARVO::Configurar_Ventana()
{
    Ajustar_Tamano();
    Quitar_Cerrar(this);
    setWindowTitle(Texto(1));
    panel2_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    if (!salir_) {
        salir_ = barra_->addAction(QString());
        salir_->setObjectName(QStringLiteral("SALIR"));
        connect(salir_, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
        idioma_ = barra_->addAction(QString());
        idioma_->setObjectName(QStringLiteral("IDIOMA"));
        connect(idioma_, &QAction::triggered, this, &MDITARVO::Cambiar_Idioma);
    }
    salir_->setIcon(Icono(QStringLiteral("SALIR")));
    salir_->setText(Texto(9001));
    idioma_->setIcon(Icono(QStringLiteral("IDIOMA")));
    idioma_->setText(Texto(9002));
}

void MDITARVO::Cambiar_Idioma()
{
    FrmIdioma dialogo(this);
    dialogo.exec();
    Configurar_Ventana();
}

void MDITARVO::Estado_Barra(bool psEstado)
{
    for (QAction* accion : barra_->actions())
        accion->setEnabled(psEstado);
}

void MDITARVO::Establecer_Panel_Estado(const QString& texto) { panel2_->setText(texto); }

QString MDITARVO::Panel_Estado() const { return panel2_->text(); }

QMdiSubWindow* MDITARVO::AbrirPantalla(QWidget* pantalla)
{
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = area_->addSubWindow(pantalla, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A screen that closes itself takes its sub-window with it.
    connect(pantalla, &QObject::destroyed, sub, &QObject::deleteLater);
    sub->showMaximized();
    area_->setActiveSubWindow(sub);
    return sub;
}

FrmEntid* MDITARVO::Lista() const { return subLista_ ? qobject_cast<FrmEntid*>(subLista_->widget()) : nullptr; }

void MDITARVO::Mostrar_Lista(const std::optional<ClaveEntidad>& elegida)
{
    if (!subLista_) {
        auto* lista = new FrmEntid;
        Conectar_Lista(lista);
        subLista_ = area_->addSubWindow(lista, Qt::FramelessWindowHint);
        subLista_->setAttribute(Qt::WA_DeleteOnClose, false);
        subLista_->setGeometry(0, 0, FrmEntid::ANCHO, FrmEntid::ALTO);
    }
    // Before it shows: showing reads the list and selects the chosen entity.
    if (elegida)
        Lista()->Elegir_Entidad(*elegida);
    subLista_->show();
    area_->setActiveSubWindow(subLista_);
}

void MDITARVO::Conectar_Lista(FrmEntid* lista)
{
    connect(lista, &FrmEntid::Pide_Datos_Entidad, this, [] { Mostrar_Paso(1); });
    connect(lista, &FrmEntid::Pide_Exportacion, this, [this] {
        FrmTiEnv dialogo(this);
        dialogo.exec();
    });
    connect(lista, &FrmEntid::Pide_Resumen, this, [this](const ClaveEntidad& clave) {
        Imprimir_Resumen_Entidad(Control_Informe(), clave, this);
    });
}

void MDITARVO::OcultarLista()
{
    if (subLista_)
        subLista_->hide();
}

void MDITARVO::VolverALista()
{
    Mostrar_Lista();
    Estado_Barra(true);
}

void MDITARVO::VolverALista(const ClaveEntidad& elegida)
{
    Mostrar_Lista(elegida);
    Estado_Barra(true);
}

void MDITARVO::Recargar_Lista()
{
    // The new list comes back on the entity the old one had selected.
    std::optional<ClaveEntidad> elegida;
    if (FrmEntid* lista = Lista()) {
        elegida = lista->Entidad_De_La_Fila();
        if (!elegida)
            elegida = lista->Entidad_Elegida();
    }
    if (subLista_) {
        area_->removeSubWindow(subLista_);
        delete subLista_;
        subLista_ = nullptr;
    }
    Mostrar_Lista(elegida);
}

void MDITARVO::Ajustar_Tamano()
{
    if (ajustando_)
        return;
    ajustando_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    area_->setMinimumSize(ANCHO, ALTO - barra_->sizeHint().height() - statusBar()->sizeHint().height());
    if (size() != Tamano())
        setFixedSize(Tamano());
    Centrar();
    ajustando_ = false;
}

QSize MDITARVO::Tamano() const
{
    const QScreen* pantalla = screen();
    if (!pantalla)
        return QSize(ANCHO, ALTO);
    // The title bar and the borders, once the window has them.
    const QSize marco = isVisible() ? frameGeometry().size() - size() : QSize();
    const QSize zona = pantalla->availableGeometry().size() - marco;
    return QSize(ANCHO, ALTO).boundedTo(zona);
}

void MDITARVO::Centrar()
{
    const QScreen* pantalla = screen();
    if (!pantalla)
        return;
    const QRect zona = pantalla->availableGeometry();
    const QRect marco = frameGeometry();
    // Centred, and never above or left of the available area: the title bar
    // and the toolbar stay on the screen.
    move(std::max(zona.x(), zona.x() + (zona.width() - marco.width()) / 2),
         std::max(zona.y(), zona.y() + (zona.height() - marco.height()) / 2));
}

void MDITARVO::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    if (!(windowState() & Qt::WindowMinimized) && evento->size() != Tamano())
        Ajustar_Tamano();
}

void MDITARVO::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange) {
        if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            Ajustar_Tamano();
    } else if (evento->type() == QEvent::ActivationChange) {
        if (isActiveWindow() && !(windowState() & Qt::WindowMinimized))
            Centrar();
    }
}

void MDITARVO::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    if (!(windowState() & Qt::WindowMinimized))
        Ajustar_Tamano();
}
