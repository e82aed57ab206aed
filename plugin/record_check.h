// What both games share in checking their records: faults gathered as one text, and the
// watch that holds a transition of the rules to the record's consistency in debug builds.
#pragma once

#include <string>

namespace plugin {

// ---- Faults ----

// Problems gathers faults as one text, one sentence per fault joined by "; ", so that a
// test, a self-test and the debug watch can all print it as it stands.
class Problems {
 public:
  void Add(const std::string& fault) {
    if (!text_.empty()) text_ += "; ";
    text_ += fault;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Reports `problems` of a `game` record for `where` on stderr and aborts, unless `problems`
// is empty.
void ExpectConsistent(const char* game, const std::string& problems, const char* where);

// ---- Checking in debug builds ----

// RecordWatch holds one transition of the rules to the record's consistency, as `Check`
// (a game's CheckRecord) judges it; `Game` names the game in the report. Made at the start of the
// transition it notes whether the record is consistent; when it goes out of scope and the record
// was consistent but is no longer, it reports the transition and the faults on stderr and aborts. A
// record that was already inconsistent (a malformed resume text, a peer's move, a position a test
// put there) is not the transition's doing and is left alone. Put a watch on a whole transition,
// never on a step inside one, which may leave the record half-way by design.
template <typename Record, std::string (*Check)(const Record&), const char* Game>
class RecordWatch {
 public:
  RecordWatch(const Record& record, const char* where)
      : record_(record), where_(where), wasConsistent_(Check(record).empty()) {}
  ~RecordWatch() {
    if (wasConsistent_) ExpectConsistent(Game, Check(record_), where_);
  }
  RecordWatch(const RecordWatch&) = delete;
  RecordWatch& operator=(const RecordWatch&) = delete;

 private:
  const Record& record_;
  const char* where_;
  bool wasConsistent_;
};

}  // namespace plugin
