// PluginInstance: one loaded copy of a plug-in, driven the way any host drives it.
#pragma once

#include "abi/gameplugin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// ---- The export table ----

// The entry points of one loaded copy, one for each export in the list, looked up by name.
struct PluginExports {
#define GP_EXPORT_POINTER(returnType, name, parameters) name##Fn name = nullptr;
  GP_EXPORTS(GP_EXPORT_POINTER)
#undef GP_EXPORT_POINTER
};

// ---- Export timing ----

// The CPU time the exports spend, per export name, over every copy in the process: the
// calling thread's CPU clock around each call. A call is left out of the figures (only
// counted as excluded) when the virtual clock moved during it or another export call ran
// inside it: a modal dialog or an animation waited in a nested loop then, and what the
// call cost is not the export's own work. The figures live in fixed histograms (about 2%
// wide buckets), so recording costs no memory over a long run.
struct ExportTiming {
  std::string Name;
  long Calls = 0;     // measured calls
  long Excluded = 0;  // calls that waited in a nested loop
  double P50Us = 0;   // the bucket's upper edge, in microseconds
  double P99Us = 0;
  double MaxUs = 0;  // exact
};
// The exports called so far, in the export list's order.
std::vector<ExportTiming> ExportTimings();
void ResetExportTimings();

// ---- One plug-in copy ----

// PluginInstance loads a plug-in from a private copy of its file, so the two players of one
// game can each have their own instance, with separate state, in one process. Its methods
// call the exports with the texts owned and scrambled as the boundary requires, and give
// back the plain replies. Commands the plug-in pushes through the HostCallback go to the
// handler set with OnPush (applied at once, before the export returns).
class PluginInstance {
 public:
  // Loads the plug-in at `path`; nullptr (with `error` filled) when it cannot be loaded or
  // lacks an export.
  static std::unique_ptr<PluginInstance> Load(const std::string& path, std::string* error);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  // Where pushed CommandLists (unscrambled) go; by default they are only recorded.
  void OnPush(std::function<void(const std::string&)> handler) {
    pushHandler_ = std::move(handler);
  }
  const std::vector<std::string>& Pushed() const { return pushed_; }

  // Exports that answer with a CommandList give back the plain text.
  std::string InitDLL(std::string_view basePath);
  std::string Initgame(std::int32_t slot, std::string_view gameText, std::string_view resumeText);
  std::string GameProcess(std::int32_t slot, std::string_view message);
  std::string CheckTimer(std::int32_t slot);
  std::string Action(std::int32_t slot, std::int32_t code);
  std::string MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button);
  std::string MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y, std::uint8_t button);
  std::string MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y);
  std::string MouseDbl(std::int32_t slot, std::int32_t x, std::int32_t y);
  std::string SetState(std::uint8_t state);
  std::string Clear3D();
  std::string GetInv();
  std::string SetInvData(std::string_view invitation);
  std::string GetInvSumm(std::string_view invitation);
  std::string InvertInv(std::string_view invitation);
  // Returns the reply; `invitation` is read on entry and replaced with the new record.
  std::string GetInvData(std::string_view dialogValues, std::string& invitation);

  // Exports without a CommandList reply.
  struct MatchNames {
    std::string first;
    std::string logPath;
    std::int32_t number = 0;
  };
  MatchNames InitMatch();
  // Returns the picture path (plain) and the caption (unscrambled).
  std::pair<std::string, std::string> SmallPos(std::int32_t slot);
  // Returns the picture path, or `path` itself when the plug-in left it untouched.
  std::string PaintComb(std::string_view path, std::int32_t left, std::int32_t top,
                        std::int32_t right, std::int32_t bottom, std::string_view caption,
                        bool selected, std::int32_t variant);
  void Init3D(std::int32_t size[2], GpObject paintBox, GpObject image);
  void SaveGame(std::int32_t slot, std::string_view ratings);
  void AddHist(std::string_view localPlayer, std::string_view history);
  void GetElo(std::string_view first, std::string_view second, std::int32_t games, bool extended);
  void SetImage(std::string_view backgroundSet, std::string_view buttonSet);
  void Repaint(std::int32_t value);
  void NormalizeModal();

  // ---- Recording ----

  // One export call as a recorder hears it: the export's name, the slot (0 for exports
  // without one), its numbers and its texts, all plain, in the order of the parameters.
  struct CallRecord {
    const PluginInstance* instance = nullptr;
    std::string_view name;
    std::int32_t slot = 0;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> texts;
  };
  // Hears every call any instance of the process makes to the exports that take a text or a
  // number from the host, before the call; an empty function stops the recording. The seed
  // corpora of the fuzzers are recorded this way from real games.
  static void SetRecorder(std::function<void(const CallRecord&)> recorder);

  // The raw entry points, for tests of the boundary itself.
  const PluginExports& Exports() const { return exports_; }
  const std::string& SourcePath() const { return sourcePath_; }

 private:
  PluginInstance() = default;
  void ReceivePush(GpText commands);
  void Note(std::string_view name, std::int32_t slot, std::vector<std::int32_t> numbers,
            std::vector<std::string> texts) const;
  friend struct PushTrampolines;

  std::string sourcePath_;
  std::string copyPath_;
  void* handle_ = nullptr;
  int callbackIndex_ = -1;
  PluginExports exports_;
  std::vector<std::string> pushed_;
  std::function<void(const std::string&)> pushHandler_;
};

}  // namespace host
