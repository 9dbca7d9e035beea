#pragma once
// A column value as the engine hands it over: Null, a whole number, a real
// number or a text (UTF-8). Null stays distinct from the empty text.
//
// VistaValor is the same value read in place (a text is not copied): what the
// row store hands out. It stays valid while the text it points at does. Both
// convert alike: Valor's readers are VistaValor's.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

enum class TipoValor { Nulo, Entero, Real, Texto };

class VistaValor {
public:
    using Tipo = TipoValor;

    constexpr VistaValor() = default;
    static constexpr VistaValor DeEntero(long long v) { return VistaValor(Tipo::Entero, v, 0, {}); }
    static constexpr VistaValor DeReal(double v) { return VistaValor(Tipo::Real, 0, v, {}); }
    static constexpr VistaValor DeTexto(std::string_view v) { return VistaValor(Tipo::Texto, 0, 0, v); }

    Tipo tipo() const { return tipo_; }
    bool EsNulo() const { return tipo_ == Tipo::Nulo; }

    // The stored text itself (empty for the other kinds).
    std::string_view TextoEnBruto() const { return texto_; }
    long long EnteroEnBruto() const { return entero_; }
    double RealEnBruto() const { return real_; }

    // Readers treat Null as the empty text, 0 or false.
    std::string Texto() const;
    long long Entero() const;
    double Real() const;
    bool Booleano() const;

    // Same kind and same value, as Valor compares.
    bool operator==(const VistaValor& otra) const;

private:
    constexpr VistaValor(Tipo tipo, long long entero, double real, std::string_view texto)
        : tipo_(tipo), entero_(entero), real_(real), texto_(texto)
    {
    }

    Tipo tipo_ = Tipo::Nulo;
    long long entero_ = 0;
    double real_ = 0;
    std::string_view texto_;
};

class Valor {
public:
    using Tipo = TipoValor;

    Valor() = default;
    Valor(std::nullptr_t) {}
    Valor(int v) : dato_(static_cast<long long>(v)) {}
    Valor(long v) : dato_(static_cast<long long>(v)) {}
    Valor(long long v) : dato_(v) {}
    Valor(bool v) : dato_(static_cast<long long>(v ? 1 : 0)) {}
    Valor(double v) : dato_(v) {}
    Valor(std::string v) : dato_(std::move(v)) {}
    Valor(const char* v) : dato_(std::string(v ? v : "")) {}
    // A copy of a value read in place.
    explicit Valor(const VistaValor& vista);

    Tipo tipo() const { return static_cast<Tipo>(dato_.index()); }
    bool EsNulo() const { return tipo() == Tipo::Nulo; }

    // The value in place, valid while this Valor is unchanged.
    VistaValor Vista() const;

    // Readers treat Null as the empty text, 0 or false.
    std::string Texto() const { return Vista().Texto(); }
    long long Entero() const { return Vista().Entero(); }
    double Real() const { return Vista().Real(); }
    bool Booleano() const { return Vista().Booleano(); }

    bool operator==(const Valor& otro) const { return dato_ == otro.dato_; }
    bool operator!=(const Valor& otro) const { return !(*this == otro); }

private:
    std::variant<std::monostate, long long, double, std::string> dato_;
};
