// The sine, cosine and exponential the generated tables are made of, computed by zon-render
// itself from +, -, * and / alone, so that a table holds the same bits on every system whatever
// its C library's sin, cos and exp do. Each value is the exact one correctly rounded to a
// double: it is evaluated in double-double arithmetic (about 106 bits) and rounded once at the
// end, so it can only miss when the exact value lies within about 2^-97 of it relative to a
// point halfway between two doubles (no such argument is known among the tables here).
#pragma once

namespace zonrender {

// sin(2 pi k / n) and cos(2 pi k / n) for any k and 0 < n < 2^50. The phase k / n is reduced to
// the eighth of a turn it falls in with integers, exactly, so the symmetries of the circle hold
// bit for bit: the value at n - k is the negative of the sine and the same cosine, zeros lie at
// exactly 0 (never -0) and peaks at exactly 1 or -1.
double sinTurn(long long k, long long n);
double cosTurn(long long k, long long n);

// sin(2 pi x) and cos(2 pi x) for a finite x (taken as the exact number the double holds) with
// |x| < 2^50, reduced the same way: 8 x is split into its whole eighths and a fraction exactly.
double sinTurn(double x);
double cosTurn(double x);

// e^a, correctly rounded to a double for results of at least 2^-1022 (below, where the result
// is subnormal, it may be a unit of the last place off; as a float such a value is 0); 0 for
// a below -746, infinity above 710.
double exactExp(double a);

}  // namespace zonrender
