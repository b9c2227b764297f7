// Words of a score and of the command line: atoms as Max types them, and plain numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zonrender {

struct Atom {
    enum Kind { Integer, Float, Symbol } kind = Symbol;
    long long integer = 0;
    double number = 0.0;
    std::string symbol;
};
using AtomList = std::vector<Atom>;

// Types a word: a decimal integer (optional sign, digits only) is an Integer, a decimal number
// with a point or an exponent, or inf / nan with an optional sign, is a Float, anything else a
// Symbol. An integer too large for 64 bits fails with a message in *error.
bool classifyWord(const std::string& word, Atom* atom, std::string* error);

// A non-negative, finite decimal number (integer or float syntax); false with a reason otherwise.
bool parseSeconds(const std::string& word, double* seconds, std::string* error);

// A decimal integer within [low, high]; false otherwise.
bool parseInteger(const std::string& word, long long low, long long high, long long* value);

}  // namespace zonrender
