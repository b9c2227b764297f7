/* A module that crashes when it is loaded: its ext_main writes through a null pointer. Used to
   check that zon-render.exe fails, rather than exiting with 0, when an external crashes. */
#include <windows.h>

__declspec(dllexport) void ext_main(void* r) {
    volatile int* volatile nowhere = 0;
    (void)r;
    *nowhere = 1;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
