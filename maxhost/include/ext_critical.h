// Stand-in for Max's critical regions: a lock shared by Max's main and scheduler threads (the
// global region, passed as 0) or one of an object's own. Regions nest on one thread.
#pragma once
#include "ext.h"

ZON_MAXHOST_C_BEGIN

typedef struct zon_critical_region* t_critical;

MAXHOST_API void critical_new(t_critical* x);
MAXHOST_API void critical_enter(t_critical x);
MAXHOST_API void critical_exit(t_critical x);
MAXHOST_API void critical_free(t_critical x);

ZON_MAXHOST_C_END
