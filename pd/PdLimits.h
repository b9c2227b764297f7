// Messages of the Max objects that the Pd objects do not take: the Pd objects have no signal
// inlet to record from. Shared by the Pd shell, which leaves them unregistered, and by zon-render
// --to-pd, which refuses a score that sends them.
#pragma once

#include <cstring>

namespace zon {

inline bool pdLacks(const char* className, const char* selector) {
    static const char* const kLacking[][2] = {{"zon.density~", "record"}};
    for (const auto& row : kLacking) {
        if (std::strcmp(row[0], className) == 0 && std::strcmp(row[1], selector) == 0) return true;
    }
    return false;
}

}  // namespace zon
