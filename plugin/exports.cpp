// The entry points of a plug-in, one for each export in the list. Each has the same shape:
// clear the reply, take the text arguments (unscrambled where they travel scrambled), let the
// deliverable's module build a plain reply, scramble it and store it. One guard per export
// keeps every failure inside: whatever escapes the module ends the call with an empty reply.
#include "channel/crypt.h"
#include "channel/parse.h"
#include "plugin/frame.h"
#include "plugin/game_module.h"
#include "plugin/invitation.h"

#include "abi/gameplugin.h"
#include "runtime/host_text.h"

#include <string>

// The exports are the plug-in's only visible symbols: declared visible here from the list, so
// each definition below inherits it, and named in the version script built from the same
// list. A definition whose parameters differ from its entry is a conflicting C declaration;
// an entry without a definition fails the link (--no-undefined-version).
#define GP_VISIBLE_EXPORT(returnType, name, parameters) \
  extern "C" __attribute__((visibility("default"))) returnType name parameters;
GP_EXPORTS(GP_VISIBLE_EXPORT)
#undef GP_VISIBLE_EXPORT
static_assert(
    GP_EXPORT_COUNT == 26,
    "hosts know 26 exports; a new entry needs its definition here and its answer in GameModule");

using plugin::CommandList;
using plugin::TheGameModule;

namespace {

// A text argument held for the length of the call.
class Argument {
 public:
  explicit Argument(GpText text) : text_(HostText::Borrow(text)) {}
  std::string Plain() const { return std::string(TextView(text_.Get())); }
  std::string Unscrambled() const { return channel::CryptDecode(TextView(text_.Get())); }

 private:
  HostText text_;
};

void ClearReply(GpText* reply) {
  if (!reply) return;
  GpText old = *reply;
  *reply = nullptr;
  GpTextRelease(old);
}

// Runs `body`, which fills a CommandList, and stores the scrambled result in `reply`.
template <typename Body>
void ReplyWith(GpText* reply, Body&& body) noexcept {
  try {
    ClearReply(reply);
    if (plugin::ModuleUnloaded()) return;
    CommandList commands;
    body(commands);
    if (reply) StoreText(reply, channel::CryptEncode(commands.Text()));
  } catch (...) {
    // The reply stays empty: a failure never crosses the boundary.
  }
}

// Runs `body`, which writes a plain text (not a CommandList), and stores it scrambled.
template <typename Body>
void ReplyWithText(GpText* reply, Body&& body) noexcept {
  try {
    ClearReply(reply);
    if (plugin::ModuleUnloaded()) return;
    std::string text;
    body(text);
    if (reply) StoreText(reply, channel::CryptEncode(text));
  } catch (...) {
    // The reply stays empty: a failure never crosses the boundary.
  }
}

// Runs `body` for an export without a reply.
template <typename Body>
void Quietly(Body&& body) noexcept {
  try {
    if (plugin::ModuleUnloaded()) return;
    body();
  } catch (...) {}
}

// The load step of the plug-in, run by the dynamic loader. The unload step is the
// module's destructor, which runs when the loader unloads us.
struct LoadStep {
  LoadStep() noexcept {
    Quietly([] { plugin::LoadFrame(); });
  }
} loadStep;

}  // namespace

extern "C" void GameProcess(GpText* reply, int32_t slot, GpText message) {
  Argument text(message);
  ReplyWith(reply,
            [&](CommandList& out) { TheGameModule().GameProcess(slot, text.Unscrambled(), out); });
}

extern "C" void CheckTimer(GpText* reply, int32_t slot) {
  ReplyWith(reply, [&](CommandList& out) { TheGameModule().CheckTimer(slot, out); });
}

extern "C" void GetElo(GpText firstPlayer, GpText secondPlayer, int32_t games, int32_t extended) {
  Argument first(firstPlayer), second(secondPlayer);
  Quietly([&] { TheGameModule().GetElo(first.Plain(), second.Plain(), games, extended != 0); });
}

extern "C" void Repaint(int32_t value) {
  Quietly([&] { TheGameModule().Repaint(value); });
}

extern "C" void InvertInv(GpText* reply, GpText invitation) {
  Argument text(invitation);
  ReplyWithText(reply,
                [&](std::string& out) { TheGameModule().InvertInv(text.Unscrambled(), out); });
}

extern "C" void SetInvData(GpText* reply, GpText invitation) {
  Argument text(invitation);
  ReplyWith(reply, [&](CommandList& out) { TheGameModule().SetInvData(text.Unscrambled(), out); });
}

extern "C" void GetInvSumm(GpText* reply, GpText invitation) {
  Argument text(invitation);
  ReplyWithText(reply,
                [&](std::string& out) { TheGameModule().GetInvSumm(text.Unscrambled(), out); });
}

extern "C" void GetInvData(GpText* reply, GpText dialogValues, GpText* invitation) {
  Argument values(dialogValues);
  // A resumed game's record goes back as it came, and the host's reply stays as it was:
  // nothing of the dialog applies to it.
  bool resumed = false;
  Quietly([&] {
    if (!invitation) return;
    const std::string record = channel::CryptDecode(TextView(*invitation));
    resumed = plugin::IsResumeKind(channel::GetFieldInt(record, 1));
    if (resumed) StoreText(invitation, channel::CryptEncode(record));
  });
  if (resumed) return;
  ReplyWith(reply, [&](CommandList& out) {
    std::string record = invitation ? channel::CryptDecode(TextView(*invitation)) : std::string();
    TheGameModule().GetInvData(values.Unscrambled(), record, out);
    if (invitation) StoreText(invitation, channel::CryptEncode(record));
  });
}

extern "C" void GetInv(GpText* reply) {
  ReplyWith(reply, [&](CommandList& out) { TheGameModule().GetInv(out); });
}

extern "C" void InitMatch(GpText* first, GpText* logPath, int32_t* number) {
  Quietly([&] {
    StoreText(first, "");
    StoreText(logPath, plugin::Frame().gameFolder + "match.log");
    if (number) *number = TheGameModule().MatchNumber();
  });
}

extern "C" void PaintComb(GpText* picturePath, int32_t left, int32_t top, int32_t right,
                          int32_t bottom, GpText caption, uint8_t flags, int32_t variant) {
  Argument text(caption);
  Quietly([&] {
    std::string before = picturePath ? std::string(TextView(*picturePath)) : std::string();
    std::string path = before;
    TheGameModule().PaintComb(path, left, top, right, bottom, text.Plain(), flags, variant);
    if (path != before) StoreText(picturePath, path);  // untouched unless the module wrote one
  });
}

extern "C" void AddHist(GpText localPlayer, GpText history) {
  Argument name(localPlayer), record(history);
  Quietly([&] { TheGameModule().AddHist(name.Plain(), record.Plain()); });
}

extern "C" void SaveGame(int32_t slot, GpText ratings) {
  Argument text(ratings);
  Quietly([&] { TheGameModule().SaveGame(slot, text.Plain()); });
}

extern "C" void SmallPos(GpText* picturePath, int32_t slot, int32_t, int32_t, GpText* caption) {
  Quietly([&] {
    std::string path = picturePath ? std::string(TextView(*picturePath)) : std::string();
    std::string text;
    TheGameModule().SmallPos(slot, path, text);
    StoreText(picturePath, path);
    StoreText(caption, channel::CryptEncode(text));
  });
}

extern "C" void SetState(GpText* reply, uint8_t state) {
  ReplyWith(reply, [&](CommandList& out) { TheGameModule().SetState(state, out); });
}

extern "C" void Clear3D(GpText* reply) {
  ReplyWith(reply, [&](CommandList& out) {
    TheGameModule().Clear3D(out);
    plugin::ForgetControls();
  });
}

extern "C" void Init3D(int32_t* size, GpObject paintBox, GpObject image) {
  Quietly([&] {
    plugin::HandOverControls(paintBox, image);
    // The size written back is the image control's; a game may say otherwise once it lays
    // out its board.
    auto [width, height] = plugin::BoardImageSize();
    int32_t dimensions[2] = {width, height};
    const plugin::FrameState& frame = plugin::Frame();
    TheGameModule().Init3D(dimensions, frame.boardPaintBox, frame.boardImage);
    if (size) {
      size[0] = dimensions[0];
      size[1] = dimensions[1];
    }
  });
}

extern "C" void NormalizeModal(void) {
  Quietly([] { TheGameModule().NormalizeModal(); });
}

extern "C" void SetImage(GpText backgroundSet, GpText buttonSet) {
  Argument background(backgroundSet), buttons(buttonSet);
  Quietly([&] { TheGameModule().SetImage(background.Plain(), buttons.Plain()); });
}

extern "C" void InitDLL(GpText* reply, HostCallback callback, GpText basePath) {
  Argument base(basePath);
  ReplyWith(reply, [&](CommandList& out) {
    plugin::GameModule& module = TheGameModule();
    plugin::BeginInitDLL(callback, base.Plain(), module.OptionsKeyName(), module.GameFolderName());
    out.Add("Ver", plugin::Frame().versionText);
    module.InitDLL(out);
  });
}

extern "C" void Action(GpText* reply, int32_t slot, int32_t code) {
  ReplyWith(reply, [&](CommandList& out) { TheGameModule().Action(slot, code, out); });
}

// While a modal question is open the pointer exports answer nothing.
extern "C" void MouseDbl(GpText* reply, int32_t slot, int32_t x, int32_t y) {
  ReplyWith(reply, [&](CommandList& out) {
    if (!plugin::Frame().modalActive) TheGameModule().MouseDbl(slot, x, y, out);
  });
}

extern "C" void MouseMove(GpText* reply, int32_t slot, int32_t x, int32_t y, uint8_t) {
  ReplyWith(reply, [&](CommandList& out) {
    if (!plugin::Frame().modalActive) TheGameModule().MouseMove(slot, x, y, out);
  });
}

extern "C" void MouseUp(GpText* reply, int32_t slot, int32_t x, int32_t y, uint8_t button,
                        uint8_t) {
  ReplyWith(reply, [&](CommandList& out) {
    if (!plugin::Frame().modalActive) TheGameModule().MouseUp(slot, x, y, button, out);
  });
}

extern "C" void MouseDown(GpText* reply, int32_t slot, int32_t x, int32_t y, uint8_t button,
                          uint8_t) {
  ReplyWith(reply, [&](CommandList& out) {
    if (!plugin::Frame().modalActive) TheGameModule().MouseDown(slot, x, y, button, out);
  });
}

extern "C" void Initgame(GpText* reply, int32_t slot, GpText gameText, GpText resumeText) {
  Argument game(gameText), resume(resumeText);
  ReplyWith(reply, [&](CommandList& out) {
    TheGameModule().Initgame(slot, game.Unscrambled(), resume.Unscrambled(), out);
  });
}
