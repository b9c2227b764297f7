/* stdio.h: the C standard's formatting functions. The standard streams and FILE's contents are
   the C library's own and left out: FILE is only ever used through a pointer. */
#ifndef ZON_DARWIN_STDIO_H
#define ZON_DARWIN_STDIO_H

#define __need_size_t
#define __need_NULL
#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define EOF (-1)

/* The type stays incomplete, so taking its size or copying a FILE fails to compile, while pointers
   pass through freely. */
typedef struct __sFILE FILE;

/* The two numbers are the positions, counted from 1, of the format string and of the first
   argument checked against it. They must move along if a parameter is added, or the compiler
   checks the wrong arguments. */
int printf(const char*, ...) __attribute__((__format__(__printf__, 1, 2)));
int fprintf(FILE*, const char*, ...) __attribute__((__format__(__printf__, 2, 3)));
int sprintf(char*, const char*, ...) __attribute__((__format__(__printf__, 2, 3)));
int snprintf(char*, size_t, const char*, ...) __attribute__((__format__(__printf__, 3, 4)));
/* A final 0 means that only the format string itself is checked, because the arguments inside a
   va_list cannot be seen at compile time. */
int vprintf(const char*, va_list) __attribute__((__format__(__printf__, 1, 0)));
int vfprintf(FILE*, const char*, va_list) __attribute__((__format__(__printf__, 2, 0)));
int vsprintf(char*, const char*, va_list) __attribute__((__format__(__printf__, 2, 0)));
int vsnprintf(char*, size_t, const char*, va_list) __attribute__((__format__(__printf__, 3, 0)));
int remove(const char*);
int rename(const char*, const char*);
int sscanf(const char*, const char*, ...) __attribute__((__format__(__scanf__, 2, 3)));
FILE* fopen(const char*, const char*);
int fclose(FILE*);
int fflush(FILE*);
size_t fread(void*, size_t, size_t, FILE*);
size_t fwrite(const void*, size_t, size_t, FILE*);
int fputs(const char*, FILE*);
int puts(const char*);
int fputc(int, FILE*);
int putchar(int);
int fgetc(FILE*);
char* fgets(char*, int, FILE*);

#ifdef __cplusplus
}
#endif

#endif
