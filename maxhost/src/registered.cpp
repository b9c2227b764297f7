// What a class registered and what its instances answer to a private method: for tools and
// checks that read an object's messages from the object itself.
#include "state.h"

namespace maxhost {

using namespace detail;

std::vector<RegisteredMessage> classMessages(const std::string& className) {
    State& s = state();
    Lock lock(s.mutex);
    std::vector<RegisteredMessage> messages;
    auto it = s.boxClasses.find(className);
    if (it == s.boxClasses.end()) return messages;
    for (const MethodEntry& m : it->second->methods) messages.push_back({m.name->s_name, m.types});
    return messages;
}

void* callMethod(t_object* x, const std::string& selector) {
    ObjectCall call(x);
    const MethodEntry* m = call.method(selector.c_str());
    if (!m || m->types.size() != 1 || m->types[0] != A_CANT) return nullptr;
    using Fn = void* (*)(void*);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(m->fn))(x);
}

PointerMethod findPointerMethod(t_object* x, const std::string& selector) {
    ObjectCall call(x);
    const MethodEntry* m = call.method(selector.c_str());
    if (!m || m->types.size() != 1 || m->types[0] != A_CANT) return nullptr;
    return reinterpret_cast<PointerMethod>(reinterpret_cast<void (*)()>(m->fn));
}

}  // namespace maxhost
