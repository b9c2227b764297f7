// Stand-in for the MSP signal-object API: the object header, signal setup and the sample rate.
#pragma once
#include "ext.h"

ZON_MAXHOST_C_BEGIN

typedef struct t_pxobject {
    t_object z_ob;
    long z_in;
    void* z_proxy;
    long z_disabled;
    short z_count;
    short z_misc;
} t_pxobject;

// z_misc: the object does not want its outputs in its inputs' vectors
#define Z_NO_INPLACE 1

typedef void (*t_perfroutine64)(t_object* x, t_object* dsp64, double** ins, long numins, double** outs, long numouts,
                                long sampleframes, long flags, void* userparam);

MAXHOST_API void class_dspinit(t_class* c);
MAXHOST_API void z_dsp_setup(t_pxobject* x, long nsignals);
MAXHOST_API void z_dsp_free(t_pxobject* x);
MAXHOST_API float sys_getsr(void);

ZON_MAXHOST_C_END
