#include "app/HintSearch.h"

#include <QFile>
#include <QStandardPaths>
#include <map>

namespace talvo::ui {

using talvo::solver::GamePosition;
using talvo::solver::HintEngine;
using talvo::solver::HintOptions;
using talvo::solver::HintResult;

namespace {

class EngineSearch : public HintSearch {
 public:
  HintResult solve(const GamePosition& from, const HintOptions& options) override {
    return engine(from.puzzle).solve(from, options);
  }
  int movesToUndo(const std::vector<GamePosition>& history, const HintOptions& options) override {
    return engine(history.front().puzzle).movesToUndo(history, options);
  }
  void prepare(int puzzle, const std::atomic<bool>& cancel) override {
    // ~/.cache/talvo-puzzle (XDG_CACHE_HOME honoured); none when no cache folder is known.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const std::string folder = cache.isEmpty()
                                   ? std::string()
                                   : QFile::encodeName(cache + QStringLiteral("/talvo-puzzle")).toStdString();
    engine(puzzle).prepare(folder, &cancel);
  }

 private:
  const HintEngine& engine(int puzzle) {
    auto& e = engines_[puzzle];
    if (!e) e = std::make_unique<HintEngine>(puzzle);
    return *e;
  }
  std::map<int, std::unique_ptr<HintEngine>> engines_;
};

}  // namespace

std::unique_ptr<HintSearch> engineSearch() { return std::make_unique<EngineSearch>(); }

}  // namespace talvo::ui
