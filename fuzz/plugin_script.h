// A fuzz input read as a script of export calls on a plug-in that a host has started: the
// form every export target and its recorded seeds share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// ---- The calls a script makes ----

// One export call a script can make. The numbering is the script's byte code, so recorded
// seeds stay valid: append new calls at the end.
enum class Op : std::uint8_t {
  Initgame,     // slot, game text, resume text
  GameProcess,  // slot, message
  CheckTimer,   // slot, milliseconds the host clock moves first
  Action,       // slot, code
  MouseDown,    // slot, x, y, button
  MouseUp,      // slot, x, y, button
  MouseMove,    // slot, x, y
  MouseDbl,     // slot, x, y
  SaveGame,     // slot, ratings
  SmallPos,     // slot
  AddHist,      // local player, history
  GetElo,       // first, second, games, extended
  PaintComb,    // left, top, right, bottom, flags, variant, path, caption
  GetInv,       //
  SetInvData,   // invitation
  GetInvSumm,   // invitation
  InvertInv,    // invitation
  GetInvData,   // dialog values, invitation
  SetState,     // state
  Count
};

// ---- Targets ----

// A target fuzzes the calls it names: a script's call outside the list becomes one of them,
// so every byte the fuzzer changes reaches the exports the target is about. The calls that
// drive a game (Initgame, GameProcess) are listed where a deeper game helps.
struct Target {
  const char* Name;
  std::vector<Op> Calls;
};
const std::vector<Target>& Targets();
const Target* FindTarget(std::string_view name);

// ---- Reading and writing scripts ----

// Layout: one byte choosing the plug-in (even: backgammon, odd: chess), then calls: the
// call's byte, then its operands in the order above: a slot is one signed byte, a number
// four bytes little-endian, a flag one byte, a text runs to its zero byte (or the end).
// Operands missing at the end read as 0 and the empty text.
class ScriptWriter {
 public:
  explicit ScriptWriter(bool chess) { bytes_.push_back(chess ? 'C' : 'B'); }
  ScriptWriter& Call(Op op) {
    bytes_.push_back(static_cast<char>(op));
    return *this;
  }
  ScriptWriter& Slot(std::int32_t slot) {
    bytes_.push_back(static_cast<char>(static_cast<std::int8_t>(slot)));
    return *this;
  }
  ScriptWriter& Number(std::int32_t number);
  ScriptWriter& Flag(std::uint8_t flag) {
    bytes_.push_back(static_cast<char>(flag));
    return *this;
  }
  ScriptWriter& Text(std::string_view text);
  const std::string& Bytes() const { return bytes_; }
  std::size_t Calls() const { return calls_; }

 private:
  std::string bytes_;
  std::size_t calls_ = 0;
};

// ---- Running a script ----

// Starts the process as a host does, once: a private copy of the generated host folder
// (found beside the program) and a settings store in it, the virtual clock, both plug-ins
// loaded from the built files and started with InitDLL, each with its board window open
// through Init3D.
void StartHost();

// Runs one script on the started host for `target`: first every slot the last script used
// gets the plug-in's usual game back, then the calls run one by one (at most a few hundred),
// each followed by the messages the plug-in posted.
void RunScript(const Target& target, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
