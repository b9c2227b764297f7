/*
 * Sorts a word by its spelling and converts it only once the whole spelling has been accepted, so
 * strtoll and strtod never decide what counts as a number. classifyWord tries integer, then inf or
 * nan, then decimal, and leaves the rest as a symbol. parseSeconds and parseInteger call it and
 * then narrow the kinds and values they take; on failure they leave their output value untouched,
 * while classifyWord has already reset its atom.
 */
#include "Atoms.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zonrender {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of a run of digits starting at s[i].
size_t digitsAt(const std::string& s, size_t i) {
    size_t n = 0;
    while (i + n < s.size() && isDigit(s[i + n])) ++n;
    return n;
}

size_t signLength(const std::string& s) { return !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0; }

bool isIntegerSyntax(const std::string& s) {
    size_t i = signLength(s);
    // The first test refuses an empty word and a lone sign, for which the digit count would
    // otherwise match at zero.
    return i < s.size() && digitsAt(s, i) == s.size() - i;
}

// digits [. digits] [e [sign] digits], with at least one digit in the mantissa and either a
// point or an exponent present.
bool isDecimalFloatSyntax(const std::string& s) {
    // For "-1.5e3" the sign takes 1 character, the whole part moves i to 2, the point and fraction
    // to 4, the e to 5 and its digit to 6, the end of the word.
    size_t i = signLength(s);
    size_t whole = digitsAt(s, i);
    i += whole;
    bool point = i < s.size() && s[i] == '.';
    size_t fraction = 0;
    if (point) {
        fraction = digitsAt(s, i + 1);
        i += 1 + fraction;
    }
    // Refuses "." and ".e5", while "5." and ".5" both pass.
    if (whole + fraction == 0) return false;
    bool exponent = i < s.size() && (s[i] == 'e' || s[i] == 'E');
    if (exponent) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t digits = digitsAt(s, i);
        if (digits == 0) return false;
        i += digits;
    }
    // "12" has neither point nor exponent and belongs to the integer test; "1.5x" stops one
    // character short of the end.
    return i == s.size() && (point || exponent);
}

bool isSpecialFloat(const std::string& s, double* value) {
    size_t i = signLength(s);
    std::string rest = s.substr(i);
    // The cast is needed because std::tolower is undefined for negative values other than EOF.
    for (char& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool negative = i == 1 && s[0] == '-';
    if (rest == "inf") {
        *value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    if (rest == "nan") {
        *value = negative ? -std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

}  // namespace

bool classifyWord(const std::string& word, Atom* atom, std::string* error) {
    *atom = Atom();
    if (isIntegerSyntax(word)) {
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be taken for this word's.
        errno = 0;
        long long v = std::strtoll(word.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            *error = "integer '" + word + "' is out of range";
            return false;
        }
        atom->kind = Atom::Integer;
        atom->integer = v;
        return true;
    }
    double special = 0.0;
    if (isSpecialFloat(word, &special)) {
        atom->kind = Atom::Float;
        atom->number = special;
        return true;
    }
    if (isDecimalFloatSyntax(word)) {
        atom->kind = Atom::Float;
        atom->number = std::strtod(word.c_str(), nullptr);  // overflow gives +-inf, as in Max
        return true;
    }
    atom->kind = Atom::Symbol;
    atom->symbol = word;
    return true;
}

bool parseSeconds(const std::string& word, double* seconds, std::string* error) {
    Atom atom;
    std::string ignored;
    // An integer beyond 64 bits also ends here, with its own reason replaced by this one.
    if (!classifyWord(word, &atom, &ignored) || atom.kind == Atom::Symbol) {
        *error = "malformed time '" + word + "' (seconds, a decimal number)";
        return false;
    }
    double v = atom.kind == Atom::Integer ? static_cast<double>(atom.integer) : atom.number;
    // Catches "inf" and "nan" as well as an overflow such as 1e999. NaN has to be caught here
    // because it would pass the comparison with zero below.
    if (std::isnan(v) || std::isinf(v)) {
        *error = "time '" + word + "' is not a finite number of seconds";
        return false;
    }
    if (v < 0.0) {
        *error = "negative time '" + word + "'";
        return false;
    }
    *seconds = v == 0.0 ? 0.0 : v;  // -0 reads as 0
    return true;
}

bool parseInteger(const std::string& word, long long low, long long high, long long* value) {
    Atom atom;
    std::string ignored;
    // The kind follows the spelling: "5.0" is refused although its value is whole, and "+5" is
    // taken.
    if (!classifyWord(word, &atom, &ignored) || atom.kind != Atom::Integer) return false;
    if (atom.integer < low || atom.integer > high) return false;
    *value = atom.integer;
    return true;
}

}  // namespace zonrender
