// Stand-in for the buffer~ reference API: named sample buffers, resolved by reference and locked
// around each use.
#pragma once
#include "ext.h"

// Readers resolve a reference to whichever buffer its name is bound to now, claim the samples,
// index them by frame and channel count, then release the claim.
ZON_MAXHOST_C_BEGIN

typedef struct _buffer_ref t_buffer_ref;
typedef t_object t_buffer_obj;

MAXHOST_API t_buffer_ref* buffer_ref_new(t_object* self, t_symbol* name);
MAXHOST_API void buffer_ref_set(t_buffer_ref* x, t_symbol* name);
MAXHOST_API t_buffer_obj* buffer_ref_getobject(t_buffer_ref* x);
MAXHOST_API t_max_err buffer_ref_notify(t_buffer_ref* x, t_symbol* s, t_symbol* msg, void* sender, void* data);

// Null while the buffer is being edited; a failed claim must not be unlocked, since that could
// release another reader's.
MAXHOST_API float* buffer_locksamples(t_buffer_obj* buffer);
MAXHOST_API void buffer_unlocksamples(t_buffer_obj* buffer);
MAXHOST_API t_atom_long buffer_getframecount(t_buffer_obj* buffer);
MAXHOST_API t_atom_long buffer_getchannelcount(t_buffer_obj* buffer);
MAXHOST_API t_atom_float buffer_getsamplerate(t_buffer_obj* buffer);
MAXHOST_API void buffer_view(t_buffer_obj* buffer);
// Only counts the call; no client is notified from here.
MAXHOST_API t_max_err buffer_setdirty(t_buffer_obj* buffer);

ZON_MAXHOST_C_END
