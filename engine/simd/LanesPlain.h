// The plain C++ lanes: N doubles in an array, each operation a loop of the scalar operation over
// the lanes. A processor without SSE2 renders with them (and the build of ZON_PLAIN_LANES, so that
// they are tested here too); every build has them, for the lane tests. See Lanes.h.
#pragma once

#include <type_traits>

namespace zon {
namespace {
namespace plain {

// The outcome of a comparison in each of N lanes.
template <int N>
struct Mask {
    bool m[N];
    template <class F>
    Mask each(Mask o, F f) const {
        Mask r;
        for (int j = 0; j < N; ++j) r.m[j] = f(m[j], o.m[j]);
        return r;
    }
    Mask operator&(Mask o) const {
        return each(o, [](bool a, bool b) { return a && b; });
    }
    Mask operator|(Mask o) const {
        return each(o, [](bool a, bool b) { return a || b; });
    }
    // this mask's lanes where `o` does not hold
    Mask unless(Mask o) const {
        return each(o, [](bool a, bool b) { return a && !b; });
    }
    bool any() const {
        bool r = false;
        for (int j = 0; j < N; ++j) r = r || m[j];
        return r;
    }
    bool all() const {
        bool r = true;
        for (int j = 0; j < N; ++j) r = r && m[j];
        return r;
    }
};

// N doubles side by side.
template <int N>
struct Doubles {
    static constexpr int kLanes = N;
    double x[N];
    Doubles() : x{} {}
    explicit Doubles(double all) {
        for (int j = 0; j < N; ++j) x[j] = all;
    }
    // one value a lane, lane 0 first
    template <class... D, class = typename std::enable_if<sizeof...(D) == N && (N > 1)>::type>
    Doubles(D... lanes) : x{static_cast<double>(lanes)...} {}
    static Doubles load(const double* p) {
        Doubles r;
        for (int j = 0; j < N; ++j) r.x[j] = p[j];
        return r;
    }
    void store(double* p) const {
        for (int j = 0; j < N; ++j) p[j] = x[j];
    }
    double first() const { return x[0]; }
    double second() const { return x[1]; }
    template <class F>
    Doubles each(Doubles o, F f) const {
        Doubles r;
        for (int j = 0; j < N; ++j) r.x[j] = f(x[j], o.x[j]);
        return r;
    }
    template <class F>
    Mask<N> test(Doubles o, F f) const {
        Mask<N> r;
        for (int j = 0; j < N; ++j) r.m[j] = f(x[j], o.x[j]);
        return r;
    }
    Doubles operator+(Doubles o) const {
        return each(o, [](double a, double b) { return a + b; });
    }
    Doubles operator-(Doubles o) const {
        return each(o, [](double a, double b) { return a - b; });
    }
    Doubles operator*(Doubles o) const {
        return each(o, [](double a, double b) { return a * b; });
    }
    Doubles operator/(Doubles o) const {
        return each(o, [](double a, double b) { return a / b; });
    }
    Mask<N> operator>=(Doubles o) const {
        return test(o, [](double a, double b) { return a >= b; });
    }
    Mask<N> operator>(Doubles o) const {
        return test(o, [](double a, double b) { return a > b; });
    }
    Mask<N> operator<(Doubles o) const {
        return test(o, [](double a, double b) { return a < b; });
    }
    // !(this > o) in each lane, true where either is NaN
    Mask<N> notAbove(Doubles o) const {
        return test(o, [](double a, double b) { return !(a > b); });
    }
};

template <int N>
Doubles<N> select(Mask<N> m, Doubles<N> a, Doubles<N> b) {
    Doubles<N> r;
    for (int j = 0; j < N; ++j) r.x[j] = m.m[j] ? a.x[j] : b.x[j];
    return r;
}
// x where x >= 0, else 0 (NaN included; -0 stays -0)
template <int N>
Doubles<N> zeroUnlessNonNegative(Doubles<N> v) {
    Doubles<N> r;
    for (int j = 0; j < N; ++j) r.x[j] = v.x[j] >= 0.0 ? v.x[j] : 0.0;
    return r;
}

using Pair = Doubles<2>;
using PairMask = Mask<2>;
using Quad = Doubles<4>;
using QuadMask = Mask<4>;

}  // namespace plain
}  // namespace
}  // namespace zon
