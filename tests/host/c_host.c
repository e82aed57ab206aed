/*
 * c_host PLUGIN_FOLDER KEY_FILE PICTURE: a host written in C from abi/gameplugin.h and
 * abi/gamehost_windows.h alone. It loads both plug-ins, gives each a form with the board
 * image and the paint box, calls InitDLL and Init3D, runs the message loop, clicks each
 * board, lists the element tree, renders the screen and writes it to PICTURE as a PNG
 * (through libpng, as any C host would), then lets the plug-ins go. Exit status 0 when every step
 * did what it should.
 */
#include "abi/gamehost_windows.h"
#include "abi/gameplugin.h"

#include <dlfcn.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define KEY_LENGTH 59
#define BOARD_WIDTH 400
#define BOARD_HEIGHT 300
#define SLOT 1

static const int32_t kDesktop = 0x3A6EA5; /* what the screen shows where no window lies */

typedef struct Plugin {
  const char* game;     /* "backgammon", "chess" */
  const char* formName; /* the host's form for it */
  int32_t formColour;
  int32_t left; /* the form's place on the screen */
  void* module;
  InitDLLFn InitDLL;
  Init3DFn Init3D;
  Clear3DFn Clear3D;
  RepaintFn Repaint;
  MouseDownFn MouseDown;
  MouseUpFn MouseUp;
  MouseMoveFn MouseMove;
  MouseDblFn MouseDbl;
  GpObject form;
  GpObject image;
  GpObject paintBox;
  int pointerCalls; /* pointer exports called from the paint box */
  int lastX, lastY;
  int repaints;
} Plugin;

static uint8_t key[KEY_LENGTH];
static int failures = 0;

static void Check(int ok, const char* what, const char* game) {
  if (ok) return;
  fprintf(stderr, "c_host: %s: %s\n", game, what);
  ++failures;
}

/* ---- The boundary's texts ---------------------------------------------------------- */

static int ReadKey(const char* path) {
  FILE* file = fopen(path, "r");
  int n = 0;
  unsigned value;
  if (!file) return 0;
  while (n < KEY_LENGTH && fscanf(file, "%2x", &value) == 1) key[n++] = (uint8_t)value;
  fclose(file);
  return n == KEY_LENGTH;
}

/* Unscrambles a reply into `plain` (at most `capacity` - 1 bytes and a 0), as the boundary
 * header describes it. */
static void Unscramble(GpText text, char* plain, size_t capacity) {
  int32_t length = GpTextLength(text);
  size_t out = 0;
  int s, k, i;
  plain[0] = 0;
  if (length < 2) return;
  s = (uint8_t)text[0] - 1;
  k = s;
  for (i = 1; i < length && out + 1 < capacity; ++i) {
    char c = text[i];
    if (c == '|') {
      plain[out++] = c;
      continue;
    }
    if (c == 1) {
      c = i + 1 < length ? text[++i] : 0;
    } else {
      c = (char)((uint8_t)c ^ key[((k - 1) % KEY_LENGTH + KEY_LENGTH) % KEY_LENGTH] ^ (uint8_t)s);
    }
    if (c == 0) break;
    plain[out++] = c;
    k = k >= KEY_LENGTH ? 1 : k + 1;
  }
  plain[out] = 0;
}

static void IgnorePush(GpText commands) { (void)commands; }

/* ---- The paint box's hooks --------------------------------------------------------- */

static void BoardPointer(void* context, int32_t action, int32_t button, int32_t x, int32_t y) {
  Plugin* plugin = (Plugin*)context;
  GpText reply = NULL;
  switch (action) {
    case HOSTWIN_POINTER_DOWN: plugin->MouseDown(&reply, SLOT, x, y, (uint8_t)button, 0); break;
    case HOSTWIN_POINTER_UP: plugin->MouseUp(&reply, SLOT, x, y, (uint8_t)button, 0); break;
    case HOSTWIN_POINTER_MOVE: plugin->MouseMove(&reply, SLOT, x, y, 0); break;
    case HOSTWIN_POINTER_DOUBLE: plugin->MouseDbl(&reply, SLOT, x, y); break;
    default: return;
  }
  GpTextRelease(reply);
  ++plugin->pointerCalls;
  plugin->lastX = x;
  plugin->lastY = y;
}

static void BoardPainted(void* context) {
  Plugin* plugin = (Plugin*)context;
  plugin->Repaint(0);
  ++plugin->repaints;
}

/* ---- Steps ------------------------------------------------------------------------- */

static int Load(Plugin* plugin, const char* folder) {
  char path[4096];
  snprintf(path, sizeof path, "%s/lib%s.so", folder, plugin->game);
  plugin->module = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!plugin->module) {
    fprintf(stderr, "c_host: %s\n", dlerror());
    return 0;
  }
  /* The exports are functions; POSIX lets their addresses travel as data pointers. */
#define EXPORT(name, type) plugin->name = (type)dlsym(plugin->module, #name)
  EXPORT(InitDLL, InitDLLFn);
  EXPORT(Init3D, Init3DFn);
  EXPORT(Clear3D, Clear3DFn);
  EXPORT(Repaint, RepaintFn);
  EXPORT(MouseDown, MouseDownFn);
  EXPORT(MouseUp, MouseUpFn);
  EXPORT(MouseMove, MouseMoveFn);
  EXPORT(MouseDbl, MouseDblFn);
#undef EXPORT
  return plugin->InitDLL && plugin->Init3D && plugin->Clear3D && plugin->Repaint &&
         plugin->MouseDown && plugin->MouseUp && plugin->MouseMove && plugin->MouseDbl;
}

static void Start(Plugin* plugin) {
  static const char kBasePath[] = "Software\\GameHost\\CHost";
  GpText basePath = GpTextNew(kBasePath, (int32_t)strlen(kBasePath));
  GpText reply = NULL;
  char plain[8192];
  int32_t size[2] = {0, 0};

  plugin->InitDLL(&reply, &IgnorePush, basePath);
  Unscramble(reply, plain, sizeof plain);
  Check(strncmp(plain, "Ver:", 4) == 0, "InitDLL answers its version first", plugin->game);
  printf("%s: %.40s...\n", plugin->game, plain);
  GpTextRelease(reply);
  GpTextRelease(basePath);

  plugin->form = HostWinCreateForm(plugin->formName, plugin->game, plugin->left, 10, BOARD_WIDTH,
                                   BOARD_HEIGHT, plugin->formColour);
  plugin->image = HostWinCreateImage(plugin->form, "BoardImage", 0, 0, BOARD_WIDTH, BOARD_HEIGHT);
  plugin->paintBox = HostWinCreatePaintBox(plugin->form, "BoardPaintBox", 0, 0, BOARD_WIDTH,
                                           BOARD_HEIGHT, &BoardPointer, &BoardPainted, plugin);
  Check(plugin->form && plugin->image && plugin->paintBox, "the form and its controls are made",
        plugin->game);
  plugin->Init3D(size, plugin->paintBox, plugin->image);
  Check(size[0] == BOARD_WIDTH && size[1] == BOARD_HEIGHT, "Init3D answers the image's size",
        plugin->game);
}

/* Lists the element tree; checks that both boards are in it where their forms are and that
 * the plug-ins' own windows are listed beside the host's. */
static void ListElements(Plugin* plugins, int count) {
  int n = HostWinElementCount(), i, p, topLevels = 0;
  int boards[2] = {0, 0};
  HostWinElement e;
  printf("element tree (%d):\n", n);
  for (i = 0; i < n; ++i) {
    if (!HostWinElementAt(i, &e)) continue;
    printf("  %s/%s %s [%d,%d,%d,%d]%s%s\n", e.form, e.name, e.className, e.left, e.top, e.right,
           e.bottom, e.showing ? " showing" : "", e.windowed ? " windowed" : "");
    if (e.parent < 0) ++topLevels;
    for (p = 0; p < count; ++p) {
      if (strcmp(e.form, plugins[p].formName) == 0 && strcmp(e.name, "BoardImage") == 0 &&
          e.window == plugins[p].image && e.left == plugins[p].left && e.top == 10 &&
          e.right == plugins[p].left + BOARD_WIDTH && e.bottom == 10 + BOARD_HEIGHT)
        ++boards[p];
    }
  }
  for (p = 0; p < count; ++p)
    Check(boards[p] == 1, "its board image is listed once", plugins[p].game);
  Check(topLevels > count, "the plug-ins' own windows are listed", "element tree");
}

static int32_t PixelAt(const uint8_t* rgb, int32_t width, int32_t x, int32_t y) {
  const uint8_t* p = rgb + ((size_t)y * (size_t)width + (size_t)x) * 3;
  return ((int32_t)p[0] << 16) | ((int32_t)p[1] << 8) | (int32_t)p[2];
}

static void RenderScreen(Plugin* plugins, int count, const char* path) {
  int32_t width = 0, height = 0;
  int32_t bytes = HostWinRenderScreen(NULL, 0, &width, &height);
  uint8_t* rgb = (uint8_t*)malloc((size_t)bytes);
  png_image image;
  int p;
  if (!rgb) return;
  Check(HostWinRenderScreen(rgb, bytes, &width, &height) == width * height * 3 && width > 0,
        "the screen renders", "screen");
  Check(PixelAt(rgb, width, width - 1, height - 1) == kDesktop, "the desktop shows", "screen");
  /* No game runs, so the boards hold no picture yet and their forms show through. */
  for (p = 0; p < count; ++p) {
    Check(PixelAt(rgb, width, plugins[p].left + BOARD_WIDTH / 2, 10 + BOARD_HEIGHT / 2) ==
              plugins[p].formColour,
          "its form shows where the board is empty", plugins[p].game);
  }
  /* The rows come unpadded in red, green, blue order: what libpng's RGB format takes. */
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = (png_uint_32)width;
  image.height = (png_uint_32)height;
  image.format = PNG_FORMAT_RGB;
  Check(png_image_write_to_file(&image, path, 0, rgb, 0, NULL) != 0, "the picture is written",
        path);
  png_image_free(&image);
  free(rgb);
}

int main(int argc, char** argv) {
  Plugin plugins[2];
  int p, count = 2;
  if (argc != 4) {
    fprintf(stderr, "usage: c_host PLUGIN_FOLDER KEY_FILE PICTURE.png\n");
    return 2;
  }
  if (!ReadKey(argv[2])) {
    fprintf(stderr, "c_host: cannot read the channel key from %s\n", argv[2]);
    return 2;
  }
  memset(plugins, 0, sizeof plugins);
  plugins[0].game = "backgammon";
  plugins[0].formName = "BackgammonForm";
  plugins[0].formColour = 0x204030;
  plugins[0].left = 10;
  plugins[1].game = "chess";
  plugins[1].formName = "ChessForm";
  plugins[1].formColour = 0x403020;
  plugins[1].left = 20 + BOARD_WIDTH;

  HostWinUseVirtualClock(1, 0);
  for (p = 0; p < count; ++p) {
    if (!Load(&plugins[p], argv[1])) {
      fprintf(stderr, "c_host: %s does not load with its exports\n", plugins[p].game);
      return 1;
    }
    Start(&plugins[p]);
  }

  HostWinRunFor(1000);
  for (p = 0; p < count; ++p) {
    Check(plugins[p].repaints > 0, "a painted paint box calls Repaint", plugins[p].game);
    Check(HostWinClickElement("BoardPaintBox", plugins[p].formName, HOSTWIN_BUTTON_LEFT) == 1,
          "its paint box is clicked by name", plugins[p].game);
  }
  HostWinProcessMessages();
  for (p = 0; p < count; ++p) {
    /* A move, a press and a release, at the box's centre, reached the pointer exports. */
    Check(plugins[p].pointerCalls == 3 && plugins[p].lastX == BOARD_WIDTH / 2 &&
              plugins[p].lastY == BOARD_HEIGHT / 2,
          "the click reaches the pointer exports", plugins[p].game);
  }
  ListElements(plugins, count);
  RenderScreen(plugins, count, argv[3]);

  for (p = 0; p < count; ++p) {
    GpText reply = NULL;
    plugins[p].Clear3D(&reply);
    GpTextRelease(reply);
    HostWinDestroy(plugins[p].form);
    dlclose(plugins[p].module);
  }
  if (failures == 0) printf("c_host: every step passed\n");
  return failures == 0 ? 0 : 1;
}
