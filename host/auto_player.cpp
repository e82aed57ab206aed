#include "host/auto_player.h"

#include "host/game_host.h"

#include "backgammon/checker_play.h"
#include "backgammon/dice.h"
#include "backgammon/move_rules.h"
#include "backgammon/position_text.h"
#include "channel/parse.h"
#include "channel/random.h"
#include "platform/element_tree.h"
#include "platform/message_queue.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

namespace host {
namespace {

using backgammon::TGame;

// The shadows live in the rules library's own slot table of this process (the plug-ins
// have theirs), one slot for each player, so its click rules work on them unchanged.
std::array<bool, backgammon::SlotCount>& ShadowSlotsInUse() {
  static std::array<bool, backgammon::SlotCount> used{};
  return used;
}

// The hosts whose plug-ins hold a modal question open, innermost last: questions of two
// players may nest when messages arrive from the message loop, and only the innermost one
// can be answered.
std::vector<const GameHost*>& ModalHosts() {
  static std::vector<const GameHost*> hosts;
  return hosts;
}

int TakeShadowSlot() {
  auto& used = ShadowSlotsInUse();
  for (int slot = 1; slot < backgammon::SlotCount; ++slot)
    if (!used[slot]) {
      used[slot] = true;
      return slot;
    }
  return 0;
}

bool Contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// The question a message box puts, from its text.
Ask AskOf(const std::string& text, int* level) {
  *level = 0;
  if (text.starts_with("Do you want to double")) return Ask::Double;
  if (text.starts_with("Your opponent double")) return Ask::Take;
  if (text.starts_with("Your opponent Beaver")) return Ask::Beaver;
  if (text.starts_with("Your opponent Raccon")) return Ask::Raccoon;
  if (text.starts_with("Your opponent wants to resign")) {
    if (Contains(text, "A single game")) *level = 1;
    else if (Contains(text, "A gammon")) *level = 2;
    else if (Contains(text, "A backgammon")) *level = 3;
    else if (Contains(text, "the entire match")) *level = 999;
    return *level ? Ask::AcceptResign : Ask::AcceptAbandon;
  }
  if (text.starts_with("Do you want to")) return Ask::Confirm;
  return Ask::Notice;
}

// A chance of `percent` in a hundred.
bool Chance(backgammon::RandomPlayer& random, int percent) {
  return static_cast<int>(random.Next(100)) < percent;
}

}  // namespace

AutoPolicy RandomPolicy(std::uint32_t seed, RandomRates rates) {
  auto random = std::make_shared<backgammon::RandomPlayer>(seed);
  AutoPolicy policy;
  policy.OnTurn = [random, rates](const TurnInfo&) {
    if (Chance(*random, rates.Resign)) return TurnChoice::Resign;
    if (Chance(*random, rates.Draw)) return TurnChoice::OfferDraw;
    if (Chance(*random, rates.Double))
      return random->Next(2) ? TurnChoice::Double : TurnChoice::DoubleByButton;
    return TurnChoice::Roll;
  };
  policy.OnAsk = [random, rates](Ask ask, const TurnInfo&) {
    switch (ask) {
      case Ask::Take:
        if (!Chance(*random, rates.Take)) return Answer::No;
        return Chance(*random, rates.Beaver) ? Answer::Extra : Answer::Yes;
      case Ask::Beaver:
        if (Chance(*random, rates.Raccoon)) return Answer::Extra;
        return Chance(*random, rates.Take) ? Answer::Yes : Answer::No;
      case Ask::Raccoon: return Chance(*random, rates.Take) ? Answer::Yes : Answer::No;
      case Ask::AcceptResign:
      case Ask::AcceptAbandon:
        return Chance(*random, rates.AcceptResign) ? Answer::Yes : Answer::No;
      case Ask::AcceptDraw: return Chance(*random, rates.AcceptDraw) ? Answer::Yes : Answer::No;
      default: return Answer::Yes;
    }
  };
  policy.ResignLevel = [random](const TurnInfo&) {
    static constexpr int kLevels[] = {1, 2, 3, 999};
    return kLevels[random->Next(4)];
  };
  policy.AutoBearOff = [random, rates](const TurnInfo&) {
    return Chance(*random, rates.AutoBearOff);
  };
  policy.UndoPercent = rates.Undo;
  return policy;
}

AutoPlayer::AutoPlayer(GameHost& host, int slot, AutoPolicy policy, std::uint32_t seed)
    : host_(host), slot_(slot), policy_(std::move(policy)), random_(seed) {
  shadowSlot_ = TakeShadowSlot();
  host_.SetListeners(
      [this](int commandSlot, const Command& command) {
        if (commandSlot == slot_) OnCommand(command);
      },
      [this](int messageSlot, const std::string& message) {
        if (messageSlot == slot_) OnMessage(message);
      });
  host_.SetAnswerer([this](int, int number, const std::string&) {
    return number == 2 && Decide(Ask::AcceptDraw) == Answer::Yes ? 1 : 0;
  });
  // A plug-in's question runs a nested loop; this timer answers it from there.
  timer_ = platform::StartTimer(10, [this] { AnswerModal(); });
}

AutoPlayer::~AutoPlayer() {
  platform::StopTimer(timer_);
  std::erase(ModalHosts(), &host_);
  host_.SetListeners(nullptr, nullptr);
  host_.SetAnswerer(nullptr);
  if (shadowSlot_ > 0) ShadowSlotsInUse()[shadowSlot_] = false;
}

void AutoPlayer::Begin(int firstSide, bool namedFirst, BoardLayout layout) {
  firstSide_ = firstSide == -1 ? -1 : 1;
  side_ = namedFirst ? firstSide_ : -firstSide_;
  layout_ = layout;
  info_ = TurnInfo{};
  lastPosition_.clear();
  shadowReady_ = false;
}

TGame& AutoPlayer::Shadow() { return backgammon::Games()[shadowSlot_]; }

// ---- Following the game ----

void AutoPlayer::OnCommand(const Command& command) {
  const auto& f = command.fields;
  if (command.verb == "Modal" && !f.empty() && f[0] == "On") {
    ++modalSerial_;
    ModalHosts().push_back(&host_);
  }
  if (command.verb == "Modal" && !f.empty() && f[0] == "Off") {
    auto& hosts = ModalHosts();
    auto last = std::find(hosts.rbegin(), hosts.rend(), &host_);
    if (last != hosts.rend()) hosts.erase(std::next(last).base());
  }
  if (command.verb == "Send" && f.size() >= 6 && f[0] == "Play") OnPosition(f[5]);
  if (command.verb == "Send" && f.size() >= 3 && f[0] == "AddHistory") {
    OnPosition(f[2]);
    reported_.push_back("position " + f[2]);
  }
  if (command.verb == "Send" && f.size() >= 6 && f[0] == "Win") {
    ++gamesFinished_;
    const int white = channel::TextToInt(f[4], 0), black = channel::TextToInt(f[5], 0);
    // The scores by name, in the order of the names, whatever colours they hold here.
    reported_.push_back(f[2] < f[3] ? "score " + f[2] + " " + f[4] + " " + f[3] + " " + f[5]
                                    : "score " + f[3] + " " + f[5] + " " + f[2] + " " + f[4]);
    info_.OwnScore = side_ == 1 ? white : black;
    info_.OtherScore = side_ == 1 ? black : white;
    info_.Game = gamesFinished_ + 1;
    info_.OwnTurn = 0;
    if (GameEnded) GameEnded();
  }
}

void AutoPlayer::OnMessage(const std::string& message) {
  // "Play:" game, two names, payload, position.
  if (message.starts_with("Play:")) OnPosition(channel::GetField(message, 6, ':'));
}

void AutoPlayer::OnPosition(const std::string& position) {
  if (position.empty()) return;
  lastPosition_ = position;
  shadowReady_ = false;
  // The cube as the plug-in holds it, for the click on it and for the decisions.
  cubeLevel_ = channel::TextToInt(channel::GetField(position, 5, '/'), 0) * firstSide_;
  info_.Cube = cubeLevel_ * side_;
}

// From the last position seen, the game as it stands when the player is next to roll:
// both plug-ins roll from the shared seed, and the turns that could not be played send
// nothing, so those rolls are made here too. False while the opponent's move is still to
// come. The seed then names the player's turn.
bool AutoPlayer::ToOwnRoll(TGame& g) const {
  if (lastPosition_.empty()) return false;
  g = TGame{};
  g.FirstSide = firstSide_;
  g.WhiteLocal = side_ == 1;
  g.BlackLocal = side_ == -1;
  backgammon::ReadResumeText(g, "0/0/" + lastPosition_);
  const int code = channel::TextToInt(channel::GetField(lastPosition_, 3, '/'), 0);
  // A position sent with a finished move passes the turn; any other is sent before the
  // roll of the side to move.
  int roller = code == backgammon::StateSendMove ? -g.Turn : g.Turn;
  for (int turns = 0; turns < 8; ++turns) {
    TGame rolled = g;
    if (!rolled.OpeningRoll) rolled.Turn = roller;
    backgammon::RollDice(rolled);
    const bool dance = backgammon::IsDance(rolled.Board, rolled.Turn, rolled.Die1, rolled.Die2);
    if (rolled.Turn == side_ && !dance) {
      if (!g.OpeningRoll) g.Turn = side_;
      return true;
    }
    if (!dance) return false;  // the opponent's move is still to come
    g = rolled;
    g.OpeningRoll = false;
    roller = -rolled.Turn;
  }
  return false;
}

// The dice of this turn, rolled on the shadow as the plug-in rolled them.
bool AutoPlayer::SyncShadow() {
  if (shadowSlot_ == 0) return false;
  TGame& g = Shadow();
  if (!ToOwnRoll(g)) return false;
  backgammon::RollDice(g);
  g.OpeningRoll = false;
  backgammon::ArrangeDice(g);
  g.TurnStartBoard = g.Board;
  g.State = backgammon::StateCheckerMove;
  const bool autoMove = host_.Controls().Value("MenuDlg", "M27", "checked") == "1";
  const bool autoBearOff = host_.Controls().Value("MenuDlg", "M28", "checked") == "1";
  if (autoMove && !autoBearOff) backgammon::PlayForcedMoves(shadowSlot_);
  return true;
}

// A new turn begins when the roll ahead is another than the one of the turn before: an
// offer refused, or a roll announced to the opponent, keeps the turn.
void AutoPlayer::NoteTurn() {
  TGame g;
  const std::string key = std::to_string(gamesFinished_) + "/" +
                          (ToOwnRoll(g) ? std::to_string(g.DiceSeed) : lastPosition_);
  if (key == turnKey_) return;
  turnKey_ = key;
  offeredThisTurn_ = false;
  ++info_.OwnTurn;
  ++turnsPlayed_;
  if (policy_.AutoBearOff && policy_.AutoBearOff(info_) &&
      host_.Controls().Value("MenuDlg", "M28", "checked") != "1")
    host_.ChooseMenu(slot_, "M28");
}

// ---- Acting ----

bool AutoPlayer::Step() {
  if (!host_.MyTurn() || host_.ModalOpen()) return false;
  const std::string status = host_.StatusLine();
  if (status != lastStatus_) {
    if (!Contains(status, "checker move")) shadowReady_ = false;
    lastStatus_ = status;
  }
  if (status.starts_with("Your turn: roll or double")) return StartTurn(true);
  if (status.starts_with("Your turn: roll")) return StartTurn(false);
  if (status.starts_with("Your turn: checker move")) return PlayChecker();
  if (status.starts_with("Your turn: Click dice to send")) return SendMove();
  return false;
}

// The turn is played: the host's delay sends it, or a click on the dice does.
bool AutoPlayer::SendMove() {
  if (!host_.PendingDelays().empty()) return false;
  ClickAt(layout_.Die(1, side_));
  return true;
}

bool AutoPlayer::StartTurn(bool canDouble) {
  NoteTurn();
  TurnChoice choice = policy_.OnTurn ? policy_.OnTurn(info_) : TurnChoice::Roll;
  if (offeredThisTurn_ && choice != TurnChoice::Double && choice != TurnChoice::DoubleByButton)
    choice = TurnChoice::Roll;
  if (!canDouble && (choice == TurnChoice::Double || choice == TurnChoice::DoubleByButton))
    choice = TurnChoice::Roll;
  if (Offer(choice)) return true;
  switch (choice) {
    case TurnChoice::Double: ClickAt(layout_.Cube(cubeLevel_)); break;
    case TurnChoice::DoubleByButton: host_.Act(slot_, 12); break;
    default: ClickAt(layout_.Nowhere()); break;
  }
  // A cube the shadow placed wrongly is no target: the click rolled instead, which is
  // allowed too. (A roll may leave the status line as it was: both sides may dance.)
  return true;
}

// The offers a player may make at any point of its turn: resign, draw, abandon.
bool AutoPlayer::Offer(TurnChoice choice) {
  if (offeredThisTurn_) return false;
  const int code = choice == TurnChoice::Resign      ? 11
                   : choice == TurnChoice::OfferDraw ? 3
                   : choice == TurnChoice::Abandon   ? 6
                                                     : 0;
  if (code == 0) return false;
  offeredThisTurn_ = true;
  if (code == 11) pendingResignLevel_ = policy_.ResignLevel ? policy_.ResignLevel(info_) : 1;
  host_.Act(slot_, code);
  return true;
}

bool AutoPlayer::PlayChecker() {
  // A turn whose roll came by itself (no double possible) still gives the player its say.
  if (!shadowReady_) {
    const int turn = info_.OwnTurn;
    NoteTurn();
    if (info_.OwnTurn != turn && policy_.OnTurn && Offer(policy_.OnTurn(info_))) return true;
  }
  if (!shadowReady_) {
    if (!SyncShadow()) {
      ++stuck_;
      return false;
    }
    shadowReady_ = true;
  }
  TGame& g = Shadow();
  // A double click completes a turn without telling the status line.
  if (g.State == backgammon::StateMoveDone) return SendMove();
  if (g.State != backgammon::StateCheckerMove) {
    ++stuck_;
    return false;
  }
  if (g.DiceUsed > 0 && policy_.UndoPercent > 0 && Chance(random_, policy_.UndoPercent)) {
    // Take the turn back: the right button, or the host's cancel button.
    if (random_.Next(2)) {
      Point(platform::PointerAction::Down, layout_.Nowhere(), 1);
    } else {
      host_.Act(slot_, 13);
    }
    backgammon::UndoTurn(g);
    return true;
  }
  const std::int32_t click = random_.ChooseClick(g);
  if (click == backgammon::TargetNone) {
    ++stuck_;
    return false;
  }
  if (MakePointSometimes()) return true;
  if (click == backgammon::TargetDie1) {
    ClickAt(layout_.Die(1, side_));
  } else {
    // The bars are one target for the mover; either is clicked as the player's own.
    const int point = click == 0 || click == 25 ? (side_ == 1 ? 25 : 0) : click;
    const BoardSpot spot = layout_.Point(point);
    // A person's pointer passes over the checker first (the move-help mark).
    if (random_.Next(4) == 0) Point(platform::PointerAction::Move, spot);
    ClickAt(spot);
  }
  backgammon::PlayOneChecker(shadowSlot_, click);
  return true;
}

// Now and then, with both dice unplayed and different, a double click on an empty point or
// an opponent's blot that both dice reach: two checkers land there at once.
bool AutoPlayer::MakePointSometimes() {
  TGame& g = Shadow();
  if (g.DiceUsed != 0 || g.Die1 <= 0 || g.Die2 <= 0 || g.Die1 == g.Die2) return false;
  // A person's double click presses once first, which moves a checker by itself.
  if (PointAt) return false;
  if (random_.Next(8) != 0) return false;
  std::vector<int> points;
  for (int t = 1; t <= 24; ++t) {
    if (g.Board[t] * g.Turn > 0 || g.Board[t] * g.Turn < -1) continue;
    const int from1 = t + g.Turn * g.Die1, from2 = t + g.Turn * g.Die2;
    if (!backgammon::CheckMove(g.Board, g.Turn, from1, g.Die1).empty()) continue;
    backgammon::BoardArray copy = g.Board;
    backgammon::ApplyMove(copy, g.Turn, from1, g.Die1);
    if (backgammon::CheckMove(copy, g.Turn, from2, g.Die2).empty()) points.push_back(t);
  }
  if (points.empty()) return false;
  const int t = points[random_.Next(static_cast<std::uint32_t>(points.size()))];
  const BoardSpot spot = layout_.Point(t);
  Point(platform::PointerAction::DoubleClick, spot);
  backgammon::MakePoint(shadowSlot_, t);
  return true;
}

void AutoPlayer::ClickAt(BoardSpot spot) {
  Point(platform::PointerAction::Down, spot);
  Point(platform::PointerAction::Up, spot);
}

void AutoPlayer::Point(platform::PointerAction action, BoardSpot spot, int button) {
  if (PointAt) {
    PointAt(action, spot, button);
    return;
  }
  const auto pressed = static_cast<std::uint8_t>(button);
  switch (action) {
    case platform::PointerAction::Down: host_.MouseDown(slot_, spot.X, spot.Y, pressed); break;
    case platform::PointerAction::Up: host_.MouseUp(slot_, spot.X, spot.Y, pressed); break;
    case platform::PointerAction::Move: host_.MouseMove(slot_, spot.X, spot.Y); break;
    case platform::PointerAction::DoubleClick: host_.MouseDbl(slot_, spot.X, spot.Y); break;
    default: break;
  }
}

// ---- Questions ----

Answer AutoPlayer::Decide(Ask ask) {
  if (ask == Ask::Notice) return Answer::Yes;
  if (policy_.OnAsk) return policy_.OnAsk(ask, info_);
  // Without a policy: confirm its own steps, take doubles, accept no offer.
  const bool offer =
      ask == Ask::AcceptResign || ask == Ask::AcceptAbandon || ask == Ask::AcceptDraw;
  return offer ? Answer::No : Answer::Yes;
}

void AutoPlayer::AnswerModal() {
  if (PointAt) return;  // the person answers
  // A question of the message box is announced ("Modal:On"); the plug-in's own dialogs
  // (resign, end of game) are not, and belong to the plug-in whose call is innermost.
  const bool question = host_.ModalOpen() && answeredSerial_ != modalSerial_ &&
                        !ModalHosts().empty() && ModalHosts().back() == &host_;
  if (!question && GameHost::InnermostCall() != &host_) return;
  // The front-most dialog with an answer button is the one its plug-in waits on.
  std::optional<platform::Element> ok;
  for (const platform::Element& element : platform::ElementTree())
    if (element.Name == "Bok" && element.Showing) {
      ok = element;
      break;
    }
  if (!ok) return;
  const std::string form = ok->Form;
  if (question) {
    answeredSerial_ = modalSerial_;
  } else {
    // Only a dialog of the plug-in's own, once: its click closes it in the same turn of
    // the loop, and a message box waits for its announcement.
    if (form == "MessageDlgG" || ok->Window == answeredDialog_) return;
    answeredDialog_ = ok->Window;
  }
  if (platform::FindElement("RadioButtonX1", form)) {
    const int level = pendingResignLevel_ ? pendingResignLevel_ : 1;
    const char* radio = level == 2     ? "RadioButtonX2"
                        : level == 3   ? "RadioButtonX3"
                        : level == 999 ? "RadioButtonX4"
                                       : "RadioButtonX1";
    // A level the dialog does not offer now leaves Ok disabled: cancel then.
    auto button = platform::FindElement(radio, form);
    if (button && button->Enabled) {
      platform::ClickElement(radio, form);
      platform::ClickElement("Bok", form);
    } else {
      platform::ClickElement("Bcancel", form);
    }
    return;
  }
  auto label = platform::FindElement("Label1", form);
  if (!label || form != "MessageDlgG") {
    platform::ClickElement("Bok", form);  // a result to read and close
    return;
  }
  int level = 0;
  questions_.push_back(label->Caption);
  const Ask ask = AskOf(label->Caption, &level);
  info_.Level = level;
  const Answer answer = Decide(ask);
  auto third = platform::FindElement("ButtonExt", form);
  const bool threeButtons = third && third->Showing;
  // Yes is the first button; with three, the extra one is the second and No the third.
  const char* button = answer == Answer::Yes                  ? "Bok"
                       : answer == Answer::No && threeButtons ? "ButtonExt"
                                                              : "Bcancel";
  platform::ClickElement(button, form);
}

}  // namespace host
