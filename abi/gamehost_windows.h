/*
 * gamehost_windows.h: the host's side of the platform window system, in plain C.
 *
 * A plug-in draws into windows of the window system in libplatform.so, which the host and
 * the plug-ins share. With this header and gameplugin.h alone a host makes the two controls
 * Init3D wants, keeps the process's message loop going, sees what the plug-in shows and
 * works its windows as a person at the screen would. Everything is implemented by
 * libplatform.so with the platform's C calling convention; every call comes on the one
 * thread that calls the plug-ins.
 *
 * Windows
 * -------
 * A window is named by a GpObject handle (gameplugin.h): the window's number cast to a
 * pointer. Null is "no window"; the handle of a window that is gone names nothing, and every
 * call given one does nothing or answers "none". Numbers are never reused in a process.
 * Top-level windows are placed on the screen (1024 by 768 pixels), controls in their form,
 * relative to its top-left corner. A window has no frame: its whole rectangle is its own.
 *
 * The message loop
 * ----------------
 * Pointer and key events, tasks the plug-ins post, painting and timers all wait in one queue
 * per process. The host runs it (HostWinProcessMessages, HostWinRunFor); a plug-in's modal
 * question runs it nested, so the host's hooks keep being called meanwhile. The clock is
 * real, or virtual for tests: it moves only when told to or when the loop would wait, so
 * waits and timers run at once and always the same way.
 *
 * Pictures
 * --------
 * Renderings are written into the caller's buffer as `height` rows of `width` * 3 bytes, the
 * top row first, each pixel as its red, green and blue bytes, rows not padded: what a PPM
 * (P6) or an 8-bit RGB PNG holds. Each render call answers the number of bytes the picture
 * needs and writes the size; it copies only when `capacity` holds it all, so a host calls once
 * with a null buffer to learn the size.
 *
 * Texts
 * -----
 * Names and captions are bytes ending with 0 (not GpText): given ones are read during the
 * call, answered ones stay valid until the next HostWinElementCount.
 */
#ifndef GAMEHOST_WINDOWS_ABI_H
#define GAMEHOST_WINDOWS_ABI_H

#include <stdint.h>

#include "abi/gameplugin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Events ------------------------------------------------------------------------ */

/* What the pointer did. A double click comes in place of the second press:
 * down, up, double, up. Leave tells a control the pointer went on elsewhere (it is only
 * reported, never injected). */
#define HOSTWIN_POINTER_DOWN 0
#define HOSTWIN_POINTER_MOVE 1
#define HOSTWIN_POINTER_UP 2
#define HOSTWIN_POINTER_DOUBLE 3
#define HOSTWIN_POINTER_LEAVE 4

/* The buttons, numbered as the plug-ins' pointer exports number them. */
#define HOSTWIN_BUTTON_LEFT 0
#define HOSTWIN_BUTTON_RIGHT 1
#define HOSTWIN_BUTTON_MIDDLE 2

/* A key going down or up (key: its virtual-key code, letters and digits as their capital
 * character codes, Return 13, Escape 27...), or a character typed (character: a byte of the
 * ANSI code page). Modifier bits: 1 Shift, 2 Control, 4 Alt. */
#define HOSTWIN_KEY_DOWN 0
#define HOSTWIN_KEY_CHAR 1
#define HOSTWIN_KEY_UP 2

/* What the host hears of its paint box: a pointer event over it (x and y in the box's own
 * coordinates; the host passes it on to the plug-in's pointer exports), and that the box
 * was painted again (the host calls the plug-in's Repaint so it draws its transient things
 * anew). `context` is the host's own, given when the box was made. */
typedef void (*HostWinPointerHook)(void* context, int32_t action, int32_t button, int32_t x,
                                   int32_t y);
typedef void (*HostWinPaintedHook)(void* context);

/* ---- The host's windows ------------------------------------------------------------ */

/* A top-level form (class "TForm") at a screen rectangle, showing and active, filled with
 * `colour` (0xRRGGBB) where its controls do not paint. Null when it cannot be made. */
GpObject HostWinCreateForm(const char* name, const char* caption, int32_t left, int32_t top,
                           int32_t width, int32_t height, int32_t colour);

/* The image control (class "TImage") handed to Init3D, on `form` at a rectangle: shows the
 * picture the plug-in paints, its top-left corner at the control's. Null when the form is
 * unknown. */
GpObject HostWinCreateImage(GpObject form, const char* name, int32_t left, int32_t top,
                            int32_t width, int32_t height);

/* The paint box (class "TPaintBox") handed to Init3D: a transparent control, usually laid
 * exactly over the image, on which the plug-in draws what moves. Either hook may be null.
 * Null when the form is unknown. */
GpObject HostWinCreatePaintBox(GpObject form, const char* name, int32_t left, int32_t top,
                               int32_t width, int32_t height, HostWinPointerHook pointer,
                               HostWinPaintedHook painted, void* context);

/* Destroys a window and everything on it (a form's controls), with their timers and queued
 * events. Windows left open at the end of the process are freed then. */
void HostWinDestroy(GpObject window);

/* ---- Pictures ------------------------------------------------------------------------ */

/* The whole screen: the desktop, then every showing top-level window, the back one first. */
int32_t HostWinRenderScreen(uint8_t* pixels, int32_t capacity, int32_t* width, int32_t* height);
/* One window (top-level or control) as it looks in its form, whatever covers it on the
 * screen; 0 (and nothing written) for an unknown window. */
int32_t HostWinRenderWindow(GpObject window, uint8_t* pixels, int32_t capacity, int32_t* width,
                            int32_t* height);

/* ---- The message loop and the clock ------------------------------------------------ */

/* Delivers what is waiting now (queued events and tasks, painting, the timers due); never
 * waits. 1 when anything was delivered. */
int32_t HostWinProcessMessages(void);
/* Runs the loop for `milliseconds` of clock time: instantly under the virtual clock, which
 * then ends exactly that far on. */
void HostWinRunFor(int32_t milliseconds);
/* Switches the process to the virtual clock starting at `start` (on != 0), or back to the
 * real clock (on == 0). */
void HostWinUseVirtualClock(int32_t on, int32_t start);
/* Moves the virtual clock on; nothing under the real one. */
void HostWinAdvanceClock(int32_t milliseconds);

/* ---- Input, as a person at the screen gives it ------------------------------------- */
/* Queued, and delivered by the loop to what lies at the position (or holds the pointer, or
 * has the focus), when that takes input. */

/* A pointer event at a screen position. */
void HostWinPointer(int32_t action, int32_t x, int32_t y, int32_t button);
/* A key event. */
void HostWinKey(int32_t action, int32_t key, int32_t character, int32_t modifiers);

/* ---- The element tree -------------------------------------------------------------- */

/* One control of a form, windowed or drawn by its form: the names, its rectangle on the
 * screen (right and bottom excluded), its own visible flag, whether it is showing (visible
 * with all it lies in), enabled, has a window of its own, the window that is it or draws
 * it, and the index of the element it lies in (-1 for a top-level window). */
typedef struct HostWinElement {
  const char* name;
  const char* caption;
  const char* className;
  const char* form; /* the name of its top-level window */
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  uint8_t visible;
  uint8_t showing;
  uint8_t enabled;
  uint8_t windowed;
  int32_t parent;
  GpObject window;
} HostWinElement;

/* Takes a fresh picture of the tree and answers how many elements it holds: top-level
 * windows from the front to the back, each followed by what lies in it, depth first. */
int32_t HostWinElementCount(void);
/* Element `index` of that picture; 0 (element untouched) when out of range. */
int32_t HostWinElementAt(int32_t index, HostWinElement* element);
/* Clicks (queues a move, press and release at) the centre of the showing element named
 * `name`, in the top-level window named `form` when that is neither null nor empty.
 * 0 when no such element shows. */
int32_t HostWinClickElement(const char* name, const char* form, int32_t button);

#ifdef __cplusplus
}
#endif

#endif /* GAMEHOST_WINDOWS_ABI_H */
