/*
 * gameplugin.h: the whole boundary between a game-site host and a game plug-in.
 *
 * A host written from this header (and the list of exports it includes) alone can load
 * libbackgammon.so or libchess.so and play through them. Everything here is plain C with the
 * platform's C calling convention.
 *
 * Texts
 * -----
 * A text is a pointer to the first byte of a block laid out as
 *
 *     [int32 refcount][int32 length][length bytes][0]
 *
 * so the length sits 4 bytes and the reference count 8 bytes before the pointer. A null
 * pointer is the empty text; a non-null text never has length 0. A reference count below
 * zero marks a constant text that is never released. Every block is allocated through the
 * shared memory manager libhostmm.so (HostMemAlloc, HostMemRealloc, HostMemFree), which the
 * host and both plug-ins use, so either side may release a text the other allocated.
 *
 * Ownership
 * ---------
 * - text argument (GpText): borrowed for the duration of the call. The plug-in takes a
 *   reference on entry and drops it on exit; the caller keeps its own reference.
 * - reply and out text (GpText*): the callee releases the text the variable holds and stores
 *   a new one (possibly null); from then on the caller owns it. GetInvData also reads the
 *   text its out variable holds on entry.
 * - HostCallback: called with one scrambled CommandList, borrowed for the call.
 *
 * Scrambling
 * ----------
 * CommandLists in replies, and the game, message and invitation texts the host passes in,
 * travel scrambled with a 59-byte channel key; other texts cross plain. Which is which is
 * said beside each export. The key is the build input abi/channel.key: 59 two-digit hex
 * numbers separated by blanks. Scrambling a text t with start value s (2..55, never 31):
 * the header byte is s + 1; then for each byte c of t, "|" is copied as it is and does not
 * move the key index k (starting at s); any other byte becomes x = c ^ key[k] ^ s, written as
 * the escape byte 1 followed by c itself when x would be 0, 1 or "|"; k then advances and
 * wraps from 59 to 1 (key bytes are numbered from 1). The empty text scrambles to the empty
 * text.
 *
 * Calls
 * -----
 * Load; InitDLL once; Init3D with the two drawing surfaces; per game Initgame, then any of
 * the per-game exports; Clear3D; unload. Game slots are 0 to 10. All calls come on one
 * thread. No export reports an error: bad input gives an empty or shorter reply.
 * A host may also end without Clear3D or without unloading, on any way out of the process;
 * an export called after the plug-in's own objects are gone at exit (from an exit handler
 * the host registered earlier) does nothing and leaves its reply empty.
 *
 * Drawing surfaces
 * ----------------
 * The two GpObject handles given to Init3D name windows of the platform window system in
 * libplatform.so, which the host and the plug-ins share: the host's paint box and its image
 * control, made with HostWinCreatePaintBox and HostWinCreateImage (gamehost_windows.h, the
 * host's side of the window system in C). A handle is the window's id cast to a pointer; a
 * null handle means "none", and the handle of a window that no longer exists names nothing.
 */
#ifndef GAMEPLUGIN_ABI_H
#define GAMEPLUGIN_ABI_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "abi/gameplugin_exports.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Texts and handles ------------------------------------------------------------- */

typedef char* GpText;                          /* first byte of a text block, or null (empty) */
typedef void* GpObject;                        /* a handle of the platform window system */
typedef void (*HostCallback)(GpText commands); /* carries out one scrambled CommandList */

#define GP_TEXT_HEADER 8 /* refcount + length before the first byte */

/* ---- The shared memory manager (libhostmm.so) -------------------------------------- */

void* HostMemAlloc(size_t size);
void* HostMemRealloc(void* block, size_t size);
void HostMemFree(void* block);

/* ---- Text helpers that follow from the layout -------------------------------------- */

static inline int32_t GpTextLength(const char* text) {
  int32_t length;
  if (!text) return 0;
  memcpy(&length, text - 4, sizeof length);
  return length;
}

/* A new text with refcount 1 holding a copy of length bytes; null for length <= 0. */
static inline GpText GpTextNew(const char* bytes, int32_t length) {
  char* block;
  int32_t one = 1;
  if (length <= 0) return 0;
  block = (char*)HostMemAlloc((size_t)length + GP_TEXT_HEADER + 1);
  if (!block) return 0;
  memcpy(block, &one, sizeof one);
  memcpy(block + 4, &length, sizeof length);
  if (bytes) memcpy(block + GP_TEXT_HEADER, bytes, (size_t)length);
  block[GP_TEXT_HEADER + length] = 0;
  return block + GP_TEXT_HEADER;
}

static inline void GpTextAddRef(GpText text) {
  int32_t count;
  if (!text) return;
  memcpy(&count, text - GP_TEXT_HEADER, sizeof count);
  if (count < 0) return; /* constant */
  ++count;
  memcpy(text - GP_TEXT_HEADER, &count, sizeof count);
}

static inline void GpTextRelease(GpText text) {
  int32_t count;
  if (!text) return;
  memcpy(&count, text - GP_TEXT_HEADER, sizeof count);
  if (count < 0) return; /* constant */
  if (--count == 0) {
    HostMemFree(text - GP_TEXT_HEADER);
    return;
  }
  memcpy(text - GP_TEXT_HEADER, &count, sizeof count);
}

/* ---- The 26 exports, in ordinal order ---------------------------------------------- */
/* Each is documented beside its entry in the list (gameplugin_exports.h). */

#define GP_DECLARE_EXPORT(returnType, name, parameters) returnType name parameters;
GP_EXPORTS(GP_DECLARE_EXPORT)

/* ---- Pointer types, for a host that looks the exports up by name ------------------- */

/* <Name>Fn for every export: GameProcessFn, CheckTimerFn ... InitgameFn. */
#define GP_EXPORT_POINTER_TYPE(returnType, name, parameters) \
  typedef returnType(*name##Fn) parameters;
GP_EXPORTS(GP_EXPORT_POINTER_TYPE)

/* The export names in ordinal order (1 to 26), for an initialiser list. */
#define GP_EXPORT_NAME(returnType, name, parameters) #name,
#define GP_EXPORT_NAMES GP_EXPORTS(GP_EXPORT_NAME)
#define GP_COUNT_EXPORT(returnType, name, parameters) +1
#define GP_EXPORT_COUNT (0 GP_EXPORTS(GP_COUNT_EXPORT))

#ifdef __cplusplus
}
#endif

#endif /* GAMEPLUGIN_ABI_H */
