/* wchar.h: the C++ library's strings name mbstate_t in types the objects never use (stream
   positions). Wide characters are not part of this build and the C library's layout of the
   conversion state is left out: the type is incomplete, so any use fails to compile. */
#ifndef ZON_DARWIN_WCHAR_H
#define ZON_DARWIN_WCHAR_H

typedef struct zon_mbstate_layout_unknown mbstate_t;

#endif
