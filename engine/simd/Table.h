// A table as one render call reads it, and the rules every read of it follows, whatever the
// instruction set: which frame a position truncates to, which frame follows a frame, and the
// interpolation between the two. The reads themselves are in TableReads.h; the loads of each
// instruction set in TableReads<Set>.h. In an anonymous namespace, as Lanes.h explains.
#pragma once

#include "BufferView.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// A function the compiler keeps out of its callers: for the rare cases of a read, which would
// otherwise crowd its common case out of the caller's loop.
#if defined(__GNUC__)
#define ZON_OUT_OF_LINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define ZON_OUT_OF_LINE __declspec(noinline)
#else
#define ZON_OUT_OF_LINE
#endif
// And one the compiler takes into its callers: a read's common case and the loads it is made of.
// A source that renders groups holds more code than the compiler's budget for inlining allows
// for, and left to itself it kept some of these out of the loops that make them (a call a read),
// which cost the pulsar groups 5-10 %.
#if defined(__GNUC__)
#define ZON_LOADS_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define ZON_LOADS_INLINE __forceinline
#else
#define ZON_LOADS_INLINE inline
#endif

// A test whose outcome is nearly always true: the code it guards is laid out as the one that
// falls through.
#if defined(__GNUC__)
#define ZON_MOSTLY(x) __builtin_expect(!!(x), 1)
#else
#define ZON_MOSTLY(x) (x)
#endif

namespace zon {
namespace {

// The neighbour of a frame is the next one, and that of the last frame is the first, for every
// table.
inline int32_t following(int32_t index, int32_t frames) { return index + 1 < frames ? index + 1 : 0; }
// The value a fraction `frac` of the way from `here` to `next`, in this order of operations, for
// one value or for lanes.
template <class Value>
Value between(Value here, Value next, Value frac) {
    return (next - here) * frac + here;
}
// The same from `here` and its step to the next, next - here, taken before.
template <class Value>
Value stepped(Value here, Value step, Value frac) {
    return step * frac + here;
}

// The highest index from which a lane may read its frame and the next in one load, for frames
// `Stride` floats apart. With adjacent frames that is every frame whose neighbour is the one after
// it in memory. Frames two floats apart come whole (16 bytes from the lane's frame on); a view may
// start at its buffer's second float (the second channel of a stereo buffer), so the load stays
// inside the buffer only where a frame follows the next one.
template <int Stride>
constexpr int32_t lastWithNextInOneLoad(int32_t frames) {
    static_assert(Stride == 1 || Stride == 2, "one load takes a frame and the next one or two floats apart");
    return Stride == 1 ? frames - 2 : frames - 3;
}

// The lanes' loads for the lane type L (see TableReads.h): each instruction set's file specializes
// it for its lane types.
template <class L, class = void>
struct ReadsOf {};

// A view as one render call reads it: the frame count converted to a double once per call.
struct Table {
    const float* samples;
    int32_t frames;
    ptrdiff_t stride;
    double length;
    double top;  // the largest double below length: it truncates to the last frame
    // The view's frame pairs (see FramePairs.h) where the caller has made them, else nullptr.
    const double* pairs;

    explicit Table(const BufferView& view, const double* framePairs = nullptr)
        : samples(view.samples),
          frames(view.frameCount),
          stride(view.stride),
          length(static_cast<double>(view.frameCount)),
          top(below(length)),
          pairs(framePairs) {}

    // Truncates a position to a frame index clamped to the table. Positions at or past the end
    // give the last frame, negative ones (and NaN) the first; the range checks come before the
    // conversion so that no out-of-range double is ever converted. The lanes take the same index
    // without a branch: the clamps are a max and a min (every position below length is at most
    // top, so it is kept as it is), which the loads of each instruction set make.
    int32_t indexAt(double position) const {
        if (!(position >= 0.0)) return 0;
        return position < length ? static_cast<int32_t>(position) : frames - 1;
    }
    double frame(int32_t index) const { return static_cast<double>(samples[index * stride]); }

    // The next double towards zero from a whole number of at least 1 (for a positive double,
    // the bit pattern less one); 0 for a table without frames, which is never read.
    static double below(double wholeNumber) {
        if (!(wholeNumber >= 1.0)) return 0.0;
        uint64_t bits;
        std::memcpy(&bits, &wholeNumber, sizeof bits);
        bits -= 1;
        double result;
        std::memcpy(&result, &bits, sizeof result);
        return result;
    }
};

}  // namespace
}  // namespace zon
