// Layout of the test fixture object "mh.fixture~", shared by the fixture module and the tests
// so that the tests can set its switches and read what it saw.
#pragma once

#include "ext.h"
#include "ext_buffer.h"
#include "z_dsp.h"

#include <stdint.h>

struct MhFixture {
    t_pxobject ob;
    void* intOut;
    void* signalOut[2];
    t_buffer_ref* ref;

    // switches the tests set
    long routines;       // perform routines added by dsp64 (at least 1)
    long holdLock;       // perform keeps its buffer locked
    long quiet;          // perform writes nothing
    long postInPerform;  // perform calls post (a control-side call)
    long keepRef;        // free leaves its buffer reference (a leak)

    // what it saw
    long createArgc;
    t_atom createArgv[4];
    short dspCount[2];
    long performs;
    long lastNumIns;
    long lastNumOuts;
    long lastFrames;
    long lastFlags;
    void* lastUserparam;
    long inputsWereZero;
    void* lastSender;
};

// Flags passed to dsp_add64, to see them come back in perform.
#define MH_FIXTURE_FLAGS 3
