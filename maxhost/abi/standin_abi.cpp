// The stand-in's headers, held to the facts a Max SDK's headers are held to in sdk_abi.cpp.
#include "ext.h"
#include "ext_buffer.h"
#include "ext_critical.h"
#include "ext_obex.h"
#include "z_dsp.h"

#include "abi_facts.h"
