// Invitations through the exports, as a host sees them: the dialog commands byte for byte,
// the records read back, the summaries and the inverted records, in both games.
#include "tests/host/plugin_folder_test.h"

#include "channel/crypt.h"
#include "host/plugin_instance.h"
#include "platform/host_folder.h"
#include "platform/registry.h"
#include "runtime/host_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The commands of a reply, each written without its closing "|".
std::string Commands(std::initializer_list<std::string> commands) {
  // Every command gets a closing "|", the last one too, as in the replies; an empty list gives an
  // empty text.
  std::string text;
  for (const std::string& command : commands) text += command + "|";
  return text;
}

// "RTTI:InvDLg:<rest>", the shape of nearly every command here.
std::string Inv(const std::string& rest) { return "RTTI:InvDLg:" + rest; }

class InvitationTest : public PluginFolderTest {};

// Backgammon starts the first spin box at 3, the match length, and lists its five variants in one
// items command separated by CRLF. Their order gives the variant numbers used in the records
// below: Backgammon 0, NackGammon 1, HyperGammon 2, LongGammon 3, Tapa 4. Chess starts its two
// time boxes at 5 and 10 and selects the first colour choice.
TEST_F(InvitationTest, GetInvPreparesEachGamesDialog) {
  auto backgammon = LoadStarted("backgammon");
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(backgammon && chess);
  EXPECT_EQ(
      backgammon->GetInv(),
      Commands({Inv("InvR1:Visible:0"), Inv("InvR2:Visible:0"), Inv("InvR3:Visible:0"),
                Inv("InvUnrated:Visible:1"), Inv("invunlim:visible:1"), Inv("FrameInv1:Visible:1"),
                Inv("InvTimeLT1:Visible:1"), Inv("InvTimeLT1:Caption:Match length:"),
                Inv("InvTimeST1:Visible:1"), Inv("unlim:Visible:1"), Inv("InvTimeLT2:Visible:1"),
                Inv("InvTimeLT2:Caption:Variation:"), Inv("InvTimeST1:Value:3"),
                Inv("invComb:visible:1"), Inv("invCombF:visible:1"), Inv("invCombB:visible:1"),
                Inv("invComb:items:Backgammon\r\nNackGammon\r\nHyperGammon\r\nLongGammon"
                    "\r\nTapa")}));
  EXPECT_EQ(
      chess->GetInv(),
      Commands({Inv("InvR1:Visible:1"), Inv("InvR2:Visible:1"), Inv("InvR3:Visible:1"),
                Inv("InvR1:Group:1"), Inv("InvR2:Group:1"), Inv("InvR3:Group:1"),
                Inv("InvUnrated:Visible:1"), Inv("InvTimeLT1:Visible:1"),
                Inv("InvTimeLT2:Visible:1"), Inv("InvTimeST1:Visible:1"),
                Inv("InvTimeST2:Visible:1"), Inv("Label1:Caption:Maximum game length :"),
                Inv("InvTimeST1:Value:5"), Inv("InvTimeST2:Value:10"), Inv("InvR1:Selected:1")}));
}

// The commands every new backgammon invitation starts with, up to the caption of who invites.
std::string BackgammonNewHead(const std::string& tournament) {
  // The caller passes the LabelTourn value each case expects as text, "1" or "0". Label1 and
  // Label2 are addressed through "InvDlg", not "InvDLg", so they are written out rather than built
  // with Inv.
  return Commands({Inv("LabelResume:visible:0"), Inv("invunrated:visible:1"),
                   Inv("invTimeST1:visible:1"), Inv("invTimeLT1:visible:1"),
                   Inv("invTimeLT2:visible:1"), Inv("Unlim:visible:1"),
                   "RTTI:InvDlg:Label1:visible:0", "RTTI:InvDlg:Label2:visible:0",
                   Inv("invComb:visible:1"), Inv("invCombF:visible:1"), Inv("invCombB:visible:1"),
                   Inv("SpinTourn:visible:0"), Inv("LabelTourn:visible:" + tournament)});
}

// Unlike backgammon, chess shows both labels and both time frames for a new invitation.
std::string ChessNewHead(const std::string& tournament) {
  return Commands({Inv("LabelResume:visible:0"), Inv("invR1:visible:1"), Inv("invR2:visible:1"),
                   Inv("invR3:visible:1"), Inv("invunrated:visible:1"), Inv("invTimeST1:visible:1"),
                   Inv("invTimeST2:visible:1"), Inv("invTimeLT1:visible:1"),
                   Inv("invTimeLT2:visible:1"), "RTTI:InvDlg:Label1:visible:1",
                   "RTTI:InvDlg:Label2:visible:1", Inv("FrameInv1:visible:1"),
                   Inv("FrameInv2:visible:1"), Inv("SpinTourn:visible:0"),
                   Inv("LabelTourn:visible:" + tournament)});
}

// What a resumed game hides, the same in both games.
std::string ResumeTail() {
  // A resume reply has no new-invitation head: it gives the who-invites caption, the name and the
  // LabelResume commands, then this tail hides every other control and clears the comment.
  return Commands(
      {Inv("invR1:visible:0"),         Inv("invR2:visible:0"),         Inv("invR3:visible:0"),
       Inv("invunrated:visible:0"),    Inv("invComb:visible:0"),       Inv("invCombF:visible:0"),
       Inv("invCombB:visible:0"),      Inv("invunlim:visible:0"),      Inv("invTimeST1:visible:0"),
       Inv("invTimeST2:visible:0"),    Inv("invTimeLT1:visible:0"),    Inv("invTimeLT2:visible:0"),
       "RTTI:InvDlg:Label1:visible:0", "RTTI:InvDlg:Label2:visible:0", Inv("Comment:text:"),
       Inv("FrameInv1:visible:0"),     Inv("FrameInv2:visible:0"),     Inv("LabelTourn:visible:0"),
       Inv("SpinTourn:visible:0"),     Inv("Unlim:visible:0"),         Inv("InvJacoby:visible:0"),
       Inv("InvBeaver:visible:0")});
}

// record is passed to SetInvData; reply is the whole text it must answer.
struct ShowCase {
  const char* name;
  bool chess;
  std::string record;
  std::string reply;
};

// Record fields, as the cases decode them: kind, name, length or first time, option field, colour
// choice, a two-digit field, comment. In backgammon, 2003 means variant 2 (the thousands) with
// Jacoby (1) and Beaver (2) both set, so the combo box gets index 2 and both are selected. In the
// two-digit field, 10 gives tournament 1 and unrated 0, and 21 gives 2 and 1. A length of 99999
// shows "Unlimited" in place of the frame and also forces unrated on.
TEST_F(InvitationTest, SetInvDataShowsEachKindOfRecord) {
  const std::string received = Inv("LabelWhat:caption:You receive an invitation from :");
  const std::string invite = Inv("LabelWhat:caption:You invite :");
  const ShowCase cases[] = {
      {"hyper match: Jacoby stays, Beaver is hidden and cleared", false,
       "1:Anna:7:2003:0:10:hello/there",
       BackgammonNewHead("1") + Commands({invite, Inv("PlayerName:caption:Anna"),
                                          Inv("InvTimeST2:Value:2003"), Inv("InvR0:Selected:1"),
                                          Inv("Comment:text:hello/there"), Inv("SpinTourn:Value:1"),
                                          Inv("InvComb:itemIndex:2"), Inv("InvJacoby:Selected:1"),
                                          Inv("InvBeaver:Selected:1"), Inv("InvUnrated:Selected:0"),
                                          Inv("InvJacoby:Visible:1"), Inv("InvBeaver:Visible:0"),
                                          Inv("InvBeaver:Selected:0"), Inv("FrameInv1:Visible:1"),
                                          Inv("Label2:Visible:0"), Inv("InvTimeST1:Value:7")})},
      {"unlimited received match shows both rules and Unlimited", false, "0:Bob:99999:2003:0:0:",
       BackgammonNewHead("0") +
           Commands({received, Inv("PlayerName:caption:Bob"), Inv("InvTimeST2:Value:2003"),
                     Inv("InvR0:Selected:1"), Inv("Comment:text:"), Inv("SpinTourn:Value:0"),
                     Inv("InvComb:itemIndex:2"), Inv("InvJacoby:Selected:1"),
                     Inv("InvBeaver:Selected:1"), Inv("FrameInv1:Visible:0"),
                     "RTTI:InvDlg:Label2:Caption:Unlimited", Inv("Label2:Visible:1"),
                     Inv("InvUnrated:Selected:1"), Inv("Unlim:Selected:1"),
                     Inv("InvJacoby:Visible:1"), Inv("InvBeaver:Visible:1")})},
      {"plain match hides and clears Jacoby", false, "3:Cy:5:1001:0:21:",
       BackgammonNewHead("1") +
           Commands({received, Inv("PlayerName:caption:Cy"), Inv("InvTimeST2:Value:1001"),
                     Inv("InvR0:Selected:1"), Inv("Comment:text:"), Inv("SpinTourn:Value:2"),
                     Inv("InvComb:itemIndex:1"), Inv("InvJacoby:Selected:1"),
                     Inv("InvBeaver:Selected:0"), Inv("InvUnrated:Selected:1"),
                     Inv("InvJacoby:Visible:0"), Inv("InvJacoby:Selected:0"),
                     Inv("InvBeaver:Visible:0"), Inv("InvBeaver:Selected:0"),
                     Inv("FrameInv1:Visible:1"), Inv("Label2:Visible:0"),
                     Inv("InvTimeST1:Value:5")})},
      {"an empty record still gives every command", false, "",
       BackgammonNewHead("0") +
           Commands({received, Inv("PlayerName:caption:"), Inv("InvTimeST2:Value:"),
                     Inv("InvR:Selected:1"), Inv("Comment:text:"), Inv("SpinTourn:Value:0"),
                     Inv("InvComb:itemIndex:0"), Inv("InvJacoby:Selected:0"),
                     Inv("InvBeaver:Selected:0"), Inv("InvUnrated:Selected:0"),
                     Inv("InvJacoby:Visible:0"), Inv("InvJacoby:Selected:0"),
                     Inv("InvBeaver:Visible:0"), Inv("InvBeaver:Selected:0"),
                     Inv("FrameInv1:Visible:1"), Inv("Label2:Visible:0"),
                     Inv("InvTimeST1:Value:")})},
      {"backgammon resume names the variant and the score", false, "100:Dee:x:x:x:x:x:x:hyper:3-1",
       Commands({received, Inv("PlayerName:caption:Dee"),
                 Inv("LabelResume:caption:Resume a game\r\nHyperGammon \r\nCurrent score : 3-1"),
                 Inv("LabelResume:visible:1")}) +
           ResumeTail()},
      {"chess sent invitation", true, "2:Eve:5:10:2:31:gl hf",
       ChessNewHead("1") +
           Commands({invite, Inv("InvR1:caption:You want to play White"),
                     Inv("InvR2:caption:You want to play Black"), Inv("PlayerName:caption:Eve"),
                     Inv("InvTimeST2:Value:10"), Inv("InvR2:Selected:1"), Inv("Comment:text:gl hf"),
                     Inv("SpinTourn:Value:3"), Inv("Label2:Caption:20 min."),
                     Inv("Label2:Visible:1"), Inv("InvUnrated:Selected:1"), Inv("Label2:Visible:1"),
                     Inv("InvTimeST1:Value:5"), Inv("InvComb:itemIndex:0")})},
      {"chess received invitation", true, "5:Fay:1:0:3:0:",
       ChessNewHead("0") +
           Commands({received, Inv("InvR1:caption:who wants to play White"),
                     Inv("InvR2:caption:who wants to play Black"), Inv("PlayerName:caption:Fay"),
                     Inv("InvTimeST2:Value:0"), Inv("InvR3:Selected:1"), Inv("Comment:text:"),
                     Inv("SpinTourn:Value:0"), Inv("Label2:Caption:2 min."),
                     Inv("Label2:Visible:1"), Inv("InvUnrated:Selected:0"), Inv("Label2:Visible:1"),
                     Inv("InvTimeST1:Value:1"), Inv("InvComb:itemIndex:0")})},
      {"chess resume sent: colour from field 6, times from field 10", true,
       "101:Gus:x:x:x:white:x:x:x:5/10",
       Commands({invite, Inv("PlayerName:caption:Gus"),
                 Inv("LabelResume:caption:Resume a game\r\nYou play : White\r\nTime settings : "
                     "5/10\r\n"),
                 Inv("LabelResume:visible:1")}) +
           ResumeTail()},
  };
  // Both plug-ins are loaded once and serve every case, so each SetInvData reply must not depend
  // on an earlier case.
  auto backgammon = LoadStarted("backgammon");
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(backgammon && chess);
  // The InvR command takes the fifth field as its suffix: 0 gives InvR0, 2 gives InvR2, and the
  // empty record gives a bare InvR.
  for (const ShowCase& c : cases)
    EXPECT_EQ((c.chess ? chess : backgammon)->SetInvData(c.record), c.reply) << c.name;
}

// record is handed to GetInvSumm; summary is the one line expected.
struct SummaryCase {
  bool chess;
  std::string record;
  std::string summary;
};

// The variant comes from the thousands of the fourth field (1000 gives Nack, 4001 gives Tapa, 0
// none), "unrated" from the last digit of the sixth, and 99999 reads as unlimited. Chess adds
// "+Ns/move" only when the second time is not 0. Kinds from 100 up read as Resume, whatever
// follows the name.
TEST_F(InvitationTest, GetInvSummListsOneLine) {
  const SummaryCase cases[] = {
      {false, "0:P:5:1000:0:1:", "From P, Nack 5 pt match unrated"},
      {false, "2:P:99999:4001:0:30:", "To P, Tapa unlimited match"},
      {false, "7:P:1:0:0:0:", "To P, 1 pt match"},
      {false, "103:P:whatever", "From P, Resume"},
      {true, "2:Q:5:0:1:0:", "To Q, 5min"},
      {true, "2:Q:5:10:1:0:", "To Q, 5min+10s/move"},
      {true, "3:Q:1:2:1:11:", "From Q, 1min+2s/move unrated"},
      {true, "106:Q", "To Q, Resume"},
  };
  auto backgammon = LoadStarted("backgammon");
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(backgammon && chess);
  for (const SummaryCase& c : cases)
    EXPECT_EQ((c.chess ? chess : backgammon)->GetInvSumm(c.record), c.summary) << c.record;
}

// Only the fifth field changes, 1 to 2 and 2 to 1; choice 3 and everything else stay as they were.
// A record too short to have a fifth field is returned as it was.
TEST_F(InvitationTest, InvertInvSwapsOnlyTheTwoColours) {
  const std::pair<std::string, std::string> cases[] = {
      {"2:Q:5:0:1:0:hi", "2:Q:5:0:2:0:hi"},
      {"2:Q:5:0:2:0:hi", "2:Q:5:0:1:0:hi"},
      {"2:Q:5:0:3:0:hi", "2:Q:5:0:3:0:hi"},
      {"2:Q:5:0:1", "2:Q:5:0:2:"},  // a last field gains its separator
      {"2:Q", "2:Q"},
  };
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(chess);
  for (const auto& [record, inverted] : cases) EXPECT_EQ(chess->InvertInv(record), inverted);
}

// values holds "Control/value" pairs joined by ":", and only the first "/" of a pair separates, so
// "Comment/a/b" yields "a/b". recordIn is the record before the call, recordOut the record after
// it, and reply the text returned.
struct ReadCase {
  const char* name;
  bool chess;
  std::string values;
  std::string recordIn;
  std::string recordOut;
  std::string reply;
};

// Backgammon turns kind 11 into 1 and 12 into 6, and keeps other kinds. The option field is
// rebuilt from the variant and the two rule boxes, so variant 2 with both rules gives 2003.
// Unlimited writes 99999, and a tournament of 4 with unrated 1 gives 41. For chess, L is the
// label's minutes; in these cases it is twice the first time plus the second, so 2·1+1 = 3 and
// 2·2+0 = 4. With L = 3, kind 1 becomes 11 and kind 6 becomes 12; with L = 4, kind 11 goes back to
// 1. InvR2 selected writes colour 2, and no colour selected writes 3.
TEST_F(InvitationTest, GetInvDataReadsTheDialog) {
  const std::string label3 = Commands({Inv("Label2:Caption:3 min."), Inv("Label2:Visible:1")});
  const std::string label4 = Commands({Inv("Label2:Caption:4 min."), Inv("Label2:Visible:1")});
  const ReadCase cases[] = {
      {"backgammon match", false,
       "PlayerName/Ann:InvTimeST1/7:Unlim/0:InvComb/2:InvJacoby/1:InvBeaver/1:InvUnrated/1:"
       "Spintourn/4:Comment/a/b",
       "11:x:1", "1:Ann:7:2003:0:41:a/b", ""},
      {"backgammon unlimited, numbers that are none read 0", false,
       "playername/Bo:unlim/1:InvComb/x:InvJacoby/:Spintourn/:Comment/", "12:x:1",
       "6:Bo:99999:0:0:0:", ""},
      {"backgammon keeps other kinds", false, "PlayerName/C:InvTimeST1/3", "4:x:1",
       "4:C:3:0:0:0:", ""},
      {"chess L = 3 makes kind 1 a short game", true,
       "PlayerName/D:InvTimeST1/1:InvTimeST2/1:InvR1/0:InvR2/1:InvUnrated/0:Spintourn/:"
       "Comment/x",
       "1:x:1", "11:D:1:1:2:0:x", label3},
      {"chess L = 4 stays 1", true, "PlayerName/D:InvTimeST1/2:InvTimeST2/0:InvR1/1", "11:x:1",
       "1:D:2:0:1:0:", label4},
      {"chess kind 6 with L = 3 becomes 12; no colour is the third choice", true,
       "InvTimeST1/1:InvTimeST2/1", "6:x:1", "12::1:1:3:0:", label3},
      {"a resume record is left alone", true, "InvTimeST1/9:InvTimeST2/9", "100:Z:q", "100:Z:q",
       ""},
      {"chess without a time changes nothing", true, "PlayerName/D:InvTimeST1/2", "1:x:1", "1:x:1",
       ""},
      {"chess with a time that is not whole changes nothing", true,
       "PlayerName/D:InvTimeST1/2.5:InvTimeST2/0", "1:x:1", "1:x:1", ""},
      {"chess with a word for a time changes nothing", true,
       "PlayerName/D:InvTimeST1/5:InvTimeST2/ten", "1:x:1", "1:x:1", ""},
  };
  // One load of each plug-in serves all cases, so a case that changes nothing must leave the
  // record exactly as the host passed it.
  auto backgammon = LoadStarted("backgammon");
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(backgammon && chess);
  for (const ReadCase& c : cases) {
    // GetInvData rewrites the record in place, so each case works on its own copy.
    std::string record = c.recordIn;
    EXPECT_EQ((c.chess ? chess : backgammon)->GetInvData(c.values, record), c.reply) << c.name;
    EXPECT_EQ(record, c.recordOut) << c.name;
  }
}

// Drives the raw export rather than the wrapper, with every text encoded by CryptEncode before the
// call and decoded after. For a resume record (kind 100), both the reply slot and the record must
// come back exactly as the host held them.
TEST_F(InvitationTest, AResumedGamesRecordComesBackAsItWasAndTheReplyIsNotTouched) {
  for (const char* game : {"backgammon", "chess"}) {
    auto plugin = LoadStarted(game);
    ASSERT_TRUE(plugin);
    const std::string record = "100:Bob:x:y:z:W:7:8:NACK:2-1";
    HostText held(channel::CryptEncode("what the host held"));
    GpText reply = held.Release();
    GpText invitation = HostText(channel::CryptEncode(record)).Release();
    HostText values(channel::CryptEncode("InvR=5"));
    plugin->Exports().GetInvData(&reply, values.Get(), &invitation);
    EXPECT_EQ(channel::CryptDecode(HostText::Adopt(reply).View()), "what the host held") << game;
    EXPECT_EQ(channel::CryptDecode(HostText::Adopt(invitation).View()), record) << game;
  }
}

// A record of only kind and name is filled out from defaults and ends in a single space. The block
// makes both plug-ins go out of scope after Clear3D, before the second load, so what survives the
// reload can be checked.
TEST_F(InvitationTest, ATwoFieldRecordStartsFromTheRememberedDefaults) {
  {
    auto backgammon = LoadStarted("backgammon");
    auto chess = LoadStarted("chess");
    ASSERT_TRUE(backgammon && chess);
    std::string record = "2:Ann";
    EXPECT_EQ(backgammon->GetInvData("", record), "");
    EXPECT_EQ(record, "2:Ann:3:0:1:0: ");  // the "Match" default, plain backgammon
    record = "2:Ann";
    chess->GetInvData("", record);
    EXPECT_EQ(record, "2:Ann:3:5:1:0: ");

    // Showing a sent invitation of kind 2 makes its length and options the next defaults;
    // other kinds do not.
    backgammon->SetInvData("2:Bob:9:1003:0:0:");
    // A kind-1 record is shown too, but its length 11 and options 4000 must not become defaults;
    // the next record still gets 9 and 1003.
    backgammon->SetInvData("1:Bob:11:4000:0:0:");
    chess->SetInvData("2:Bob:15:7:1:0:");
    record = "2:Cy";
    backgammon->GetInvData("", record);
    EXPECT_EQ(record, "2:Cy:9:1003:1:0: ");
    record = "2:Cy";
    chess->GetInvData("", record);
    EXPECT_EQ(record, "2:Cy:15:7:1:0: ");
    backgammon->Clear3D();
    chess->Clear3D();
  }
  // The match length and the chess times are settings and outlive the plug-in; the backgammon
  // options start from plain backgammon at every load.
  auto backgammon = LoadStarted("backgammon");
  auto chess = LoadStarted("chess");
  ASSERT_TRUE(backgammon && chess);
  std::string record = "2:Di";
  backgammon->GetInvData("", record);
  EXPECT_EQ(record, "2:Di:9:0:1:0: ");
  record = "2:Di";
  chess->GetInvData("", record);
  EXPECT_EQ(record, "2:Di:15:7:1:0: ");
}

}  // namespace
