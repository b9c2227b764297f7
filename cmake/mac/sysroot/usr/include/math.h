/* math.h: the C standard's declarations. */
#ifndef ZON_DARWIN_MATH_H
#define ZON_DARWIN_MATH_H

#ifdef __cplusplus
extern "C" {
#endif

/* Classes as fpclassify reports them: the compiler's builtin works them out inline, so these only
   need to be distinct from one another. */
#define FP_NAN 1
#define FP_INFINITE 2
#define FP_ZERO 3
#define FP_NORMAL 4
#define FP_SUBNORMAL 5

/* These are compiler builtins that fold to constants, so they work in static initializers and need
   nothing from the C library. */
#define HUGE_VAL __builtin_huge_val()
#define HUGE_VALF __builtin_huge_valf()
#define HUGE_VALL __builtin_huge_vall()
#define INFINITY __builtin_inff()
#define NAN __builtin_nanf("")

#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
/* Only the exception-flag bit is reported: callers are told not to look for math errors in errno,
   which this build's errno.h refuses to compile. */
#define math_errhandling MATH_ERREXCEPT

/* The builtin takes its five class values by position, in the order NaN, infinite, normal,
   subnormal, zero, which is not the numeric order above. For 0.0 it picks the fifth, FP_ZERO, and
   so gives 3; swapping two arguments would misclassify without any error. */
#define fpclassify(x) __builtin_fpclassify(FP_NAN, FP_INFINITE, FP_NORMAL, FP_SUBNORMAL, FP_ZERO, x)
#define isfinite(x) __builtin_isfinite(x)
/* The result carries the sign: 1 for positive infinity, -1 for negative infinity, 0 otherwise.
   Test it for nonzero, not for equality with 1. */
#define isinf(x) __builtin_isinf_sign(x)
#define isnan(x) __builtin_isnan(x)
#define isnormal(x) __builtin_isnormal(x)
#define signbit(x) __builtin_signbit(x)
/* Unlike the plain operators, these comparisons raise no invalid flag when an operand is a quiet
   NaN; they just give 0, and isunordered gives 1. */
#define isgreater(x, y) __builtin_isgreater(x, y)
#define isgreaterequal(x, y) __builtin_isgreaterequal(x, y)
#define isless(x, y) __builtin_isless(x, y)
#define islessequal(x, y) __builtin_islessequal(x, y)
#define islessgreater(x, y) __builtin_islessgreater(x, y)
#define isunordered(x, y) __builtin_isunordered(x, y)

typedef float float_t;
typedef double double_t;

/* Each function in its double, float and long double forms. */
#define ZON_MATH1(name)   \
    double name(double);  \
    float name##f(float); \
    long double name##l(long double)
/* As in ZON_MATH1, the last declaration has no semicolon, since the line that uses the macro
   supplies it. ZON_MATH2(pow) declares pow, powf and powl. */
#define ZON_MATH2(name)          \
    double name(double, double); \
    float name##f(float, float); \
    long double name##l(long double, long double)

ZON_MATH1(acos);
ZON_MATH1(asin);
ZON_MATH1(atan);
ZON_MATH2(atan2);
ZON_MATH1(cos);
ZON_MATH1(sin);
ZON_MATH1(tan);
ZON_MATH1(acosh);
ZON_MATH1(asinh);
ZON_MATH1(atanh);
ZON_MATH1(cosh);
ZON_MATH1(sinh);
ZON_MATH1(tanh);
ZON_MATH1(exp);
ZON_MATH1(exp2);
ZON_MATH1(expm1);
ZON_MATH1(log);
ZON_MATH1(log10);
ZON_MATH1(log2);
ZON_MATH1(log1p);
ZON_MATH1(logb);
ZON_MATH1(cbrt);
ZON_MATH1(sqrt);
ZON_MATH1(fabs);
ZON_MATH2(hypot);
ZON_MATH2(pow);
ZON_MATH1(erf);
ZON_MATH1(erfc);
ZON_MATH1(lgamma);
ZON_MATH1(tgamma);
ZON_MATH1(ceil);
ZON_MATH1(floor);
ZON_MATH1(nearbyint);
ZON_MATH1(rint);
ZON_MATH1(round);
ZON_MATH1(trunc);
ZON_MATH2(fmod);
ZON_MATH2(remainder);
ZON_MATH2(copysign);
ZON_MATH2(nextafter);
ZON_MATH2(fdim);
ZON_MATH2(fmax);
ZON_MATH2(fmin);

/* From here on the parameter or result types do not fit the two macros, so each form is written
   out. */
double fma(double, double, double);
float fmaf(float, float, float);
long double fmal(long double, long double, long double);
double frexp(double, int*);
float frexpf(float, int*);
long double frexpl(long double, int*);
double ldexp(double, int);
float ldexpf(float, int);
long double ldexpl(long double, int);
double modf(double, double*);
float modff(float, float*);
long double modfl(long double, long double*);
double scalbn(double, int);
float scalbnf(float, int);
long double scalbnl(long double, int);
double scalbln(double, long);
float scalblnf(float, long);
long double scalblnl(long double, long);
int ilogb(double);
int ilogbf(float);
int ilogbl(long double);
/* The rint family rounds by the current rounding mode and the round family takes halves away from
   zero: in the default mode lrint(2.5) is 2 and lround(2.5) is 3. */
long lrint(double);
long lrintf(float);
long lrintl(long double);
long long llrint(double);
long long llrintf(float);
long long llrintl(long double);
long lround(double);
long lroundf(float);
long lroundl(long double);
long long llround(double);
long long llroundf(float);
long long llroundl(long double);
double remquo(double, double, int*);
float remquof(float, float, int*);
long double remquol(long double, long double, int*);
double nan(const char*);
float nanf(const char*);
long double nanl(const char*);
double nexttoward(double, long double);
float nexttowardf(float, long double);
long double nexttowardl(long double, long double);

#undef ZON_MATH1
#undef ZON_MATH2

#ifdef __cplusplus
}
#endif

#endif
