// Typed message delivery: checks a message against the method a class registered for its
// selector, converts the atoms as Max does, and calls the handler with its exact C signature.
#include "state.h"

#include <cmath>
#include <cstdio>

namespace maxhost {
namespace detail {
namespace {

// One argument after conversion, in the kind the handler declared.
struct Arg {
    short kind;  // A_LONG, A_FLOAT or A_SYM
    t_atom_long l;
    double d;
    t_symbol* s;
};

constexpr size_t kMaxTypedArgs = 5;

short baseKind(short t) {
    switch (t) {
        case A_DEFLONG:
            return A_LONG;
        case A_DEFFLOAT:
            return A_FLOAT;
        case A_DEFSYM:
            return A_SYM;
        default:
            return t;
    }
}

bool optional(short t) { return t == A_DEFLONG || t == A_DEFFLOAT || t == A_DEFSYM; }

std::string describe(const t_atom& a) {
    char text[64];
    switch (a.a_type) {
        case A_LONG:
            std::snprintf(text, sizeof text, "%lld", static_cast<long long>(a.a_w.w_long));
            return text;
        case A_FLOAT:
            std::snprintf(text, sizeof text, "%g", a.a_w.w_float);
            return text;
        case A_SYM:
            return std::string("symbol \"") + (a.a_w.w_sym ? a.a_w.w_sym->s_name : "") + "\"";
        default:
            return "an atom of type " + std::to_string(a.a_type);
    }
}

// Builds the handler's arguments from the atoms; false with the reason if Max would refuse.
bool convert(const std::vector<short>& types, const Atoms& atoms, std::vector<Arg>& out, std::string& why) {
    size_t required = 0;
    for (short t : types) required += optional(t) ? 0 : 1;
    if (atoms.size() < required || atoms.size() > types.size()) {
        why = required == types.size()
                  ? "takes " + std::to_string(types.size()) + " argument(s), got " + std::to_string(atoms.size())
                  : "takes " + std::to_string(required) + " to " + std::to_string(types.size()) + " argument(s), got " +
                        std::to_string(atoms.size());
        return false;
    }
    out.clear();
    for (size_t i = 0; i < types.size(); ++i) {
        const short kind = baseKind(types[i]);
        Arg arg{kind, 0, 0.0, nullptr};
        if (i >= atoms.size()) {  // an optional argument left out
            if (kind == A_SYM) arg.s = gensym("");
            out.push_back(arg);
            continue;
        }
        const t_atom& a = atoms[i];
        const std::string where = "argument " + std::to_string(i + 1) + " ";
        if (kind == A_SYM) {
            if (a.a_type != A_SYM || !a.a_w.w_sym) {
                why = where + "must be a symbol, got " + describe(a);
                return false;
            }
            arg.s = a.a_w.w_sym;
        } else if (a.a_type != A_LONG && a.a_type != A_FLOAT) {
            why = where + "must be a number, got " + describe(a);
            return false;
        } else if (kind == A_FLOAT) {
            arg.d = a.a_type == A_LONG ? static_cast<double>(a.a_w.w_long) : a.a_w.w_float;
        } else if (a.a_type == A_LONG) {
            arg.l = a.a_w.w_long;
        } else {
            const double f = a.a_w.w_float;
            // Truncated toward zero; representable exactly when -2^63 <= f < 2^63.
            if (!std::isfinite(f)) {
                why = where + "must be a finite number for an integer, got " + describe(a);
                return false;
            }
            if (!(f >= -0x1p63 && f < 0x1p63)) {
                why = where + "is out of the integer range: " + describe(a);
                return false;
            }
            arg.l = static_cast<t_atom_long>(std::trunc(f));
        }
        out.push_back(arg);
    }
    return true;
}

// Calls m with x and the converted arguments, through the function type that matches the
// argument kinds exactly (a long, a double and a pointer travel in different registers).
template <typename... A>
void callTyped(method m, void* x, const Arg* args, size_t n, A... acc) {
    if constexpr (sizeof...(A) < kMaxTypedArgs) {
        if (n > 0) {
            switch (args->kind) {
                case A_LONG:
                    callTyped(m, x, args + 1, n - 1, acc..., args->l);
                    return;
                case A_FLOAT:
                    callTyped(m, x, args + 1, n - 1, acc..., args->d);
                    return;
                default:
                    callTyped(m, x, args + 1, n - 1, acc..., args->s);
                    return;
            }
        }
    }
    (void)args;
    (void)n;
    reinterpret_cast<void (*)(void*, A...)>(reinterpret_cast<void (*)()>(m))(x, acc...);
}

// Looks the message up in a class; on success *entry is the method and *converted the
// arguments of a typed method.
bool check(const t_class* c, const std::string& selector, const Atoms& atoms, const MethodEntry** entry,
           std::vector<Arg>* converted, std::string* error) {
    auto refuse = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    const MethodEntry* m = c->find(gensym(selector.c_str()));
    if (!m) return refuse(c->name + ": doesn't understand \"" + selector + "\"");
    const bool cant = m->types.size() == 1 && m->types[0] == A_CANT;
    if (cant) return refuse(c->name + ": \"" + selector + "\" is sent by Max only, not as a message");
    std::vector<Arg> args;
    const bool gimme = m->types.size() == 1 && m->types[0] == A_GIMME;
    std::string why;
    if (!gimme && !convert(m->types, atoms, args, why)) return refuse(c->name + ": \"" + selector + "\" " + why);
    *entry = m;
    if (converted) *converted = std::move(args);
    return true;
}

}  // namespace
}  // namespace detail

using namespace detail;

bool checkMessage(const std::string& className, const std::string& selector, const Atoms& args, std::string* error) {
    State& s = state();
    Lock lock(s.mutex);
    auto it = s.boxClasses.find(className);
    if (it == s.boxClasses.end()) {
        if (error) *error = className + ": no such object";
        return false;
    }
    const MethodEntry* m = nullptr;
    return check(it->second, selector, args, &m, nullptr, error);
}

bool sendMessage(t_object* x, const std::string& selector, const Atoms& args, std::string* error) {
    checkControlSide("sendMessage");
    // Delivered without the host lock: another thread may be inside the object at the same time.
    ObjectCall call(x);
    Instance* inst = call.instance();
    std::string why;
    const MethodEntry* m = nullptr;
    std::vector<Arg> converted;
    if (!inst) {
        why = "message \"" + selector + "\" to an object that does not exist";
    } else if (check(inst->cls, selector, args, &m, &converted, &why)) {
        if (m->types.size() == 1 && m->types[0] == A_GIMME) {
            Atoms argv = args;
            using GimmeFn = void (*)(void*, t_symbol*, long, t_atom*);
            reinterpret_cast<GimmeFn>(reinterpret_cast<void (*)()>(m->fn))(x, m->name, static_cast<long>(argv.size()),
                                                                           argv.empty() ? nullptr : argv.data());
        } else {
            callTyped(m->fn, x, converted.data(), converted.size());
        }
        return true;
    }
    if (error) *error = why;
    hostError(inst ? x : nullptr, why);
    return false;
}

}  // namespace maxhost
