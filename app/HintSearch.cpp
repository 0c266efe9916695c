/*
 * Answers hint searches with one HintEngine per board, made on first use and kept for later calls.
 * A built-in puzzle finds its engine by number; any other position goes by its pieces' turn
 * families to a start recorded by knowStart, and that start picks the engine. The recorded starts
 * are shared by the whole process behind a mutex, while the engines belong to one EngineSearch and
 * have no lock, so its calls must not overlap.
 */
#include "app/HintSearch.h"

#include <QFile>
#include <QStandardPaths>
#include <map>
#include <mutex>
#include <string>

namespace talvo::ui {

using talvo::solver::GamePosition;
using talvo::solver::HintEngine;
using talvo::solver::HintOptions;
using talvo::solver::HintResult;

namespace {

using talvo::model::StartPieces;

// The pieces' turn families in their order: what a start's board is known by.
std::string familiesOf(const std::array<talvo::model::PieceAt, talvo::model::PIECES_IN_PLAY>& pieces) {
  // The space after each number keeps keys apart: families 1 and 12 give "1 12 ", families 11 and
  // 2 give "11 2 ".
  std::string key;
  for (const talvo::model::PieceAt& p : pieces) key += std::to_string(talvo::model::turnFamily(p.type)) + ' ';
  return key;
}

// Finer than familiesOf: type, row and column all count, so two starts with equal families still
// get separate engines.
std::string startKey(const StartPieces& pieces) {
  std::string key;
  for (const talvo::model::PieceAt& p : pieces)
    key += std::to_string(p.type) + ',' + std::to_string(p.row) + ',' + std::to_string(p.col) + ' ';
  return key;
}

struct KnownStarts {
  // Guards both members below; hold it only for the copy, not during a search.
  std::mutex mutex;
  std::map<std::string, StartPieces> byFamilies;
  std::optional<StartPieces> last;
};

KnownStarts& knownStarts() {
  static KnownStarts known;
  return known;
}

std::optional<StartPieces> startOf(const GamePosition& p) {
  KnownStarts& known = knownStarts();
  const std::lock_guard lock(known.mutex);
  const auto it = known.byFamilies.find(familiesOf(p.pieces));
  if (it == known.byFamilies.end()) return std::nullopt;
  // Returned as a copy, since another thread may replace the entry once the lock is released.
  return it->second;
}

class EngineSearch : public HintSearch {
 public:
  HintResult solve(const GamePosition& from, const HintOptions& options) override {
    const HintEngine* e = engine(from);
    if (e) return e->solve(from, options);
    HintResult none;
    none.outcome = talvo::solver::HintOutcome::Invalid;
    none.from = from;
    none.message = "no start is known for this position's pieces";
    return none;
  }
  int movesToUndo(const std::vector<GamePosition>& history, const HintOptions& options) override {
    // The first position chooses the engine for the whole history, so all of it must belong to one
    // game. With no history or no known start the answer is -1.
    const HintEngine* e = history.empty() ? nullptr : engine(history.front());
    return e ? e->movesToUndo(history, options) : -1;
  }
  void prepare(int puzzle, const std::atomic<bool>& cancel) override {
    // ~/.cache/talvo-puzzle (XDG_CACHE_HOME honoured); none when no cache folder is known.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const std::string folder = cache.isEmpty()
                                   ? std::string()
                                   : QFile::encodeName(cache + QStringLiteral("/talvo-puzzle")).toStdString();
    if (puzzle != talvo::model::NOT_BUILT_IN) {
      engine(puzzle).prepare(folder, &cancel);
      return;
    }
    // Copied out under the lock, which is released before the tables are built, so knowStart does
    // not wait for them.
    std::optional<StartPieces> last;
    {
      const std::lock_guard lock(knownStarts().mutex);
      last = knownStarts().last;
    }
    if (last) engine(*last).prepare(folder, &cancel);
  }

 private:
  const HintEngine& engine(int puzzle) {
    // A new key gives an empty pointer, filled on the next line. Engines are not removed, so
    // references to them stay good as long as this object.
    auto& e = engines_[puzzle];
    if (!e) e = std::make_unique<HintEngine>(puzzle);
    return *e;
  }
  const HintEngine& engine(const StartPieces& start) {
    auto& e = ownEngines_[startKey(start)];
    if (!e) e = std::make_unique<HintEngine>(start);
    return *e;
  }
  const HintEngine* engine(const GamePosition& p) {
    if (p.puzzle != talvo::model::NOT_BUILT_IN) return &engine(p.puzzle);
    const std::optional<StartPieces> start = startOf(p);
    return start ? &engine(*start) : nullptr;
  }
  std::map<int, std::unique_ptr<HintEngine>> engines_;
  std::map<std::string, std::unique_ptr<HintEngine>> ownEngines_;  // by their start's pieces
};

}  // namespace

std::unique_ptr<HintSearch> engineSearch() { return std::make_unique<EngineSearch>(); }

void knowStart(const StartPieces& pieces) {
  KnownStarts& known = knownStarts();
  const std::lock_guard lock(known.mutex);
  // A later start with the same families replaces the earlier one.
  known.byFamilies[familiesOf(pieces)] = pieces;
  known.last = pieces;
}

}  // namespace talvo::ui
