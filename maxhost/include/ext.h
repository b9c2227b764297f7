// Stand-in for the core Max API: the types and calls the zon objects use, declared from
// what the objects need of them. Objects include this exactly as they would the real header.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZON_MAXHOST_C_BEGIN extern "C" {
#define ZON_MAXHOST_C_END }
#else
#define ZON_MAXHOST_C_BEGIN
#define ZON_MAXHOST_C_END
#endif

#ifdef _WIN32
#define C74_EXPORT __declspec(dllexport)
#define MAXHOST_API  // the host DLL exports everything it defines
#else
#define C74_EXPORT __attribute__((visibility("default")))
#define MAXHOST_API __attribute__((visibility("default")))
#endif

ZON_MAXHOST_C_BEGIN

// Integers the size of a pointer, as Max has them on every 64-bit system; `long` itself follows
// the platform (4 bytes on 64-bit Windows, 8 on Linux and macOS).
typedef intptr_t t_ptr_int;
typedef t_ptr_int t_atom_long;
typedef double t_atom_float;
typedef t_atom_long t_max_err;

enum { MAX_ERR_NONE = 0, MAX_ERR_GENERIC = -1 };

// A handler as a class keeps it; registered with a cast and called with its real signature.
typedef void* (*method)(void*);

struct object;

typedef struct symbol {
    char* s_name;
    struct object* s_thing;
} t_symbol;

typedef enum {
    A_NOTHING = 0,
    A_LONG = 1,
    A_FLOAT = 2,
    A_SYM = 3,
    A_OBJ = 4,
    A_DEFLONG = 5,
    A_DEFFLOAT = 6,
    A_DEFSYM = 7,
    A_GIMME = 8,
    A_CANT = 9
} e_max_atomtypes;

union word {
    t_atom_long w_long;
    t_atom_float w_float;
    t_symbol* w_sym;
    struct object* w_obj;
};

typedef struct atom {
    short a_type;
    union word a_w;
} t_atom;

typedef struct maxclass t_class;

// Every object starts with this header, laid out as Max lays it out. The stand-in keeps the
// object's class in o_messlist and leaves the other fields zero.
typedef struct object {
    struct messlist* o_messlist;
    t_ptr_int o_magic;
    void* o_inlet;
    void* o_outlet;
} t_object;

#define CLASS_BOX gensym("box")

enum t_assist_function { ASSIST_INLET = 1, ASSIST_OUTLET };

// The entry point every external defines: called once when it is loaded.
C74_EXPORT void ext_main(void* r);

MAXHOST_API t_symbol* gensym(const char* s);

MAXHOST_API t_class* class_new(const char* name, method mnew, method mfree, long size, method mmenu, short type, ...);
MAXHOST_API t_max_err class_addmethod(t_class* c, method m, const char* name, ...);
MAXHOST_API t_max_err class_register(t_symbol* name_space, t_class* c);

MAXHOST_API void* object_alloc(t_class* c);
MAXHOST_API t_max_err object_free(void* x);
// Sends a message to an object. As in Max on 64-bit systems, object_method is a macro that
// passes every argument as one pointer-sized word to object_method_imp, padded to eight.
MAXHOST_API void* object_method_imp(void* x, void* s, void* p1, void* p2, void* p3, void* p4, void* p5, void* p6,
                                    void* p7, void* p8);
#define ZON_OBJECT_METHOD_WORD(p) ((void*)(t_ptr_int)(p))
#define ZON_OBJECT_METHOD_IMP(x, s, p1, p2, p3, p4, p5, p6, p7, p8, ...)                                  \
    object_method_imp((void*)(x), (void*)(s), ZON_OBJECT_METHOD_WORD(p1), ZON_OBJECT_METHOD_WORD(p2),     \
                      ZON_OBJECT_METHOD_WORD(p3), ZON_OBJECT_METHOD_WORD(p4), ZON_OBJECT_METHOD_WORD(p5), \
                      ZON_OBJECT_METHOD_WORD(p6), ZON_OBJECT_METHOD_WORD(p7), ZON_OBJECT_METHOD_WORD(p8))
#define object_method(...) ZON_OBJECT_METHOD_IMP(__VA_ARGS__, 0, 0, 0, 0, 0, 0, 0, 0, 0)

MAXHOST_API void post(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
MAXHOST_API void object_error(t_object* x, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

MAXHOST_API void* outlet_new(void* x, const char* type);
MAXHOST_API void* intout(void* x);
typedef void t_outlet;
MAXHOST_API void* outlet_int(t_outlet* outlet, t_atom_long n);
MAXHOST_API void* outlet_list(t_outlet* outlet, t_symbol* s, short argc, t_atom* argv);

MAXHOST_API long atom_gettype(const t_atom* a);
MAXHOST_API t_symbol* atom_getsym(const t_atom* a);
MAXHOST_API t_atom_float atom_getfloat(const t_atom* a);

ZON_MAXHOST_C_END
