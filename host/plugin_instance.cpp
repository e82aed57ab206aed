/*
 * Loads a private copy of a game plug-in library, resolves every export it needs, and wraps each
 * export in a method that encodes text arguments, times the call and decodes the reply. Load
 * copies the library into a fresh temporary folder before opening it, so each instance gets its
 * own handle and globals; the destructor closes it and deletes the copy. Pushes from the plug-in
 * arrive through a per-instance trampoline taken from a fixed table, and are then decoded, stored
 * and handed to the push handler. Timing histograms and the optional call recorder are
 * process-wide and shared by every instance.
 */
#include "host/plugin_instance.h"

#include "channel/crypt.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "runtime/host_text.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace host {

// ---- The HostCallback ----

// A HostCallback is a bare C function pointer with no room for a context, yet each loaded
// copy needs its pushes to reach its own host. So every instance borrows one entry of a
// fixed table of distinct functions, each knowing its own index.
struct PushTrampolines {
  // At most this many instances can hold a slot at once; Claim returns -1 beyond that, and Load
  // fails.
  static constexpr int kCount = 64;
  // Slot N's owner, or null when free. The destructor clears its slot, so a later push through
  // that trampoline is dropped.
  static inline std::array<PluginInstance*, kCount> owners{};

  // Each instantiation is a distinct function with its index fixed at compile time, which is the
  // only context a push carries.
  template <int N>
  static void Push(GpText commands) {
    if (PluginInstance* owner = owners[N]) owner->ReceivePush(commands);
  }

  // Expands to Push<0> through Push<63>, so functions[i] forwards to owners[i].
  template <int... N>
  static constexpr std::array<HostCallback, kCount> Make(std::integer_sequence<int, N...>) {
    return {&Push<N>...};
  }
  static inline const std::array<HostCallback, kCount> functions =
      Make(std::make_integer_sequence<int, kCount>());

  // Linear search for the first free slot. Slots freed by destroyed instances are reused, so
  // indices do not follow load order.
  static int Claim(PluginInstance* owner) {
    for (int i = 0; i < kCount; ++i) {
      if (!owners[i]) {
        owners[i] = owner;
        return i;
      }
    }
    return -1;
  }
};

// ---- Export timing ----

namespace {

// One enumerator per export in GP_EXPORTS order, so the same value indexes kExportNames and
// Histograms().
enum ExportIndex {
#define GP_EXPORT_INDEX(returnType, name, parameters) k##name,
  GP_EXPORTS(GP_EXPORT_INDEX)
#undef GP_EXPORT_INDEX
};

constexpr const char* kExportNames[] = {
#define GP_EXPORT_NAME(returnType, name, parameters) #name,
    GP_EXPORTS(GP_EXPORT_NAME)
#undef GP_EXPORT_NAME
};

// Bucket b holds times up to kBase^b nanoseconds: 1 ns to beyond 10 s.
constexpr double kBase = 1.02;
// Since ln 1.02 ≈ 0.0198, the last bucket's bound is about e^23.7 ns, roughly 20 s; longer calls
// are clamped into it.
constexpr int kBuckets = 1200;

// Counts holds timed calls per bucket. Calls counts the bucketed calls, and Excluded counts calls
// left out as nested or spanning a tick.
struct ExportHistogram {
  std::array<long, kBuckets> Counts{};
  long Calls = 0;
  long Excluded = 0;
  double MaxNs = 0;
};

// A function-local static, so the table is built on first use and shared by every instance.
std::array<ExportHistogram, GP_EXPORT_COUNT>& Histograms() {
  static std::array<ExportHistogram, GP_EXPORT_COUNT> histograms;
  return histograms;
}

// Reads the calling thread's CPU clock, so time the thread spends blocked or descheduled is not
// counted.
double ThreadCpuNs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Times one export call from construction to destruction. The calls under way on a thread
// form a chain, innermost first, so an inner call can tell the one around it that it ran.
class TimedCall {
 public:
  // Puts itself at the head of this thread's chain and records the tick, so a virtual-clock
  // advance during the call can be detected.
  explicit TimedCall(ExportIndex index)
      : index_(index), outer_(Innermost()), tick_(platform::TickCount()) {
    Innermost() = this;
    startNs_ = ThreadCpuNs();
  }
  ~TimedCall() {
    const double ns = ThreadCpuNs() - startNs_;
    Innermost() = outer_;
    // Marks the enclosing call as nested. Its time includes this one's, so it is excluded rather
    // than counted twice.
    if (outer_) outer_->nested_ = true;
    ExportHistogram& histogram = Histograms()[static_cast<std::size_t>(index_)];
    // A call is excluded when another export ran inside it, or when the virtual clock is active
    // and its tick changed during the call.
    if (nested_ || (platform::VirtualClockActive() && platform::TickCount() != tick_)) {
      ++histogram.Excluded;
      return;
    }
    ++histogram.Calls;
    histogram.MaxNs = std::max(histogram.MaxNs, ns);
    // The bucket is the ceiling of the log base 1.02 of ns. For example, 1000 ns gives 6.908 /
    // 0.0198 ≈ 348.8, so bucket 349, whose bound 1.02^349 is about 1003 ns. Times of 1 ns or less
    // go to bucket 0, which also keeps the log away from zero.
    const int bucket = ns <= 1 ? 0 : static_cast<int>(std::ceil(std::log(ns) / std::log(kBase)));
    ++histogram.Counts[static_cast<std::size_t>(std::min(bucket, kBuckets - 1))];
  }
  TimedCall(const TimedCall&) = delete;
  TimedCall& operator=(const TimedCall&) = delete;

 private:
  // A thread-local head, so calls on different threads never mark each other as nested.
  static TimedCall*& Innermost() {
    static thread_local TimedCall* innermost = nullptr;
    return innermost;
  }

  ExportIndex index_;
  TimedCall* outer_;
  std::uint32_t tick_;
  double startNs_ = 0;
  bool nested_ = false;  // another export call ran inside this one
};

double Percentile(const ExportHistogram& histogram, double fraction) {
  const long wanted = static_cast<long>(std::ceil(fraction * static_cast<double>(histogram.Calls)));
  long seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += histogram.Counts[static_cast<std::size_t>(b)];
    if (seen >= wanted && seen > 0) return std::min(std::pow(kBase, b), histogram.MaxNs) / 1000;
  }
  return histogram.MaxNs / 1000;
}

}  // namespace

// Lists only exports that were called at least once, timed or excluded, giving the median, 99th
// percentile and maximum in microseconds.
std::vector<ExportTiming> ExportTimings() {
  std::vector<ExportTiming> timings;
  for (std::size_t i = 0; i < Histograms().size(); ++i) {
    const ExportHistogram& histogram = Histograms()[i];
    if (histogram.Calls == 0 && histogram.Excluded == 0) continue;
    timings.push_back({kExportNames[i], histogram.Calls, histogram.Excluded,
                       Percentile(histogram, 0.5), Percentile(histogram, 0.99),
                       histogram.MaxNs / 1000});
  }
  return timings;
}

// Clears the counts for every instance, not just one.
void ResetExportTimings() { Histograms() = {}; }

namespace {

// Calls an export that stores a reply, and hands back the text it stored (we own it).
template <typename Call>
std::string CallForReply(ExportIndex index, Call&& call) {
  GpText reply = nullptr;
  {
    // The inner scope ends timing before the reply is adopted and decoded, so only the export's
    // own work is measured.
    TimedCall timed(index);
    call(&reply);
  }
  HostText owned = HostText::Adopt(reply);
  return channel::CryptDecode(owned.View());
}

// Text arguments the plug-in decodes go through CryptEncode here, so callers always pass plain
// text.
HostText Scrambled(std::string_view plain) { return HostText(channel::CryptEncode(plain)); }

template <typename Fn>
bool Resolve(void* handle, const char* name, Fn& slot) {
  // A missing symbol leaves the slot null and returns false.
  slot = reinterpret_cast<Fn>(::dlsym(handle, name));
  return slot != nullptr;
}

}  // namespace

// On any failure, error receives the reason when non-null, and the result is null.
std::unique_ptr<PluginInstance> PluginInstance::Load(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<PluginInstance> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::unique_ptr<PluginInstance> instance(new PluginInstance);
  instance->sourcePath_ = path;

  // The copy goes where the user keeps temporary files (TMPDIR), as every other program's.
  const char* temporary = std::getenv("TMPDIR");
  // A TMPDIR that is unset or not absolute falls back to /tmp.
  std::string pattern = std::string(temporary && temporary[0] == '/' ? temporary : "/tmp");
  pattern += "/gamehost-XXXXXX";
  // mkdtemp replaces the Xs in place, so it needs a writable, null-terminated copy of the pattern.
  std::vector<char> folderName(pattern.begin(), pattern.end());
  folderName.push_back('\0');
  char* folder = folderName.data();
  if (!::mkdtemp(folder)) return fail("cannot create a folder for the plug-in copy");
  // With no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the name.
  std::string name = path.substr(path.rfind('/') + 1);
  instance->copyPath_ = std::string(folder) + "/" + name;
  if (!platform::CopyFileOver(path, instance->copyPath_)) {
    ::rmdir(folder);
    return fail("cannot copy " + path);
  }
  // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at
  // first use. RTLD_LOCAL keeps this copy's symbols out of the global namespace.
  instance->handle_ = ::dlopen(instance->copyPath_.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Returning destroys the instance; because copyPath_ is already set, its destructor removes the
  // copy and its folder.
  if (!instance->handle_) {
    const char* why = ::dlerror();
    return fail(why ? why : "cannot load " + path);
  }

  PluginExports& e = instance->exports_;
  void* h = instance->handle_;
  // complete is and-ed after each Resolve, so every export is still looked up after one is
  // missing.
  bool complete = true;
#define GP_RESOLVE_EXPORT(returnType, name, parameters) \
  complete = Resolve(h, #name, e.name) && complete;
  GP_EXPORTS(GP_RESOLVE_EXPORT)
#undef GP_RESOLVE_EXPORT
  if (!complete)
    return fail(path + " lacks one of the " + std::to_string(GP_EXPORT_COUNT) + " exports");
  // Claimed last, so a load that fails earlier never takes a trampoline slot.
  instance->callbackIndex_ = PushTrampolines::Claim(instance.get());
  if (instance->callbackIndex_ < 0) return fail("too many plug-in instances in one process");
  return instance;
}

// The trampoline slot is freed before the library is closed, so no push can reach this instance
// while it is being torn down.
PluginInstance::~PluginInstance() {
  if (callbackIndex_ >= 0)
    PushTrampolines::owners[static_cast<std::size_t>(callbackIndex_)] = nullptr;
  if (handle_) ::dlclose(handle_);
  if (!copyPath_.empty()) {
    ::unlink(copyPath_.c_str());
    ::rmdir(copyPath_.substr(0, copyPath_.rfind('/')).c_str());
  }
}

// ---- Recording ----

namespace {
// Empty by default; while it is empty, no call is recorded.
std::function<void(const PluginInstance::CallRecord&)>& Recorder() {
  static std::function<void(const PluginInstance::CallRecord&)> recorder;
  return recorder;
}
}  // namespace

void PluginInstance::SetRecorder(std::function<void(const CallRecord&)> recorder) {
  Recorder() = std::move(recorder);
}

// Callers test Recorder() first, so argument copies are made only while recording.
void PluginInstance::Note(std::string_view name, std::int32_t slot,
                          std::vector<std::int32_t> numbers, std::vector<std::string> texts) const {
  if (Recorder()) Recorder()(CallRecord{this, name, slot, std::move(numbers), std::move(texts)});
}

// Reached through this instance's trampoline. Every push is kept in pushed_, even when no handler
// is set.
void PluginInstance::ReceivePush(GpText commands) {
  std::string plain = channel::CryptDecode(TextView(commands));
  pushed_.push_back(plain);
  if (pushHandler_) pushHandler_(plain);
}

// Gives the plug-in this instance's own trampoline, so its pushes reach ReceivePush. Unlike most
// text arguments, the base path is passed without encoding. The instance must have loaded
// successfully, so that callbackIndex_ names a claimed slot.
std::string PluginInstance::InitDLL(std::string_view basePath) {
  HostText base(basePath);
  HostCallback callback = PushTrampolines::functions[static_cast<std::size_t>(callbackIndex_)];
  return CallForReply(kInitDLL,
                      [&](GpText* reply) { exports_.InitDLL(reply, callback, base.Get()); });
}

std::string PluginInstance::Initgame(std::int32_t slot, std::string_view gameText,
                                     std::string_view resumeText) {
  if (Recorder()) Note("Initgame", slot, {}, {std::string(gameText), std::string(resumeText)});
  HostText game = Scrambled(gameText), resume = Scrambled(resumeText);
  return CallForReply(
      kInitgame, [&](GpText* reply) { exports_.Initgame(reply, slot, game.Get(), resume.Get()); });
}

std::string PluginInstance::GameProcess(std::int32_t slot, std::string_view message) {
  if (Recorder()) Note("GameProcess", slot, {}, {std::string(message)});
  HostText text = Scrambled(message);
  return CallForReply(kGameProcess,
                      [&](GpText* reply) { exports_.GameProcess(reply, slot, text.Get()); });
}

// Not recorded, like SetState, Clear3D and GetInv; only the timing sees these calls.
std::string PluginInstance::CheckTimer(std::int32_t slot) {
  return CallForReply(kCheckTimer, [&](GpText* reply) { exports_.CheckTimer(reply, slot); });
}

std::string PluginInstance::Action(std::int32_t slot, std::int32_t code) {
  if (Recorder()) Note("Action", slot, {code}, {});
  return CallForReply(kAction, [&](GpText* reply) { exports_.Action(reply, slot, code); });
}

std::string PluginInstance::MouseDown(std::int32_t slot, std::int32_t x, std::int32_t y,
                                      std::uint8_t button) {
  if (Recorder()) Note("MouseDown", slot, {x, y, button}, {});
  return CallForReply(kMouseDown,
                      [&](GpText* reply) { exports_.MouseDown(reply, slot, x, y, button, 0); });
}

std::string PluginInstance::MouseUp(std::int32_t slot, std::int32_t x, std::int32_t y,
                                    std::uint8_t button) {
  if (Recorder()) Note("MouseUp", slot, {x, y, button}, {});
  return CallForReply(kMouseUp,
                      [&](GpText* reply) { exports_.MouseUp(reply, slot, x, y, button, 0); });
}

std::string PluginInstance::MouseMove(std::int32_t slot, std::int32_t x, std::int32_t y) {
  if (Recorder()) Note("MouseMove", slot, {x, y}, {});
  return CallForReply(kMouseMove, [&](GpText* reply) { exports_.MouseMove(reply, slot, x, y, 0); });
}

std::string PluginInstance::MouseDbl(std::int32_t slot, std::int32_t x, std::int32_t y) {
  if (Recorder()) Note("MouseDbl", slot, {x, y}, {});
  return CallForReply(kMouseDbl, [&](GpText* reply) { exports_.MouseDbl(reply, slot, x, y); });
}

std::string PluginInstance::SetState(std::uint8_t state) {
  return CallForReply(kSetState, [&](GpText* reply) { exports_.SetState(reply, state); });
}

std::string PluginInstance::Clear3D() {
  return CallForReply(kClear3D, [&](GpText* reply) { exports_.Clear3D(reply); });
}

std::string PluginInstance::GetInv() {
  return CallForReply(kGetInv, [&](GpText* reply) { exports_.GetInv(reply); });
}

std::string PluginInstance::SetInvData(std::string_view invitation) {
  if (Recorder()) Note("SetInvData", 0, {}, {std::string(invitation)});
  HostText text = Scrambled(invitation);
  return CallForReply(kSetInvData, [&](GpText* reply) { exports_.SetInvData(reply, text.Get()); });
}

std::string PluginInstance::GetInvSumm(std::string_view invitation) {
  if (Recorder()) Note("GetInvSumm", 0, {}, {std::string(invitation)});
  HostText text = Scrambled(invitation);
  return CallForReply(kGetInvSumm, [&](GpText* reply) { exports_.GetInvSumm(reply, text.Get()); });
}

std::string PluginInstance::InvertInv(std::string_view invitation) {
  if (Recorder()) Note("InvertInv", 0, {}, {std::string(invitation)});
  HostText text = Scrambled(invitation);
  return CallForReply(kInvertInv, [&](GpText* reply) { exports_.InvertInv(reply, text.Get()); });
}

// invitation is both input and output: it is encoded into a buffer the export may replace, and
// whatever that buffer holds afterwards is decoded back into it.
std::string PluginInstance::GetInvData(std::string_view dialogValues, std::string& invitation) {
  if (Recorder()) Note("GetInvData", 0, {}, {std::string(dialogValues), invitation});
  HostText values = Scrambled(dialogValues);
  // Released so the export may free or replace it; ownership comes back through Adopt below.
  GpText record = Scrambled(invitation).Release();
  std::string reply = CallForReply(
      kGetInvData, [&](GpText* out) { exports_.GetInvData(out, values.Get(), &record); });
  HostText owned = HostText::Adopt(record);
  invitation = channel::CryptDecode(owned.View());
  return reply;
}

// Unlike replies through CallForReply, these names and the log path come back without decoding.
PluginInstance::MatchNames PluginInstance::InitMatch() {
  GpText first = nullptr, logPath = nullptr;
  MatchNames names;
  {
    TimedCall timed(kInitMatch);
    exports_.InitMatch(&first, &logPath, &names.number);
  }
  names.first = HostText::Adopt(first).Str();
  names.logPath = HostText::Adopt(logPath).Str();
  return names;
}

// Only the caption is decoded; the path is returned as the plug-in stored it.
std::pair<std::string, std::string> PluginInstance::SmallPos(std::int32_t slot) {
  if (Recorder()) Note("SmallPos", slot, {}, {});
  GpText path = nullptr, caption = nullptr;
  {
    TimedCall timed(kSmallPos);
    exports_.SmallPos(&path, slot, 0, 0, &caption);
  }
  HostText ownedCaption = HostText::Adopt(caption);
  return {HostText::Adopt(path).Str(), channel::CryptDecode(ownedCaption.View())};
}

std::string PluginInstance::PaintComb(std::string_view path, std::int32_t left, std::int32_t top,
                                      std::int32_t right, std::int32_t bottom,
                                      std::string_view caption, bool selected,
                                      std::int32_t variant) {
  if (Recorder())
    Note("PaintComb", 0, {left, top, right, bottom, selected ? 1 : 0, variant},
         {std::string(path), std::string(caption)});
  // path is an in-out buffer like GetInvData's record, but it is neither encoded nor decoded, and
  // the caption goes in plain as well.
  GpText variable = HostText(path).Release();
  HostText text(caption);
  {
    TimedCall timed(kPaintComb);
    exports_.PaintComb(&variable, left, top, right, bottom, text.Get(), selected ? 1 : 0, variant);
  }
  return HostText::Adopt(variable).Str();
}

void PluginInstance::Init3D(std::int32_t size[2], GpObject paintBox, GpObject image) {
  TimedCall timed(kInit3D);
  exports_.Init3D(size, paintBox, image);
}

void PluginInstance::SaveGame(std::int32_t slot, std::string_view ratings) {
  if (Recorder()) Note("SaveGame", slot, {}, {std::string(ratings)});
  HostText text(ratings);
  // Timing starts after the text is built. It ends when the function returns, before the text is
  // freed, because locals are destroyed in reverse order.
  TimedCall timed(kSaveGame);
  exports_.SaveGame(slot, text.Get());
}

void PluginInstance::AddHist(std::string_view localPlayer, std::string_view history) {
  if (Recorder()) Note("AddHist", 0, {}, {std::string(localPlayer), std::string(history)});
  HostText name(localPlayer), record(history);
  TimedCall timed(kAddHist);
  exports_.AddHist(name.Get(), record.Get());
}

void PluginInstance::GetElo(std::string_view first, std::string_view second, std::int32_t games,
                            bool extended) {
  if (Recorder())
    Note("GetElo", 0, {games, extended ? 1 : 0}, {std::string(first), std::string(second)});
  HostText a(first), b(second);
  TimedCall timed(kGetElo);
  exports_.GetElo(a.Get(), b.Get(), games, extended ? 1 : 0);
}

void PluginInstance::SetImage(std::string_view backgroundSet, std::string_view buttonSet) {
  HostText a(backgroundSet), b(buttonSet);
  TimedCall timed(kSetImage);
  exports_.SetImage(a.Get(), b.Get());
}

void PluginInstance::Repaint(std::int32_t value) {
  TimedCall timed(kRepaint);
  exports_.Repaint(value);
}

void PluginInstance::NormalizeModal() {
  TimedCall timed(kNormalizeModal);
  exports_.NormalizeModal();
}

}  // namespace host
