#include "shell/ModUtil.h"

#include <QCloseEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Lower-case letters the filters know, with their capitals.
constexpr struct {
    qint16 minuscula;
    qint16 mayuscula;
} ACENTUADAS[] = {
    {225, 193},  // á Á
    {231, 199},  // ç Ç
    {233, 201},  // é É
    {237, 205},  // í Í
    {241, 209},  // ñ Ñ
    {243, 211},  // ó Ó
    {250, 218},  // ú Ú
    {252, 220},  // ü Ü
};

constexpr qint16 ACENTO_AGUDO = 180;  // ´ left by a dead key with no letter
constexpr qint16 DIERESIS = 168;      // ¨
constexpr qint16 BLANCO = 32;

const QString& Permitidos()
{
    static const QString permitidos = QStringLiteral(
        "abcdefghijklmnñopqrstuvwxyzáéíóúüABCDEFGHIJKLMNÑOPQRSTUVWXYZÁÉÍÓÚÜ01234567890,.;:-() &");
    return permitidos;
}

// Eats every request to close the window it watches.
class SinCerrar : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Close) {
            evento->ignore();
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }
};

std::filesystem::path Ruta(const QString& texto) { return std::filesystem::path(texto.toStdU16String()); }

bool EsDirectorio(const QString& carpeta)
{
    std::error_code error;
    return !carpeta.isEmpty() && std::filesystem::is_directory(Ruta(carpeta), error);
}

}  // namespace

qint16 Mayusculas(qint16 codigo)
{
    if (codigo == ACENTO_AGUDO || codigo == DIERESIS)
        return BLANCO;
    if (codigo >= 'a' && codigo <= 'z')
        return static_cast<qint16>(codigo - 32);
    for (const auto& letra : ACENTUADAS)
        if (codigo == letra.minuscula)
            return letra.mayuscula;
    return codigo;
}

qint16 Minusculas(qint16 codigo)
{
    if (codigo == ACENTO_AGUDO || codigo == DIERESIS)
        return BLANCO;
    if (codigo >= 'A' && codigo <= 'Z')
        return static_cast<qint16>(codigo + 32);
    for (const auto& letra : ACENTUADAS)
        if (codigo == letra.mayuscula)
            return letra.minuscula;
    return codigo;
}

bool Caracter_Valido(qint16 codigo)
{
    // Codes of other scripts arrive as negative 16-bit values; none is allowed.
    if (codigo <= 0 || codigo > 255)
        return false;
    return Permitidos().contains(QChar(static_cast<char16_t>(codigo)));
}

void Quitar_Cerrar(QWidget* ventana)
{
    if (!ventana)
        return;
    Qt::WindowFlags banderas = ventana->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    banderas &= ~Qt::WindowCloseButtonHint;
    if (banderas != ventana->windowFlags()) {
        // Changing the flags recreates the window, which hides it.
        const bool visible = ventana->isVisible();
        ventana->setWindowFlags(banderas);
        if (visible)
            ventana->show();
    }
    for (QObject* hijo : ventana->children())
        if (dynamic_cast<SinCerrar*>(hijo))
            return;
    ventana->installEventFilter(new SinCerrar(ventana));
}

QString Invertir_Cadena(const QString& texto)
{
    QString invertida = texto;
    std::reverse(invertida.begin(), invertida.end());
    return invertida;
}

bool Crear_Directorio(const QString& carpetaDada, const QString& nombreDado)
{
    // Paths may come written with either separator.
    const QString carpeta = QString(carpetaDada).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString nombre = QString(nombreDado).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!EsDirectorio(carpeta)) {
        // Split off the last component (skipping a trailing separator) and
        // make the folder above it first.
        const QString invertida = Invertir_Cadena(carpeta);
        const qsizetype p = invertida.indexOf(QLatin1Char('/'), 1);
        if (p < 0)
            return false;
        const QString padre = Invertir_Cadena(invertida.mid(p));
        const QString ultimo = Invertir_Cadena(invertida.left(p));
        Crear_Directorio(padre, ultimo);
    }
    if (nombre.isEmpty())
        return true;
    std::error_code error;
    return std::filesystem::create_directory(Ruta(carpeta + nombre), error) && !error;
}
