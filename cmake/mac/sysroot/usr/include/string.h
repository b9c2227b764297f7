/* string.h: the C standard's declarations. */
#ifndef ZON_DARWIN_STRING_H
#define ZON_DARWIN_STRING_H

#define __need_size_t
#define __need_NULL
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The two ranges must not overlap here; memmove is the one that allows it. */
void* memcpy(void*, const void*, size_t);
void* memmove(void*, const void*, size_t);
void* memset(void*, int, size_t);
int memcmp(const void*, const void*, size_t);
void* memchr(const void*, int, size_t);
size_t strlen(const char*);
char* strcpy(char*, const char*);
/* Writes no terminator when the source has at least as many characters as the count, whereas
   strncat always adds one beyond its count. */
char* strncpy(char*, const char*, size_t);
char* strcat(char*, const char*);
char* strncat(char*, const char*, size_t);
int strcmp(const char*, const char*);
int strncmp(const char*, const char*, size_t);
int strcoll(const char*, const char*);
size_t strxfrm(char*, const char*, size_t);
char* strchr(const char*, int);
char* strrchr(const char*, int);
size_t strspn(const char*, const char*);
size_t strcspn(const char*, const char*);
char* strpbrk(const char*, const char*);
char* strstr(const char*, const char*);
/* Keeps its position between calls in hidden state and writes terminators into the string it
   splits. */
char* strtok(char*, const char*);
char* strerror(int);

#ifdef __cplusplus
}
#endif

#endif
