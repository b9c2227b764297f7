// What a Max external compiled against one set of Max headers relies on when it is loaded by a
// host compiled against another: type sizes, struct layouts, enum values and the signatures of
// the calls the zon objects make. Included after either the stand-in's headers or a Max SDK's,
// so that both are held to the same facts, for the system being compiled for (`long` is 4
// bytes on 64-bit Windows and 8 elsewhere).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zon_abi {

// Pointer size is the unit for the layout checks that follow. They are all evaluated while
// compiling, so a header that disagrees stops the build instead of misplacing fields at run time.
constexpr std::size_t kWord = sizeof(void*);
// Integer division truncates, so adding to - 1 first carries a partial unit up and leaves exact
// multiples alone: roundUp(36, 8) is 43 / 8 * 8 = 40, and roundUp(40, 8) is 40 too. `to` must not
// be 0.
constexpr std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

#ifdef _WIN64
static_assert(sizeof(long) == 4, "long is 4 bytes on 64-bit Windows");
#else
static_assert(sizeof(long) == kWord, "long is a word on 64-bit Linux and macOS");
#endif
// A 32-bit build with 4-byte longs and pointers would pass the comparison with kWord above, so the
// word size is pinned separately.
static_assert(kWord == 8, "64-bit systems only");

// is_same asks for the identical type, not just the same size: where intptr_t is long, a long long
// of 8 bytes fails.
static_assert(std::is_same<t_atom_long, std::intptr_t>::value, "t_atom_long is a signed word");
static_assert(std::is_same<t_atom_float, double>::value, "t_atom_float is a double");
static_assert(std::is_same<t_max_err, t_atom_long>::value, "t_max_err is a t_atom_long");
static_assert(std::is_same<method, void* (*)(void*)>::value, "method");

// Two words in total, with a member at the start of each, leave no room for a further field.
static_assert(sizeof(t_symbol) == 2 * kWord && offsetof(t_symbol, s_name) == 0 && offsetof(t_symbol, s_thing) == kWord,
              "t_symbol layout");
static_assert(std::is_same<decltype(t_symbol::s_name), char*>::value, "t_symbol::s_name is a char *");

// The short type tag is padded out to a full word, so the value starts at byte 8 and an array of
// atoms advances by 16 bytes.
static_assert(sizeof(t_atom) == 2 * kWord && offsetof(t_atom, a_type) == 0 && offsetof(t_atom, a_w) == kWord,
              "t_atom layout");
static_assert(std::is_same<decltype(t_atom::a_type), short>::value, "t_atom::a_type is a short");
static_assert(sizeof(word) == kWord, "union word is one word");

static_assert(sizeof(t_object) == 4 * kWord, "t_object is four words");
// Each offset builds on the one before, because the size of long moves the later fields. With
// t_object at 32 bytes and an 8-byte long, z_proxy is at 40, z_disabled at 48, z_count at 56,
// z_misc at 58 and the size is 64. With a 4-byte long, z_proxy stays at 40 through padding, but
// z_count moves to 52, z_misc to 54 and the size to 56.
static_assert(offsetof(t_pxobject, z_ob) == 0 && offsetof(t_pxobject, z_in) == sizeof(t_object) &&
                  offsetof(t_pxobject, z_proxy) == roundUp(sizeof(t_object) + sizeof(long), kWord) &&
                  offsetof(t_pxobject, z_disabled) == offsetof(t_pxobject, z_proxy) + kWord &&
                  offsetof(t_pxobject, z_count) == offsetof(t_pxobject, z_disabled) + sizeof(long) &&
                  offsetof(t_pxobject, z_misc) == offsetof(t_pxobject, z_count) + sizeof(short) &&
                  sizeof(t_pxobject) == roundUp(offsetof(t_pxobject, z_misc) + sizeof(short), kWord),
              "t_pxobject layout");
static_assert(Z_NO_INPLACE == 1, "the z_misc flag against signals in place");
static_assert(std::is_same<t_buffer_obj, t_object>::value, "a buffer~ is a t_object");

// These constants are compiled into an external as plain numbers, so a renumbered enum would still
// link and yet be read as other types.
static_assert(A_NOTHING == 0 && A_LONG == 1 && A_FLOAT == 2 && A_SYM == 3 && A_OBJ == 4 && A_DEFLONG == 5 &&
                  A_DEFFLOAT == 6 && A_DEFSYM == 7 && A_GIMME == 8 && A_CANT == 9,
              "atom types");
static_assert(MAX_ERR_NONE == 0 && MAX_ERR_GENERIC == -1, "error codes");
static_assert(ASSIST_INLET == 1 && ASSIST_OUTLET == 2, "assist kinds");

#ifndef object_method
#error "object_method is a macro over object_method_imp"
#endif
#ifndef C74_EXPORT
#error "C74_EXPORT marks ext_main for export"
#endif

// Expected is spelled out by the caller and Actual is deduced from the function pointer passed in.
// Only the argument's type matters, so the parameter has no name.
template <typename Expected, typename Actual>
constexpr bool same(Actual) {
    return std::is_same<Expected, Actual>::value;
}

static_assert(same<void (*)(void*)>(&ext_main), "ext_main");
static_assert(same<t_symbol* (*)(const char*)>(&gensym), "gensym");
// The ellipsis is part of the function's type. It matters to the call as well, since some
// platforms, such as Apple's arm64, pass variadic arguments differently from fixed ones.
static_assert(same<t_class* (*)(const char*, method, method, long, method, short, ...)>(&class_new), "class_new");
static_assert(same<t_max_err (*)(t_class*, method, const char*, ...)>(&class_addmethod), "class_addmethod");
static_assert(same<t_max_err (*)(t_symbol*, t_class*)>(&class_register), "class_register");
static_assert(same<void* (*)(t_class*)>(&object_alloc), "object_alloc");
static_assert(same<t_max_err (*)(void*)>(&object_free), "object_free");
static_assert(same<void* (*)(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*)>(&object_method_imp),
              "object_method_imp");
static_assert(same<void (*)(const char*, ...)>(&post), "post");
static_assert(same<void (*)(t_object*, const char*, ...)>(&object_error), "object_error");
static_assert(same<void* (*)(void*, const char*)>(&outlet_new), "outlet_new");
static_assert(same<void* (*)(void*)>(&intout), "intout");
// The value is a t_atom_long rather than a long, which would be only half as wide on 64-bit
// Windows.
static_assert(same<void* (*)(void*, t_atom_long)>(&outlet_int), "outlet_int");
static_assert(same<void* (*)(void*, t_symbol*, short, t_atom*)>(&outlet_list), "outlet_list");
static_assert(same<long (*)(const t_atom*)>(&atom_gettype), "atom_gettype");
static_assert(same<t_symbol* (*)(const t_atom*)>(&atom_getsym), "atom_getsym");
static_assert(same<t_atom_float (*)(const t_atom*)>(&atom_getfloat), "atom_getfloat");

static_assert(same<void (*)(t_class*)>(&class_dspinit), "class_dspinit");
static_assert(same<void (*)(t_pxobject*, long)>(&z_dsp_setup), "z_dsp_setup");
static_assert(same<void (*)(t_pxobject*)>(&z_dsp_free), "z_dsp_free");
static_assert(same<float (*)()>(&sys_getsr), "sys_getsr");
// This is a type rather than a function, so it is compared directly instead of through same().
static_assert(std::is_same<t_perfroutine64,
                           void (*)(t_object*, t_object*, double**, long, double**, long, long, long, void*)>::value,
              "t_perfroutine64");

static_assert(same<t_buffer_ref* (*)(t_object*, t_symbol*)>(&buffer_ref_new), "buffer_ref_new");
static_assert(same<void (*)(t_buffer_ref*, t_symbol*)>(&buffer_ref_set), "buffer_ref_set");
static_assert(same<t_buffer_obj* (*)(t_buffer_ref*)>(&buffer_ref_getobject), "buffer_ref_getobject");
static_assert(same<t_max_err (*)(t_buffer_ref*, t_symbol*, t_symbol*, void*, void*)>(&buffer_ref_notify),
              "buffer_ref_notify");
// Buffer samples are float, while the signal vectors of t_perfroutine64 are double.
static_assert(same<float* (*)(t_buffer_obj*)>(&buffer_locksamples), "buffer_locksamples");
static_assert(same<void (*)(t_buffer_obj*)>(&buffer_unlocksamples), "buffer_unlocksamples");
static_assert(same<t_atom_long (*)(t_buffer_obj*)>(&buffer_getframecount), "buffer_getframecount");
static_assert(same<t_atom_long (*)(t_buffer_obj*)>(&buffer_getchannelcount), "buffer_getchannelcount");
// The buffer's rate comes back as a double but sys_getsr returns a float, so the two declarations
// are not interchangeable.
static_assert(same<t_atom_float (*)(t_buffer_obj*)>(&buffer_getsamplerate), "buffer_getsamplerate");
static_assert(same<void (*)(t_buffer_obj*)>(&buffer_view), "buffer_view");
static_assert(same<t_max_err (*)(t_buffer_obj*)>(&buffer_setdirty), "buffer_setdirty");

static_assert(sizeof(t_critical) == kWord && std::is_pointer<t_critical>::value, "t_critical is a pointer");
static_assert(same<void (*)(t_critical)>(&critical_enter), "critical_enter");
static_assert(same<void (*)(t_critical)>(&critical_exit), "critical_exit");

}  // namespace zon_abi
