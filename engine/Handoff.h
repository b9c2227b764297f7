// A value too large for one atomic (a table of mask values) handed from the control side to the
// audio side whole: three slots, one owned by the audio side, one by the writer and one in the
// middle. A writer fills its slot and swaps it into the middle; the audio side swaps the middle
// with its own slot when it holds something new. The audio side never waits and never sees a
// half-written value; writers take turns with each other.
#pragma once

#include "Realtime.h"

#include <atomic>
#include <cstdint>

namespace zon {

template <class T>
class Handoff {
public:
    // Control side, any thread.
    void publish(const T& value) {
        // another control thread publishing holds the flag only for the copy below
        while (writing.test_and_set(std::memory_order_acquire)) {
        }
        slots[back] = value;
        back = static_cast<uint8_t>(middle.exchange(static_cast<uint8_t>(back | kFresh)) & kIndex);
        writing.clear(std::memory_order_release);
    }

    // Audio side: true, with current() the newest value, when one was published since the last
    // call that returned true.
    bool take() ZON_NONBLOCKING {
        if ((middle.load(std::memory_order_acquire) & kFresh) == 0) return false;
        front = static_cast<uint8_t>(middle.exchange(front) & kIndex);
        return true;
    }
    const T& current() const ZON_NONBLOCKING { return slots[front]; }

private:
    static constexpr uint8_t kIndex = 3;
    static constexpr uint8_t kFresh = 4;

    T slots[3]{};
    std::atomic<uint8_t> middle{1};
    uint8_t front = 0;  // audio side
    uint8_t back = 2;   // the writer holding `writing`
    std::atomic_flag writing = ATOMIC_FLAG_INIT;
};

}  // namespace zon
