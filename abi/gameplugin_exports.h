/*
 * gameplugin_exports.h: the one list of a plug-in's 26 exports, in ordinal order.
 *
 * GP_EXPORTS(GP_EXPORT) expands GP_EXPORT(returnType, Name, (parameters)) once for each
 * export. Whatever names the exports expands this list rather than writing them out: the
 * declarations and pointer types in gameplugin.h, the host's table of entry points and its
 * look-ups, the plug-in's visible declarations, and the linker's version script, which the
 * build reads from the GP_EXPORT lines below (so each entry starts a line of its own and
 * names the export on that line). Plain C, so a C host can expand it too.
 *
 * The types (GpText, GpObject, HostCallback) come from gameplugin.h. "scrambled" and
 * "plain" say how texts travel; every reply is released-then-stored.
 */
#ifndef GAMEPLUGIN_EXPORTS_H
#define GAMEPLUGIN_EXPORTS_H

#define GP_EXPORTS(GP_EXPORT)                                                                     \
  /* 1  message scrambled; reply scrambled */                                                     \
  GP_EXPORT(void, GameProcess, (GpText * reply, int32_t slot, GpText message))                    \
  /* 2  reply scrambled; called periodically while a game's clock runs */                         \
  GP_EXPORT(void, CheckTimer, (GpText * reply, int32_t slot))                                     \
  /* 3  plain; opens the rating calculator; extended != 0 for extended mode */                    \
  GP_EXPORT(void, GetElo,                                                                         \
            (GpText firstPlayer, GpText secondPlayer, int32_t games, int32_t extended))           \
  /* 4  the value is not used */                                                                  \
  GP_EXPORT(void, Repaint, (int32_t value))                                                       \
  /* 5-7  invitation scrambled; reply scrambled */                                                \
  GP_EXPORT(void, InvertInv, (GpText * reply, GpText invitation))                                 \
  GP_EXPORT(void, SetInvData, (GpText * reply, GpText invitation))                                \
  GP_EXPORT(void, GetInvSumm, (GpText * reply, GpText invitation))                                \
  /* 8  dialog values scrambled; invitation is an out text read on entry, both scrambled */       \
  GP_EXPORT(void, GetInvData, (GpText * reply, GpText dialogValues, GpText * invitation))         \
  /* 9  reply scrambled */                                                                        \
  GP_EXPORT(void, GetInv, (GpText * reply))                                                       \
  /* 10 out texts plain; number is written */                                                     \
  GP_EXPORT(void, InitMatch, (GpText * first, GpText * logPath, int32_t * number))                \
  /* 11 path out plain; caption plain; flags bit 0 = selected */                                  \
  GP_EXPORT(void, PaintComb,                                                                      \
            (GpText * picturePath, int32_t left, int32_t top, int32_t right, int32_t bottom,      \
             GpText caption, uint8_t flags, int32_t variant))                                     \
  /* 12 plain */                                                                                  \
  GP_EXPORT(void, AddHist, (GpText localPlayer, GpText history))                                  \
  /* 13 plain: the local user's record and the opponent's separated by "|" */                     \
  GP_EXPORT(void, SaveGame, (int32_t slot, GpText ratings))                                       \
  /* 14 path out plain, caption out scrambled; the two integers are not used */                   \
  GP_EXPORT(                                                                                      \
      void, SmallPos,                                                                             \
      (GpText * picturePath, int32_t slot, int32_t unused1, int32_t unused2, GpText * caption))   \
  /* 15 reply scrambled */                                                                        \
  GP_EXPORT(void, SetState, (GpText * reply, uint8_t state))                                      \
  /* 16 reply scrambled; the last call before unload */                                           \
  GP_EXPORT(void, Clear3D, (GpText * reply))                                                      \
  /* 17 size points at two int32 (width, height) written back; handles of the window              \
     system */                                                                                    \
  GP_EXPORT(void, Init3D, (int32_t * size, GpObject paintBox, GpObject image))                    \
  /* 18 */                                                                                        \
  GP_EXPORT(void, NormalizeModal, (void))                                                         \
  /* 19 plain */                                                                                  \
  GP_EXPORT(void, SetImage, (GpText backgroundSet, GpText buttonSet))                             \
  /* 20 base path plain; reply scrambled; the first call after load */                            \
  GP_EXPORT(void, InitDLL, (GpText * reply, HostCallback callback, GpText basePath))              \
  /* 21 reply scrambled; |code| names the control, the sign a toggle's new state */               \
  GP_EXPORT(void, Action, (GpText * reply, int32_t slot, int32_t code))                           \
  /* 22-25 reply scrambled; button 0 left, 1 right, 2 middle; shift is not read */                \
  GP_EXPORT(void, MouseDbl, (GpText * reply, int32_t slot, int32_t x, int32_t y))                 \
  GP_EXPORT(void, MouseMove, (GpText * reply, int32_t slot, int32_t x, int32_t y, uint8_t shift)) \
  GP_EXPORT(void, MouseUp,                                                                        \
            (GpText * reply, int32_t slot, int32_t x, int32_t y, uint8_t button, uint8_t shift))  \
  GP_EXPORT(void, MouseDown,                                                                      \
            (GpText * reply, int32_t slot, int32_t x, int32_t y, uint8_t button, uint8_t shift))  \
  /* 26 game and resume texts scrambled; reply scrambled */                                       \
  GP_EXPORT(void, Initgame, (GpText * reply, int32_t slot, GpText gameText, GpText resumeText))

#endif /* GAMEPLUGIN_EXPORTS_H */
