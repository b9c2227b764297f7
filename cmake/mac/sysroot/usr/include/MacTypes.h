/* MacTypes.h: the Max headers need none of its types, only the target's conditionals. */
#ifndef __MACTYPES__
#define __MACTYPES__

#include <TargetConditionals.h>

#endif
