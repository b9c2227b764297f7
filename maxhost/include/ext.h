// Stand-in for the core Max API: the types and calls the zon objects use, declared from
// what the objects need of them. Objects include this exactly as they would the real header.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
#define ZON_MAXHOST_C_BEGIN extern "C" {
#define ZON_MAXHOST_C_END }
#else
#define ZON_MAXHOST_C_BEGIN
#define ZON_MAXHOST_C_END
#endif

#define C74_EXPORT __attribute__((visibility("default")))
#define MAXHOST_API __attribute__((visibility("default")))

ZON_MAXHOST_C_BEGIN

typedef long long t_atom_long;
typedef double t_atom_float;
typedef t_atom_long t_max_err;

#define MAX_ERR_NONE 0
#define MAX_ERR_GENERIC -1

typedef void *(*method)(void *, ...);

typedef struct symbol {
    const char *s_name;
    void *s_thing;
} t_symbol;

enum e_max_atomtypes {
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
};

union word {
    t_atom_long w_long;
    t_atom_float w_float;
    t_symbol *w_sym;
    void *w_obj;
};

typedef struct atom {
    short a_type;
    union word a_w;
} t_atom;

typedef struct maxclass t_class;

// Every object starts with this header; the host keeps its bookkeeping behind it.
typedef struct object {
    t_class *o_class;
    void *o_hostdata;
} t_object;

#define CLASS_BOX "box"

#define ASSIST_INLET 1
#define ASSIST_OUTLET 2

MAXHOST_API t_symbol *gensym(const char *s);

MAXHOST_API t_class *class_new(const char *name, method mnew, method mfree, long size, method mmenu,
                               short type, ...);
MAXHOST_API t_max_err class_addmethod(t_class *c, method m, const char *name, ...);
MAXHOST_API t_max_err class_register(t_symbol *name_space, t_class *c);

MAXHOST_API void *object_alloc(t_class *c);
MAXHOST_API t_max_err object_free(void *x);
MAXHOST_API void *object_method(void *x, t_symbol *s, ...);

MAXHOST_API void post(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
MAXHOST_API void object_error(t_object *x, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

MAXHOST_API void *outlet_new(void *x, const char *type);
MAXHOST_API void *intout(void *x);
MAXHOST_API void *outlet_int(void *outlet, t_atom_long n);

MAXHOST_API long atom_gettype(const t_atom *a);
MAXHOST_API t_symbol *atom_getsym(const t_atom *a);

ZON_MAXHOST_C_END
