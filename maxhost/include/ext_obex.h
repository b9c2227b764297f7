// Stand-in for the object-extension header; everything it would add is declared in ext.h.
#pragma once
#include "ext.h"
