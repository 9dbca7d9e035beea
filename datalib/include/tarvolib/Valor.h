#pragma once
// A column value as the engine hands it over: Null, a whole number, a real
// number or a text (UTF-8). Null stays distinct from the empty text.

#include <cstdint>
#include <string>
#include <variant>

class Valor {
public:
    enum class Tipo { Nulo, Entero, Real, Texto };

    Valor() = default;
    Valor(std::nullptr_t) {}
    Valor(int v) : dato_(static_cast<long long>(v)) {}
    Valor(long v) : dato_(static_cast<long long>(v)) {}
    Valor(long long v) : dato_(v) {}
    Valor(bool v) : dato_(static_cast<long long>(v ? 1 : 0)) {}
    Valor(double v) : dato_(v) {}
    Valor(std::string v) : dato_(std::move(v)) {}
    Valor(const char* v) : dato_(std::string(v ? v : "")) {}

    Tipo tipo() const { return static_cast<Tipo>(dato_.index()); }
    bool EsNulo() const { return tipo() == Tipo::Nulo; }

    // Readers treat Null as the empty text, 0 or false.
    std::string Texto() const;
    long long Entero() const;
    double Real() const;
    bool Booleano() const;

    bool operator==(const Valor& otro) const { return dato_ == otro.dato_; }
    bool operator!=(const Valor& otro) const { return !(*this == otro); }

private:
    std::variant<std::monostate, long long, double, std::string> dato_;
};
