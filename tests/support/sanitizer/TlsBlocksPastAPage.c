// Preloaded into a sanitizer-built program ahead of the sanitizer's runtime: the first time a thread
// reaches the thread-local storage of a library opened after the start, the loader's new block for it
// is made to start 16 bytes past a page boundary, the place that the runtime of GCC 12 misreads as a
// block with a header. Each block placed so is reported on standard error as
// "[TlsBlocksPastAPage] placed ADDRESS". Needs ASAN_OPTIONS quarantine_size_mb=0 and
// thread_local_quarantine_size_kb=0 (a freed block is handed out again at once) and
// verify_asan_link_order=0 (this library comes before the runtime).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    unsigned long module;
    unsigned long offset;
} TlsIndex;

enum { MAX_MODULES = 256, MAX_TRIES = 8192 };

static void* (*_Atomic nextTlsGetAddr)(TlsIndex*);
static size_t modulesAtStart;
static _Atomic int reached[MAX_MODULES];
static pthread_mutex_t placing = PTHREAD_MUTEX_INITIALIZER;

static int CountModules(struct dl_phdr_info* info, size_t size, void* data)
{
    (void)size;
    size_t* most = data;
    if (info->dlpi_tls_modid > *most)
        *most = info->dlpi_tls_modid;
    return 0;
}

struct Wanted {
    unsigned long module;
    size_t size;
    size_t alignment;
};

static int FindSize(struct dl_phdr_info* info, size_t size, void* data)
{
    (void)size;
    struct Wanted* wanted = data;
    if (info->dlpi_tls_modid != wanted->module)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_TLS) {
            wanted->size = info->dlpi_phdr[i].p_memsz;
            wanted->alignment = info->dlpi_phdr[i].p_align;
        }
    return 1;
}

__attribute__((constructor)) static void Start(void) { dl_iterate_phdr(CountModules, &modulesAtStart); }

void* __tls_get_addr(TlsIndex* index)
{
    // Libraries' constructors may reach their storage before this library's own constructor ran.
    if (!nextTlsGetAddr) {
        void* symbol = dlsym(RTLD_NEXT, "__tls_get_addr");
        void* (*function)(TlsIndex*) = NULL;
        memcpy(&function, &symbol, sizeof function);
        nextTlsGetAddr = function;
    }
    const unsigned long module = index->module;
    if (!modulesAtStart || module <= modulesAtStart || module >= MAX_MODULES || atomic_exchange(&reached[module], 1))
        return nextTlsGetAddr(index);
    struct Wanted wanted = { module, 0, 0 };
    dl_iterate_phdr(FindSize, &wanted);
    // The loader allocates a block of the storage's size (when its alignment is malloc's), and blocks
    // of one size come from one size class: hold them until one starts past a page, free that one so
    // that the loader's allocation gets it back, then the rest.
    pthread_mutex_lock(&placing);
    static void* held[MAX_TRIES];
    int count = 0;
    void* placed = NULL;
    while (wanted.size > 0 && wanted.alignment <= 16 && count < MAX_TRIES) {
        void* block = malloc(wanted.size);
        if ((uintptr_t)block % 4096 == 16) {
            placed = block;
            break;
        }
        held[count++] = block;
    }
    const uintptr_t placedAt = (uintptr_t)placed;
    free(placed);
    void* result = nextTlsGetAddr(index);
    while (count > 0)
        free(held[--count]);
    pthread_mutex_unlock(&placing);
    if (placedAt && (uintptr_t)result - index->offset == placedAt)
        fprintf(stderr, "[TlsBlocksPastAPage] placed %#lx\n", (unsigned long)placedAt);
    return result;
}
