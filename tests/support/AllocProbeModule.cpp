// A loadable module that allocates with the global operator new, for the counter's test.
#include <string>

extern "C" __attribute__((visibility("default"))) void zonProbeAllocate() {
    delete new std::string(100, 'x');  // two allocations: the object and its characters
}
